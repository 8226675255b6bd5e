#include "PageDAO.h"

#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kTreeOrder = QStringLiteral("steps, path");
const QString kChildOrder = QStringLiteral("date_order_by");

// The picture of a page: the display rendition of its first image, newest
// group first, then lowest weight.
const QString kPicture = QStringLiteral(
    "(SELECT i.sizes_display_url FROM main.images i WHERE i.page_id = pages.id "
    "ORDER BY i.group_date_order_by DESC, i.weight ASC LIMIT 1) AS image_normal_url");

// Loose equality: absent equals null, and a number equals its decimal text.
bool looselyEqual(const QVariant &a, const QVariant &b)
{
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull)
        return aNull == bNull;
    return a.toString() == b.toString();
}

const ColumnTable &pageColumns()
{
    using Rule = ColumnTable::Rule;
    static const ColumnTable table{
        {u"id"_s, {{u"id"_s}}},
        {u"type_id"_s, {{u"type.id"_s, Rule::Present}}},
        {u"type_name"_s, {{u"type.name"_s, Rule::Present}}},
        {u"type_title"_s, {{u"type.title"_s, Rule::Present}}},
        {u"date_order_by"_s, {{u"date_order_by"_s}}},
        {u"name"_s, {{u"name"_s}}},
        {u"title"_s, {{u"title"_s}}, ColumnTable::Cut::Line},
        // A page that says nothing about menus is shown.
        {u"display_in_menus"_s, {{u"display_in_menus"_s, Rule::OneWhenAbsent}}},
        {u"parent_id"_s, {{u"parent.id"_s, Rule::Present}}},
        {u"parent_title"_s, {{u"parent.title"_s, Rule::Present}}},
        {u"parent_name"_s, {{u"parent.name"_s, Rule::Present}}},
        {u"redirect_id"_s, {{u"redirect.id"_s, Rule::Present}}},
        {u"redirect_name"_s, {{u"redirect.name"_s, Rule::Present}}},
        {u"redirect_url"_s, {{u"redirect.url"_s, Rule::Present}}},
        {u"is_parent"_s, {{u"is_parent"_s}}},
        {u"is_child"_s, {{u"is_child"_s}}},
        {u"is_leaf"_s, {{u"is_leaf"_s}}},
        {u"child_count"_s, {{u"child_count"_s}}},
        {u"steps"_s, {{u"steps"_s}}},
        {u"path"_s, {{u"path"_s}}},
        {u"url"_s, {{u"url"_s}}},
    };
    return table;
}

bool hasText(const QVariant &value)
{
    return value.isValid() && !value.isNull() && !value.toString().isEmpty();
}

} // namespace

PageDAO::PageDAO(const QString &resource, QObject *parent) : CorvaneDAO(parent)
{
    tableName = QStringLiteral("pages");
    columnTable = &pageColumns();
    columns = columnTable->columnList();
    columnsList = QStringLiteral("id, type_name, name, title, display_in_menus, path, url");
    orderBy = kTreeOrder;

    findSql = QStringLiteral("SELECT rowid, %1 FROM main.pages WHERE display_in_menus = 1 "
                             "ORDER BY %2")
                  .arg(columnsList, orderBy);
    findByPkSql = QStringLiteral("SELECT rowid, %1 FROM main.pages WHERE id = :id AND "
                                 "display_in_menus = 1")
                      .arg(columns);

    createEvent = DAOEvent::PAGE_CREATE;
    updateEvent = DAOEvent::PAGE_UPDATE;
    deleteEvent = DAOEvent::PAGES_DELETE;
    processCompleteEvent = DAOEvent::PAGES_PROCESS_COMPLETE;
    syncCompleteEvent = DAOEvent::PAGES_SYNC_COMPLETE;

    serviceEventResult = CorvaneResultEvent::PAGES_RESULT;

    construct(resource);
}

void PageDAO::setName(const QString &name)
{
    m_name = name;
    BaseDAO::setName(name);
}

// --- mapping -----------------------------------------------------------------

bool PageDAO::compare(const QVariantMap &item, const QVariantMap &row)
{
    // An empty name or title in the answer is no change; the tree facts are
    // compared whatever they hold.
    for (const char *key : {"name", "title"}) {
        const QVariant value = asIs(item.value(QLatin1String(key)));
        if (hasText(value) && !looselyEqual(value, row.value(QLatin1String(key))))
            return false;
    }
    return looselyEqual(asIs(valueAt(item, {"parent", "name"})),
                        row.value(QStringLiteral("parent_name")))
           && looselyEqual(asIs(item.value(QStringLiteral("child_count"))),
                           row.value(QStringLiteral("child_count")))
           && looselyEqual(asIs(item.value(QStringLiteral("path"))),
                           row.value(QStringLiteral("path")));
}

