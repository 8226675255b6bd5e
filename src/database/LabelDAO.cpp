#include "LabelDAO.h"

#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"

namespace {

const QString kInc = QStringLiteral("abstract,content");

} // namespace

LabelDAO::LabelDAO(const QString &resource, QObject *parent) : CorvaneDAO(parent)
{
    tableName = QStringLiteral("labels");
    pkColumns =
        QStringList{QStringLiteral("id"), QStringLiteral("group_id"), QStringLiteral("page_id")};
    columns = QStringLiteral(
        "id, name, title, type_id, type_name, type_title, group_id, group_date_order_by, "
        "group_name, group_title, page_id, page_name, page_title, singular, plural, content, "
        "abstract");
    columnsList = QStringLiteral("id, name, title, type_title, content, abstract");
    orderBy = QStringLiteral("type_title, title");

    // The record of an id is every placement of that label.
    findByPkSql = QStringLiteral("SELECT rowid, %1 FROM main.labels WHERE id = :id").arg(columns);
    deleteByPkSql = QStringLiteral("DELETE FROM main.labels WHERE id = :id");

    createEvent = DAOEvent::LABEL_CREATE;
    updateEvent = DAOEvent::LABEL_UPDATE;
    deleteEvent = DAOEvent::LABELS_DELETE;
    processCompleteEvent = DAOEvent::LABELS_PROCESS_COMPLETE;
    syncCompleteEvent = DAOEvent::LABELS_SYNC_COMPLETE;

    serviceEventResult = CorvaneResultEvent::LABELS_RESULT;

    construct(resource);
}

// --- mapping -----------------------------------------------------------------

QVariantList LabelDAO::columnValues(const QVariantMap &item) const
{
    auto field = [&item](const char *key) { return orNull(item.value(QLatin1String(key))); };
    return {
        asIs(item.value(QStringLiteral("id"))),
        asIs(item.value(QStringLiteral("name"))),
        asIs(item.value(QStringLiteral("title"))),
        orNull(valueAt(item, {"type", "id"})),
        orNull(valueAt(item, {"type", "name"})),
        orNull(valueAt(item, {"type", "title"})),
        asIs(valueAt(item, {"group", "id"})),
        asIs(valueAt(item, {"group", "date_order_by"})),
        orNull(valueAt(item, {"group", "name"})),
        orNull(valueAt(item, {"group", "title"})),
        asIs(valueAt(item, {"page", "id"})),
        orNull(valueAt(item, {"page", "name"})),
        orNull(valueAt(item, {"page", "title"})),
        field("singular"),
        field("plural"),
        field("content"),
        field("abstract"),
    };
}

// --- finders -----------------------------------------------------------------

QVariantList LabelDAO::find()
{
    if (mode() == LIST_BY_PAGE_MODE)
        return m_pageId.isEmpty() ? QVariantList() : findByPageId();
    if (mode() == RECORD_MODE)
        return isPresent(id()) ? findById() : QVariantList();
    return findAll();
}

QVariantList LabelDAO::findByPageId()
{
    return findByColumn(columns, QStringLiteral("page_id"), m_pageId, orderBy);
}

// --- requests ----------------------------------------------------------------

void LabelDAO::sync()
{
    BaseDAO::sync();
    if (mode() == LIST_BY_PAGE_MODE)
        serviceRequestByPageId();
    else if (mode() == RECORD_MODE)
        serviceRequestById();
    else
        serviceRequestAll();
}

void LabelDAO::serviceRequestAll()
{
    service()->getLabels({}, {}, {}, {}, {}, kInc, syncPage(), syncCount());
    syncPageStepDown();
}

void LabelDAO::serviceRequestById()
{
    if (!isPresent(id()))
        return;
    service()->getLabels({}, {}, {}, id().toString(), {}, kInc, 1, CorvaneService::MAX_PER_PAGE);
}

void LabelDAO::serviceRequestByPageId()
{
    if (m_pageId.isEmpty())
        return;
    service()->getLabels({}, m_pageId, {}, {}, {}, kInc, syncPage(), syncCount());
    syncPageStepDown();
}
