#include "views/TeacherDetailPage.h"

#include "components/SharingPanel.h"
#include "core/RowCollection.h"
#include "database/PageDAO.h"
#include "database/PagePostTypeDAO.h"
#include "database/TeacherDAO.h"
#include "models/Node.h"

TeacherDetailPage::TeacherDetailPage(QQuickItem *parent) : ProfilePage(parent)
{
    setSkinClass(QStringLiteral("TeacherDetailPageSkin"));
}

void TeacherDetailPage::init()
{
    ProfilePage::init();
    const QString resource = resourceFor(node(), RESOURCE_PREFIX);
    // Without a usable content database the screen opens empty.
    m_dao = recordStoreCreate<TeacherDAO>(resource);
    setMainDAO(m_dao, DAOEvent::TEACHERS_SYNC_COMPLETE);
    if (m_dao)
        m_pageDAO = ScreenStore::open<PageDAO>(this, resource + QStringLiteral("-pages"),
                                               [this](PageDAO &dao) {
                                                   dao.setMode(PageDAO::LIST_BY_PARENT_MODE);
                                                   dao.setParentId(mainId());
                                               });
    if (m_pageDAO)
        postTypeDAOCreate(resource);
    storesOpen(m_dao, m_pageDAO);
}

void TeacherDetailPage::fill()
{
    const QVariantList rows = find();
    if (!rows.isEmpty()) {
        const QVariantMap record = rows.first().toMap();
        // The full name stands in for the title, but only beside one.
        if (const QString title = textOf(record, "title"); !title.isEmpty()) {
            const QString full = textOf(record, "name_full");
            setTitleValue(full.isEmpty() ? title : full);
        }
        setEmailValue(textOf(record, "email"));
        setImageValue(textOf(record, "image_normal_url"));
        const QString url = textOf(record, "url");
        if (!url.isEmpty() && sharingPanel())
            sharingPanel()->setUrl(url);
    }
    pageFill();
    postTypeFill();
}

TeacherDetailPage::ChildRow TeacherDetailPage::childPageRow(const QVariantMap &page,
                                                            const Node *profile)
{
    const QString title = textOf(page, "title");
    const QString profileTitle = profile ? profile->title() : QString();
    if (const QString redirect = textOf(page, "redirect_url"); !redirect.isEmpty()) {
        return {{{QStringLiteral("pageName"), QStringLiteral("WebPage")},
                 {QStringLiteral("pageTitle"), title},
                 {QStringLiteral("pageSubtitle"), profileTitle},
                 {QStringLiteral("title"), title},
                 {QStringLiteral("url"), redirect}},
                false};
    }
    const QString id = textOf(page, "id");
    if (textOf(page, "type_name") == QLatin1String("classes")) {
        QVariantMap row{
            {QStringLiteral("pageName"), QStringLiteral("ClassDetailPage")},
            {QStringLiteral("pageTitle"), title},
            {QStringLiteral("pageSubtitle"), profile ? profile->pageTitle() : QString()},
            {QStringLiteral("id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("resource"), CLASS_RESOURCE_PREFIX + id}};
        if (profile && !profile->image_normal_url().isEmpty())
            row.insert(QStringLiteral("profile_image_normal_url"), profile->image_normal_url());
        return {row, true};
    }
    return {{{QStringLiteral("pageName"), QStringLiteral("PageDetailPage")},
             {QStringLiteral("pageTitle"), title},
             {QStringLiteral("pageSubtitle"), profileTitle},
             {QStringLiteral("id"), id},
             {QStringLiteral("title"), title},
             {QStringLiteral("resource"), PAGE_RESOURCE}},
            false};
}

void TeacherDetailPage::pageFill()
{
    const QVariantList pages = m_pageDAO ? m_pageDAO->find() : QVariantList();
    if (pages.isEmpty() || !listCollection() || !classesListCollection())
        return;
    const Node *own = node();
    QVariantList links;
    QVariantList classes;
    for (const QVariant &page : pages) {
        const ChildRow child = childPageRow(page.toMap(), own);
        (child.isClass ? classes : links) << child.row;
    }
    listCollection()->reset(links);
    classesListCollection()->reset(classes);
}

void TeacherDetailPage::secondarySync(const QString &id)
{
    if (!m_pageDAO)
        return;
    if (m_pageDAO->parentId().isEmpty())
        m_pageDAO->setParentId(id);
    m_pageDAO->sync();
}

void TeacherDetailPage::listenToSecondary(QList<QMetaObject::Connection> &connections)
{
    connections << listenFor(m_pageDAO, m_pageSyncCompleteEvent,
                             [this](const DAOEvent &event) { pageSyncComplete(event); });
}

void TeacherDetailPage::pageSyncComplete(const DAOEvent &event)
{
    secondaryComplete();
    if (event.result().rowsAffected != 0)
        pageFill();
}
