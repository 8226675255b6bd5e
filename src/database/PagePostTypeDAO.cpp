#include "PagePostTypeDAO.h"

#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"

PagePostTypeDAO::PagePostTypeDAO(const QString &resource, QObject *parent) : CorvaneDAO(parent)
{
    tableName = QStringLiteral("pages_and_post_types");
    pkColumns = QStringList{QStringLiteral("page_id"), QStringLiteral("type_id")};
    columns = QStringLiteral("page_id, page_name, page_title, type_id, type_name, type_title, "
                             "group_id, group_title, url");
    columnsList = columns;
    orderBy = QStringLiteral("page_title ASC, type_title ASC");

    // The table has no id column: the record of an id is the post types of
    // that page, as the record request asks for them.
    findByPkSql = QStringLiteral("SELECT rowid, %1 FROM main.pages_and_post_types "
                                 "WHERE page_id = :id")
                      .arg(columns);
    deleteByPkSql = QStringLiteral("DELETE FROM main.pages_and_post_types WHERE page_id = :id");

    createEvent = DAOEvent::PAGE_POST_TYPE_CREATE;
    updateEvent = DAOEvent::PAGE_POST_TYPE_UPDATE;
    deleteEvent = DAOEvent::PAGE_POST_TYPES_DELETE;
    processCompleteEvent = DAOEvent::PAGE_POST_TYPES_PROCESS_COMPLETE;
    syncCompleteEvent = DAOEvent::PAGE_POST_TYPES_SYNC_COMPLETE;

    serviceEventResult = CorvaneResultEvent::PAGE_POST_TYPES_RESULT;

    construct(resource);
}

// --- mapping -----------------------------------------------------------------

QVariantList PagePostTypeDAO::columnValues(const QVariantMap &item) const
{
    return {
        asIs(item.value(QStringLiteral("id"))),
        orNull(item.value(QStringLiteral("name"))),
        orNull(item.value(QStringLiteral("title"))),
        asIs(valueAt(item, {"type", "id"})),
        orNull(valueAt(item, {"type", "name"})),
        orNull(valueAt(item, {"type", "title"})),
        asIs(valueAt(item, {"group", "id"})),
        orNull(valueAt(item, {"group", "title"})),
        // A type without an address of its own stores the number 0.
        orZero(item.value(QStringLiteral("url"))),
    };
}

// --- finders -----------------------------------------------------------------

QVariantList PagePostTypeDAO::find()
{
    const QString current = mode();
    if (current == LIST_BY_PAGE_ID_MODE)
        return findByPageId();
    if (current == LIST_BY_PAGE_NAME_MODE)
        return findByPageName();
    if (current == LIST_BY_PAGE_TITLE_MODE)
        return findByPageTitle();
    if (current == RECORD_MODE)
        return findById();
    return findAll();
}

QVariantList PagePostTypeDAO::findByPage(const QString &column, const QString &value)
{
    if (value.isEmpty())
        return {};
    return findByColumn(columns, column, value, orderBy, limit());
}

QVariantList PagePostTypeDAO::findByPageId()
{
    return findByPage(QStringLiteral("page_id"), m_pageId);
}

QVariantList PagePostTypeDAO::findByPageName()
{
    return findByPage(QStringLiteral("page_name"), m_pageName);
}

QVariantList PagePostTypeDAO::findByPageTitle()
{
    return findByPage(QStringLiteral("page_title"), m_pageTitle);
}

// --- requests ----------------------------------------------------------------

void PagePostTypeDAO::sync()
{
    const QString current = mode();
    if (current == LIST_BY_PAGE_ID_MODE)
        serviceRequestByPageId();
    else if (current == LIST_BY_PAGE_NAME_MODE)
        serviceRequestByPageName();
    else if (current == LIST_BY_PAGE_TITLE_MODE)
        serviceRequestByPageTitle();
    else if (current == RECORD_MODE)
        serviceRequestById();
    else
        serviceRequestAll();
}

void PagePostTypeDAO::serviceRequestAll()
{
    service()->getPagePostTypes({}, {}, {}, syncPage(), syncCount());
    syncPageStepDown();
}

void PagePostTypeDAO::serviceRequestById()
{
    // Paged like the lists, but the page stays where it is.
    if (!isPresent(id()))
        return;
    service()->getPagePostTypes(id().toString(), {}, {}, syncPage(), syncCount());
}

void PagePostTypeDAO::serviceRequestByPageId()
{
    if (m_pageId.isEmpty())
        return;
    service()->getPagePostTypes(m_pageId, {}, {}, syncPage(), syncCount());
    syncPageStepDown();
}

void PagePostTypeDAO::serviceRequestByPageName()
{
    if (m_pageName.isEmpty())
        return;
    service()->getPagePostTypes({}, m_pageName, {}, syncPage(), syncCount());
    syncPageStepDown();
}

void PagePostTypeDAO::serviceRequestByPageTitle()
{
    if (m_pageTitle.isEmpty())
        return;
    service()->getPagePostTypes({}, {}, m_pageTitle, syncPage(), syncCount());
    syncPageStepDown();
}