// --- finders -----------------------------------------------------------------

QVariantList PageDAO::find()
{
    const QString current = mode();
    if (current == LIST_BY_PARENT_MODE)
        return m_parentId.isEmpty() ? QVariantList() : findByParentId();
    if (current == LIST_BY_PARENT_AND_TYPE_MODE)
        return m_parentId.isEmpty() || m_type.isEmpty() ? QVariantList() : findByParentIdAndType();
    if (current == LIST_BY_TYPE_MODE)
        return m_type.isEmpty() ? QVariantList() : findByType();
    if (current == RECORD_MODE)
        return findById();
    return findAll();
}

QVariantList PageDAO::findWhere(const QString &select, const QString &condition,
                                const QString &order)
{
    prepare(QStringLiteral("SELECT rowid, %1 FROM main.pages WHERE %2 AND display_in_menus = 1 "
                           "ORDER BY %3")
                .arg(select, condition, order));
    if (condition.contains(QLatin1String(":parent_id")))
        bind(QStringLiteral("parent_id"), m_parentId);
    if (condition.contains(QLatin1String(":type")))
        bind(QStringLiteral("type"), m_type);
    run();
    return rows();
}

QVariantList PageDAO::findByParentId()
{
    const QString select = columns + QStringLiteral(", ") + kPicture;
    if (!m_includeSelf)
        return findWhere(select, QStringLiteral("parent_id = :parent_id"), kChildOrder);
    // The page itself and its children, each found by its own index and
    // merged in child order, so nothing is sorted.
    prepare(QStringLiteral("SELECT rowid, %1 FROM main.pages WHERE id = :parent_id "
                           "AND display_in_menus = 1 UNION ALL "
                           "SELECT rowid, %1 FROM main.pages WHERE parent_id = :parent_id "
                           "AND id IS NOT :parent_id AND display_in_menus = 1 ORDER BY %2")
                .arg(select, kChildOrder));
    bind(QStringLiteral("parent_id"), m_parentId);
    run();
    return rows();
}

QVariantList PageDAO::findByParentIdAndType()
{
    return findWhere(columns, QStringLiteral("parent_id = :parent_id AND type_name = :type"),
                     kChildOrder);
}

QVariantList PageDAO::findByType()
{
    return findWhere(columns, QStringLiteral("type_name = :type"), kTreeOrder);
}

// --- requests ----------------------------------------------------------------

void PageDAO::sync()
{
    const QString current = mode();
    if (current == LIST_BY_PARENT_MODE)
        serviceRequestByParentId();
    else if (current == LIST_BY_PARENT_AND_TYPE_MODE)
        serviceRequestByParentIdAndType();
    else if (current == LIST_BY_TYPE_MODE)
        serviceRequestByType();
    else if (current == RECORD_MODE && isPresent(id()))
        serviceRequestById();
    else if (current == RECORD_MODE)
        serviceRequestByName();
    else
        serviceRequestAll();
}

void PageDAO::serviceRequestAll()
{
    service()->getPages({}, {}, {}, {}, {}, syncPage(), syncCount());
    syncPageStepDown();
}

void PageDAO::serviceRequestById()
{
    if (!isPresent(id()))
        return;
    service()->getPages({}, id().toString(), {}, {}, {}, 1, CorvaneService::MAX_PER_PAGE);
}

void PageDAO::serviceRequestByName()
{
    if (m_name.isEmpty())
        return;
    service()->getPages({}, {}, m_name, {}, {}, 1, CorvaneService::MAX_PER_PAGE);
}

void PageDAO::serviceRequestByParentId()
{
    if (m_parentId.isEmpty())
        return;
    service()->getPages(m_parentId, {}, {}, {}, {}, syncPage(), syncCount());
    syncPageStepDown();
}

void PageDAO::serviceRequestByParentIdAndType()
{
    if (m_parentId.isEmpty() || m_type.isEmpty())
        return;
    service()->getPages(m_parentId, {}, {}, m_type, {}, syncPage(), syncCount());
    syncPageStepDown();
}

void PageDAO::serviceRequestByType()
{
    if (m_type.isEmpty())
        return;
    service()->getPages({}, {}, {}, m_type, {}, syncPage(), syncCount());
    syncPageStepDown();
}
