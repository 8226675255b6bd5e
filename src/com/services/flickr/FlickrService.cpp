#include "com/services/flickr/FlickrService.h"

#include <QVariantMap>

#include "com/services/ServiceRequest.h"
#include "com/services/flickr/FlickrResultEvent.h"
#include "core/AppContext.h"

FlickrService::FlickrService(QObject *parent) : ServiceClient(parent) { }

QUrl FlickrService::API_URL()
{
    return ServiceRequest::address(QStringLiteral("http"),
                                   AppContext::instance()->setting(QStringLiteral("flickrApiHost")),
                                   QStringLiteral("/services/rest"));
}

void FlickrService::getPublicPhotos(const QString &apiKey, const QString &userId, int page,
                                    int perPage)
{
    const ServiceRequest::Query query{
        {QStringLiteral("method"), QStringLiteral("flickr.people.getPublicPhotos")},
        {QStringLiteral("api_key"), apiKey},
        {QStringLiteral("user_id"), userId},
        {QStringLiteral("page"), QString::number(page)},
        {QStringLiteral("per_page"), QString::number(qMin(perPage, PER_PAGE_MAX))},
        {QStringLiteral("extras"), QStringLiteral("description,owner_name,date_taken,url_z")},
        {QStringLiteral("format"), QStringLiteral("json")},
        {QStringLiteral("nojsoncallback"), QStringLiteral("1")}};

    send(API_URL(), query, FlickrResultEvent::PUBLIC_PHOTOS_RESULT,
         [](const QVariantMap &, const QByteArray &body) -> std::optional<QVariant> {
             // Decoded whatever the status; "stat" is not consulted.
             const std::optional<QVariant> answer = ServiceRequest::decode(body);
             if (!answer)
                 return std::nullopt;
             return photosOf(*answer);
         });
}

QVariant FlickrService::photosOf(const QVariant &answer)
{
    const QVariantMap top = answer.toMap();
    const auto photos = top.constFind(QStringLiteral("photos"));
    if (photos == top.constEnd() || photos->typeId() != QMetaType::QVariantMap)
        return answer;
    const QVariantMap inner = photos->toMap();
    const auto photo = inner.constFind(QStringLiteral("photo"));
    return photo == inner.constEnd() ? answer : *photo;
}
