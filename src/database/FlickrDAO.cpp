#include "database/FlickrDAO.h"

#include "com/services/flickr/FlickrResultEvent.h"
#include "com/services/flickr/FlickrService.h"
#include "core/AppContext.h"
#include "utils/LinkUtil.h"

#include <QUrl>

FlickrDAO::FlickrDAO(const QString &resource, QObject *parent) : BaseDAO(parent)
{
    tableName = QStringLiteral("flickr_photos");
    columns = QStringLiteral("id, owner, owner_name, secret, server, farm, date_taken, title, "
                             "description, height, width, url, url_share");
    columnsList = columns + QStringLiteral(", url as image_normal_url");
    orderBy = QStringLiteral("date_taken DESC, id ASC");
    columnMapping = &FlickrDAO::columnValues;

    createEvent = DAOEvent::FLICKR_PHOTO_CREATE;
    updateEvent = DAOEvent::FLICKR_PHOTO_UPDATE;
    deleteEvent = DAOEvent::FLICKR_PHOTOS_DELETE;
    processCompleteEvent = DAOEvent::FLICKR_PHOTOS_PROCESS_COMPLETE;
    syncCompleteEvent = DAOEvent::FLICKR_PHOTOS_SYNC_COMPLETE;

    m_service = new FlickrService(this);
    serviceEventResult = FlickrResultEvent::PUBLIC_PHOTOS_RESULT;
    pageSizeKey = QStringLiteral("per_page");
    listenTo(m_service);

    construct(resource);
}

QString FlickrDAO::photoPageUrl(const QVariant &owner, const QVariant &id)
{
    // Each value is one path segment: a "/", "?" or "#" in it cannot reach
    // another page or another site.
    auto segment = [](const QVariant &value) {
        return LinkUtil::component(asIs(value).toString(), "@:");
    };
    return QStringLiteral("http://%1/photos/%2/%3")
        .arg(AppContext::instance()->setting(QStringLiteral("flickrWebHost")), segment(owner),
             segment(id));
}

QVariantList FlickrDAO::columnValues(const QVariantMap &item)
{
    auto field = [&item](const char *key) { return orNull(item.value(QLatin1String(key))); };
    auto size = [&item](const char *key) { return orZero(item.value(QLatin1String(key))); };
    const QVariant id = asIs(item.value(QStringLiteral("id")));
    const QVariant owner = asIs(item.value(QStringLiteral("owner")));
    return {
        id,
        owner,
        field("ownername"),
        field("secret"),
        field("server"),
        field("farm"),
        field("datetaken"),
        field("title"),
        orNull(valueAt(item, {"description", "_content"})),
        size("height_z"),
        size("width_z"),
        field("url_z"),
        photoPageUrl(owner, id),
    };
}

QVariantList FlickrDAO::find()
{
    if (mode() == RECORD_MODE)
        return isPresent(id()) ? findById() : QVariantList();
    return findAll();
}

void FlickrDAO::sync()
{
    BaseDAO::sync();
    if (mode() == RECORD_MODE)
        serviceRequestById();
    else
        serviceRequestAll();
}

void FlickrDAO::serviceRequestAll()
{
    if (m_apiKey.isEmpty() || m_userId.isEmpty())
        return;
    m_service->getPublicPhotos(m_apiKey, m_userId, syncPage(), syncCount());
    syncPageStepDown();
}

void FlickrDAO::serviceRequestById()
{
    // Flickr has no request for one photo here: record mode only reads.
}
