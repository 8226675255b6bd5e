#include "BlockDAO.h"

#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"
#include "database/ImageDAO.h"

namespace {

const QString kInc = QStringLiteral("content");

} // namespace

BlockDAO::BlockDAO(const QString &resource, QObject *parent) : CorvaneDAO(parent)
{
    tableName = QStringLiteral("blocks");
    pkColumns =
        QStringList{QStringLiteral("id"), QStringLiteral("group_id"), QStringLiteral("page_id")};
    columns = QStringLiteral(
        "id, group_id, group_date_order_by, group_name, group_title, page_id, page_name, "
        "page_title, date_updated, name, title, content, url, weight, image_original_id, "
        "image_original_size, image_original_height, image_original_width, image_original_url, "
        "image_thumb_id, image_thumb_height, image_thumb_width, image_thumb_url, "
        "image_context_id, image_context_height, image_context_width, image_context_url, "
        "image_display_id, image_display_height, image_display_width, image_display_url, "
        "image_gallery_id, image_gallery_height, image_gallery_width, image_gallery_url");
    columnsList = QStringLiteral("id, group_id, group_date_order_by, group_title, page_id, "
                                 "page_title, title, content, url, weight");
    orderBy = QStringLiteral("group_date_order_by, weight");

    // The record of an id is every placement of that block.
    findByPkSql = QStringLiteral("SELECT rowid, %1 FROM main.blocks WHERE id = :id").arg(columns);
    deleteByPkSql = QStringLiteral("DELETE FROM main.blocks WHERE id = :id");

    createEvent = DAOEvent::BLOCK_CREATE;
    updateEvent = DAOEvent::BLOCK_UPDATE;
    deleteEvent = DAOEvent::BLOCKS_DELETE;
    processCompleteEvent = DAOEvent::BLOCKS_PROCESS_COMPLETE;
    syncCompleteEvent = DAOEvent::BLOCKS_SYNC_COMPLETE;

    serviceEventResult = CorvaneResultEvent::BLOCKS_RESULT;

    construct(resource);
}

// --- mapping -----------------------------------------------------------------

QVariantList BlockDAO::columnValues(const QVariantMap &item) const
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
        field("date_updated"),
        field("name"),
        field("title"),
        field("content"),
        field("url"),
        orZero(item.value(QStringLiteral("weight"))),
    };
    values.append(ImageDAO::renditionValues(item.value(QStringLiteral("images"))));
    return values;
}

// --- finders -----------------------------------------------------------------

QVariantList BlockDAO::find()
{
    if (mode() == LIST_BY_PAGE_MODE)
        return m_pageId.isEmpty() ? QVariantList() : findByPageId();
    if (mode() == RECORD_MODE)
        return isPresent(id()) ? findById() : QVariantList();
    return findAll();
}

QVariantList BlockDAO::findByPageId()
{
    return findByColumn(columns, QStringLiteral("page_id"), m_pageId, orderBy);
}

// --- requests ----------------------------------------------------------------

void BlockDAO::sync()
{
    BaseDAO::sync();
    if (mode() == LIST_BY_PAGE_MODE)
        serviceRequestByPageId();
    else if (mode() == RECORD_MODE)
        serviceRequestById();
    else
        serviceRequestAll();
}

void BlockDAO::serviceRequestAll()
{
    service()->getBlocks({}, {}, {}, kInc, syncPage(), syncCount());
    syncPageStepDown();
}

void BlockDAO::serviceRequestById()
{
    if (!isPresent(id()))
        return;
    service()->getBlocks({}, id().toString(), {}, kInc, 1, CorvaneService::MAX_PER_PAGE);
}

void BlockDAO::serviceRequestByPageId()
{
    if (m_pageId.isEmpty())
        return;
    service()->getBlocks(m_pageId, {}, {}, kInc, syncPage(), syncCount());
    syncPageStepDown();
}
