#include "database/FlickrDAO.h"

#include "com/services/flickr/FlickrResultEvent.h"
#include "com/services/flickr/FlickrService.h"
#include "core/AppContext.h"
#include "utils/LinkUtil.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

const ColumnTable &photoColumns()
{
    using Rule = ColumnTable::Rule;
    using Cut = ColumnTable::Cut;
    static const ColumnTable table{
        {u"id"_s, {{u"id"_s}}},
        {u"owner"_s, {{u"owner"_s}}},
        {u"owner_name"_s, {{u"ownername"_s, Rule::Present}}, Cut::Line},
        {u"secret"_s, {{u"secret"_s, Rule::Present}}},
        {u"server"_s, {{u"server"_s, Rule::Present}}},
        {u"farm"_s, {{u"farm"_s, Rule::Present}}},
        {u"date_taken"_s, {{u"datetaken"_s, Rule::Present}}},
        {u"title"_s, {{u"title"_s, Rule::Present}}, Cut::Line},
        {u"description"_s, {{u"description._content"_s, Rule::Present}}, Cut::Summary},
        {u"height"_s, {{u"height_z"_s, Rule::OrZero}}},
        {u"width"_s, {{u"width_z"_s, Rule::OrZero}}},
        {u"url"_s, {{u"url_z"_s, Rule::Present}}},
        {u"url_share"_s,
         {{u"owner"_s}, {u"id"_s}},
         Cut::None,
         [](const QVariantList &ownerAndId) {
             return FlickrDAO::photoPageUrl(ownerAndId.at(0), ownerAndId.at(1));
         }},
    };
    return table;
}

} // namespace

FlickrDAO::FlickrDAO(const QString &resource, QObject *parent) : BaseDAO(parent)
{
    tableName = QStringLiteral("flickr_photos");
    columnTable = &photoColumns();
    columns = columnTable->columnList();
    columnsList = columns + QStringLiteral(", url as image_normal_url");
    orderBy = QStringLiteral("date_taken DESC, id ASC");

    createEvent = DAOEvent::FLICKR_PHOTO_CREATE;
    updateEvent = DAOEvent::FLICKR_PHOTO_UPDATE;
    deleteEvent = DAOEvent::FLICKR_PHOTOS_DELETE;
    processCompleteEvent = DAOEvent::FLICKR_PHOTOS_PROCESS_COMPLETE;
    syncCompleteEvent = DAOEvent::FLICKR_PHOTOS_SYNC_COMPLETE;

    m_service = new FlickrService(this);
    serviceEventResult = FlickrResultEvent::PUBLIC_PHOTOS_RESULT;
    pageSizeKey = QStringLiteral("per_page");
    answerItemsPath = FlickrService::PHOTOS_PATH;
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
    return photoColumns().values(item);
}

QVariantList FlickrDAO::find()
{
    if (mode() == RECORD_MODE)
        return isPresent(id()) ? findById() : QVariantList();
    return findAll();
}

void FlickrDAO::sync()
{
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
