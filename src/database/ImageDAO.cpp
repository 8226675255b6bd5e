#include "ImageDAO.h"

#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"

namespace {

const QString kInc = QStringLiteral("abstract,content");

} // namespace

ImageDAO::ImageDAO(const QString &resource, QObject *parent)
    : CorvaneDAO(parent)
{
    tableName = QStringLiteral("images");
    pkColumns = QStringList{QStringLiteral("id"), QStringLiteral("group_id"),
                            QStringLiteral("page_id")};
    columns = QStringLiteral(
        "id, group_id, group_date_order_by, group_name, group_title, page_id, page_name, "
        "page_title, date_featured, date_updated, filename, title, content, abstract, weight, "
        "sizes_original_id, sizes_original_size, sizes_original_height, sizes_original_width, "
        "sizes_original_url, sizes_thumb_id, sizes_thumb_height, sizes_thumb_width, "
        "sizes_thumb_url, sizes_context_id, sizes_context_height, sizes_context_width, "
        "sizes_context_url, sizes_display_id, sizes_display_height, sizes_display_width, "
        "sizes_display_url, sizes_gallery_id, sizes_gallery_height, sizes_gallery_width, "
        "sizes_gallery_url");
    columnsList = QStringLiteral(
        "id, group_id, group_date_order_by, group_title, page_id, page_title, title, content, "
        "weight, sizes_display_url as image_normal_url, sizes_original_url as url");
    orderBy = QStringLiteral("group_date_order_by DESC, weight ASC");

    // The record of an id is every placement of that image.
    findByPkSql = QStringLiteral("SELECT rowid, %1 FROM main.images WHERE id = :id").arg(columns);
    deleteByPkSql = QStringLiteral("DELETE FROM main.images WHERE id = :id");

    createEvent = DAOEvent::IMAGE_CREATE;
    updateEvent = DAOEvent::IMAGE_UPDATE;
    deleteEvent = DAOEvent::IMAGES_DELETE;
    processCompleteEvent = DAOEvent::IMAGES_PROCESS_COMPLETE;
    syncCompleteEvent = DAOEvent::IMAGES_SYNC_COMPLETE;

    serviceEventResult = CorvaneResultEvent::IMAGES_RESULT;

    construct(resource);
}

// --- mapping -----------------------------------------------------------------

QVariantList ImageDAO::renditionValues(const QVariant &renditions)
{
    const QVariantMap sizes = renditions.typeId() == QMetaType::QVariantMap
        ? renditions.toMap()
        : QVariantMap();
    QVariantList values;
    for (const char *name : {"original", "thumb", "context", "display", "gallery"}) {
        const bool original = qstrcmp(name, "original") == 0;
        const QVariant rendition = sizes.value(QLatin1String(name));
        if (rendition.typeId() != QMetaType::QVariantMap) {
            for (int i = 0; i < (original ? 5 : 4); ++i)
                values.append(QVariant());
            continue;
        }
        const QVariantMap r = rendition.toMap();
        values.append(asIs(r.value(QStringLiteral("id"))));
        if (original)
            values.append(orZero(r.value(QStringLiteral("size"))));
        values.append(orZero(r.value(QStringLiteral("height"))));
        values.append(orZero(r.value(QStringLiteral("width"))));
        values.append(orNull(r.value(QStringLiteral("url"))));
    }
    return values;
}

QVariantList ImageDAO::columnValues(const QVariantMap &item) const
{
    auto field = [&item](const char *key) { return orNull(item.value(QLatin1String(key))); };
    QVariantList values{
        asIs(item.value(QStringLiteral("id"))),
        asIs(valueAt(item, {"group", "id"})),
        asIs(valueAt(item, {"group", "date_order_by"})),
        orNull(valueAt(item, {"group", "name"})),
        orNull(valueAt(item, {"group", "title"})),
        asIs(valueAt(item, {"page", "id"})),
        orNull(valueAt(item, {"page", "name"})),
        orNull(valueAt(item, {"page", "title"})),
        field("date_featured"),
        field("date_updated"),
        field("filename"),
        field("title"),
        field("content"),
        field("abstract"),
        orZero(item.value(QStringLiteral("weight"))),
    };
    values.append(renditionValues(item.value(QStringLiteral("sizes"))));
    return values;
}

// --- finders -----------------------------------------------------------------

QVariantList ImageDAO::find()
{
    if (mode() == LIST_BY_PAGE_MODE)
        return findByPageId();
    if (mode() == RECORD_MODE)
        return findById();
    return findAll();
}

QVariantList ImageDAO::findByPageId()
{
    prepare(QStringLiteral("SELECT rowid, %1 FROM main.images WHERE page_id = :page_id "
                           "ORDER BY %2")
                .arg(columnsList, orderBy));
    bind(QStringLiteral("page_id"), m_pageId);
    run();
    return rows(limit());
}

// --- requests ----------------------------------------------------------------

void ImageDAO::sync()
{
    BaseDAO::sync();
    if (mode() == LIST_BY_PAGE_MODE)
        serviceRequestByPageId();
    else if (mode() == RECORD_MODE)
        serviceRequestById();
    else
        serviceRequestAll();
}

void ImageDAO::serviceRequestAll()
{
    service()->getImages({}, {}, {}, kInc, syncPage(), syncCount());
    syncPageStepDown();
}

void ImageDAO::serviceRequestById()
{
    // Sent with or without an id: an unset id goes as an empty key.
    service()->getImages({}, isPresent(id()) ? id().toString() : QString(), {}, kInc, 1,
                         CorvaneService::MAX_PER_PAGE);
}

void ImageDAO::serviceRequestByPageId()
{
    service()->getImages(m_pageId, {}, {}, kInc, syncPage(), syncCount());
    syncPageStepDown();
}
