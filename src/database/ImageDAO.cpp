#include "ImageDAO.h"

#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kInc = QStringLiteral("abstract,content");

} // namespace

ImageDAO::ImageDAO(const QString &resource, QObject *parent) : CorvaneDAO(parent)
{
    tableName = QStringLiteral("images");
    pkColumns =
        QStringList{QStringLiteral("id"), QStringLiteral("group_id"), QStringLiteral("page_id")};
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
    const QVariantMap sizes =
        renditions.typeId() == QMetaType::QVariantMap ? renditions.toMap() : QVariantMap();
    static const QString names[] = {u"original"_s, u"thumb"_s, u"context"_s, u"display"_s,
                                    u"gallery"_s};
    QVariantList values;
    values.reserve(21);
    for (const QString &name : names) {
        const bool original = &name == &names[0];
        const auto rendition = sizes.constFind(name);
        if (rendition == sizes.constEnd() || rendition->typeId() != QMetaType::QVariantMap) {
            for (int i = 0; i < (original ? 5 : 4); ++i)
                values.append(QVariant());
            continue;
        }
        const QVariantMap r = rendition->toMap();
        values.append(asIs(r.value(u"id"_s)));
        if (original)
            values.append(orZero(r.value(u"size"_s)));
        values.append(orZero(r.value(u"height"_s)));
        values.append(orZero(r.value(u"width"_s)));
        values.append(orNull(r.value(u"url"_s)));
    }
    return values;
}

QVariantList ImageDAO::columnValues(const QVariantMap &item) const
{
    auto field = [&item](const QString &key) { return orNull(item.value(key)); };
    const QVariantMap group = recordAt(item, u"group"_s);
    const QVariantMap page = recordAt(item, u"page"_s);
    QVariantList values{
        asIs(item.value(u"id"_s)),
        asIs(group.value(u"id"_s)),
        asIs(group.value(u"date_order_by"_s)),
        orNull(group.value(u"name"_s)),
        orNull(group.value(u"title"_s)),
        asIs(page.value(u"id"_s)),
        orNull(page.value(u"name"_s)),
        orNull(page.value(u"title"_s)),
        field(u"date_featured"_s),
        field(u"date_updated"_s),
        field(u"filename"_s),
        field(u"title"_s),
        field(u"content"_s),
        field(u"abstract"_s),
        orZero(item.value(u"weight"_s)),
    };
    values.append(renditionValues(item.value(u"sizes"_s)));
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
    return findByColumn(columnsList, QStringLiteral("page_id"), m_pageId, orderBy, limit());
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
