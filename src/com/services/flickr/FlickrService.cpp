#include "com/services/flickr/FlickrService.h"

#include <QVariantMap>

#include "com/services/JsonAnswer.h"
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

    // Read whatever the status; "stat" is not consulted. The event holds the
    // bytes, so a store reads its photos from them and never decodes them.
    send(
        API_URL(), query, FlickrResultEvent::PUBLIC_PHOTOS_RESULT,
        [](const QVariantMap &, const QByteArray &body) { return JsonAnswer::readable(body); },
        [](const QByteArray &body) {
            return photosOf(ServiceRequest::decode(body).value_or(QVariant()));
        });
}

QVariant FlickrService::photosOf(const QVariant &answer)
{
    return JsonAnswer::at(answer, PHOTOS_PATH);
}
