#include "LabelDAO.h"

#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kInc = QStringLiteral("abstract,content");

const ColumnTable &labelColumns()
{
    using Rule = ColumnTable::Rule;
    using Cut = ColumnTable::Cut;
    static const ColumnTable table(ColumnTable::joined({
        {
            {u"id"_s, {{u"id"_s}}},
            {u"name"_s, {{u"name"_s}}},
            {u"title"_s, {{u"title"_s}}, Cut::Line},
            {u"type_id"_s, {{u"type.id"_s, Rule::Present}}},
            {u"type_name"_s, {{u"type.name"_s, Rule::Present}}},
            {u"type_title"_s, {{u"type.title"_s, Rule::Present}}},
        },
        PagePlacementDAO::groupAndPageColumns(),
        {
            {u"singular"_s, {{u"singular"_s, Rule::Present}}, Cut::Line},
            {u"plural"_s, {{u"plural"_s, Rule::Present}}, Cut::Line},
            {u"content"_s, {{u"content"_s, Rule::Present}}, Cut::Body},
            {u"abstract"_s, {{u"abstract"_s, Rule::Present}}, Cut::Summary},
        },
    }));
    return table;
}

} // namespace

LabelDAO::LabelDAO(const QString &resource, QObject *parent) : PagePlacementDAO(parent)
{
    tableName = QStringLiteral("labels");
    columnTable = &labelColumns();
    columns = columnTable->columnList();
    columnsList = QStringLiteral("id, name, title, type_title, content, abstract");
    orderBy = QStringLiteral("type_title, title");
    pageMode = LIST_BY_PAGE_MODE;
    // Every label of the page, all columns.
    pageColumns = columns;

    createEvent = DAOEvent::LABEL_CREATE;
    updateEvent = DAOEvent::LABEL_UPDATE;
    deleteEvent = DAOEvent::LABELS_DELETE;
    processCompleteEvent = DAOEvent::LABELS_PROCESS_COMPLETE;
    syncCompleteEvent = DAOEvent::LABELS_SYNC_COMPLETE;

    serviceEventResult = CorvaneResultEvent::LABELS_RESULT;

    constructPlacements(resource);
}

void LabelDAO::request(const QString &pageId, const QString &id, int page, int perPage)
{
    service()->getLabels({}, pageId, {}, id, {}, kInc, page, perPage);
}
