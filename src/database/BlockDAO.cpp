#include "BlockDAO.h"

#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kInc = QStringLiteral("content");

} // namespace

BlockDAO::BlockDAO(const QString &resource, QObject *parent) : PagePlacementDAO(parent)
{
    using Rule = ColumnTable::Rule;
    using Cut = ColumnTable::Cut;
    static const ColumnTable table(ColumnTable::joined({
        {{u"id"_s, {{u"id"_s}}}},
        groupAndPageColumns(),
        {
            {u"date_updated"_s, {{u"date_updated"_s, Rule::Present}}},
            {u"name"_s, {{u"name"_s, Rule::Present}}},
            {u"title"_s, {{u"title"_s, Rule::Present}}, Cut::Line},
            {u"content"_s, {{u"content"_s, Rule::Present}}, Cut::Body},
            {u"url"_s, {{u"url"_s, Rule::Present}}},
            {u"weight"_s, {{u"weight"_s, Rule::PresentOrZero}}},
        },
        renditionColumns(u"image_"_s, u"images."_s),
    }));
    tableName = QStringLiteral("blocks");
    columnTable = &table;
    columns = table.columnList();
    columnsList = QStringLiteral("id, group_id, group_date_order_by, group_title, page_id, "
                                 "page_title, title, content, url, weight");
    orderBy = QStringLiteral("group_date_order_by, weight");
    pageMode = LIST_BY_PAGE_MODE;
    // Every block of the page, all columns.
    pageColumns = columns;

    createEvent = DAOEvent::BLOCK_CREATE;
    updateEvent = DAOEvent::BLOCK_UPDATE;
    deleteEvent = DAOEvent::BLOCKS_DELETE;
    processCompleteEvent = DAOEvent::BLOCKS_PROCESS_COMPLETE;
    syncCompleteEvent = DAOEvent::BLOCKS_SYNC_COMPLETE;

    serviceEventResult = CorvaneResultEvent::BLOCKS_RESULT;

    constructPlacements(resource);
}

void BlockDAO::request(const QString &pageId, const QString &id, int page, int perPage)
{
    service()->getBlocks(pageId, id, {}, kInc, page, perPage);
}
