#include "com/services/twitter/TwitterService.h"

#include <QNetworkAccessManager>
#include <QVariantMap>

#include "com/services/ServiceRequest.h"
#include "com/services/twitter/TwitterResultEvent.h"
#include "core/AppContext.h"

TwitterService::TwitterService(QObject *parent) : ServiceClient(parent) { }

QUrl TwitterService::TWEETS_URL()
{
    return ServiceRequest::address(
        QStringLiteral("http"), AppContext::instance()->setting(QStringLiteral("twitterApiHost")),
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

    send(TWEETS_URL(), query, TwitterResultEvent::TWEETS_RESULT,
         [](const QVariantMap &, const QByteArray &body) { return ServiceRequest::decode(body); });
}
