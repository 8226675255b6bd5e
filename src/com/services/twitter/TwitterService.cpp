#include "com/services/twitter/TwitterService.h"

#include <QNetworkAccessManager>
#include <QVariantMap>

#include "Wendrel.h"
#include "com/services/ServiceRequest.h"
#include "com/services/twitter/TwitterResultEvent.h"

TwitterService::TwitterService(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
}

QUrl TwitterService::TWEETS_URL()
{
    return ServiceRequest::address(QStringLiteral("http"),
                                   Wendrel::instance()->setting(QStringLiteral("twitterApiHost")),
                                   QStringLiteral("/1/statuses/user_timeline.json"));
}

void TwitterService::getTweets(const QString &screenName, int incRetweets, int incEntities,
                               int trimUser, int count, int page)
{
    const ServiceRequest::Query query{
        {QStringLiteral("screen_name"), screenName},
        {QStringLiteral("include_rts"), QString::number(incRetweets)},
        {QStringLiteral("include_entities"), QString::number(incEntities)},
        {QStringLiteral("trim_user"), QString::number(trimUser)},
        {QStringLiteral("count"), QString::number(qMin(count, MAX_COUNT))},
        {QStringLiteral("page"), QString::number(page)}};

    ServiceRequest::send(m_network, this, TWEETS_URL(), query,
                         [this](const QVariantMap &response, const QByteArray &body) {
        const std::optional<QVariant> answer = ServiceRequest::decode(body);
        if (!answer)
            return;
        emit serviceResult(TwitterResultEvent(TwitterResultEvent::TWEETS_RESULT, *answer,
                                              response, QString::fromUtf8(body)));
    });
}
