#include "PagePlacementDAO.h"

#include "com/services/corvane/CorvaneService.h"

using namespace Qt::Literals::StringLiterals;

PagePlacementDAO::PagePlacementDAO(QObject *parent) : CorvaneDAO(parent) { }

void PagePlacementDAO::constructPlacements(const QString &resource)
{
    pkColumns = QStringList{u"id"_s, u"group_id"_s, u"page_id"_s};
    findByPkSql = u"SELECT rowid, %1 FROM main.%2 WHERE id = :id"_s.arg(columns, tableName);
    deleteByPkSql = u"DELETE FROM main.%1 WHERE id = :id"_s.arg(tableName);
    construct(resource);
}

std::vector<ColumnTable::Column> PagePlacementDAO::groupAndPageColumns()
{
    using Rule = ColumnTable::Rule;
    return {
        {u"group_id"_s, {{u"group.id"_s}}},
        {u"group_date_order_by"_s, {{u"group.date_order_by"_s}}},
        {u"group_name"_s, {{u"group.name"_s, Rule::Present}}},
        {u"group_title"_s, {{u"group.title"_s, Rule::Present}}},
        {u"page_id"_s, {{u"page.id"_s}}},
        {u"page_name"_s, {{u"page.name"_s, Rule::Present}}},
        {u"page_title"_s, {{u"page.title"_s, Rule::Present}}},
    };
}

std::vector<ColumnTable::Column> PagePlacementDAO::renditionColumns(const QString &column,
                                                                    const QString &path)
{
    using Rule = ColumnTable::Rule;
    std::vector<ColumnTable::Column> columns;
    for (const QString &name :
         {u"original"_s, u"thumb"_s, u"context"_s, u"display"_s, u"gallery"_s}) {
        const QString named = column + name + u'_';
        const QString at = path + name + u'.';
        columns.push_back({named + u"id"_s, {{at + u"id"_s}}});
        if (name == u"original"_s)
            columns.push_back({named + u"size"_s, {{at + u"size"_s, Rule::PresentOrZero}}});
        columns.push_back({named + u"height"_s, {{at + u"height"_s, Rule::PresentOrZero}}});
        columns.push_back({named + u"width"_s, {{at + u"width"_s, Rule::PresentOrZero}}});
        columns.push_back({named + u"url"_s, {{at + u"url"_s, Rule::Present}}});
    }
    return columns;
}

QVariantList PagePlacementDAO::find()
{
    if (mode() == pageMode)
        return needsSelector && m_pageId.isEmpty() ? QVariantList() : findByPageId();
    if (mode() == RECORD_MODE)
        return needsSelector && !isPresent(id()) ? QVariantList() : findById();
    return findAll();
}

QVariantList PagePlacementDAO::findByPageId()
{
    return findByColumn(pageColumns, u"page_id"_s, m_pageId, orderBy,
                        pageRowsLimited ? limit() : -1);
}

void PagePlacementDAO::sync()
{
    if (mode() == pageMode)
        serviceRequestByPageId();
    else if (mode() == RECORD_MODE)
        serviceRequestById();
    else
        serviceRequestAll();
}

void PagePlacementDAO::serviceRequestAll()
{
    request({}, {}, syncPage(), syncCount());
    syncPageStepDown();
}

void PagePlacementDAO::serviceRequestById()
{
    if (needsSelector && !isPresent(id()))
        return;
    // Without an id the request goes with an empty one.
    request({}, isPresent(id()) ? id().toString() : QString(), 1, CorvaneService::MAX_PER_PAGE);
}

void PagePlacementDAO::serviceRequestByPageId()
{
    if (needsSelector && m_pageId.isEmpty())
        return;
    request(m_pageId, {}, syncPage(), syncCount());
    syncPageStepDown();
}
