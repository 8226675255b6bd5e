#include "views/PageListPage.h"

#include "database/PageDAO.h"
#include "models/Node.h"

PageListPage::PageListPage(QQuickItem *parent)
    : StoreListPage(DAOEvent::PAGES_SYNC_COMPLETE, SYNC_REFRESH_TIME, SYNC_REFRESH_TIME_DEBUG,
                    parent)
{
}

PageDAO *PageListPage::dao() const
{
    return static_cast<PageDAO *>(StoreListPage::dao());
}

void PageListPage::init()
{
    StoreListPage::init();
    setNavPageName(QStringLiteral("PageDetailPage"));
}

BaseDAO *PageListPage::makeDao(const Node *own)
{
    // Without a parent every page shown in menus is listed.
    const QVariantMap params = own ? own->params() : QVariantMap();
    return makeStore<PageDAO>(own, [&params](PageDAO &store) {
        if (const QVariant parentId = params.value(QStringLiteral("parentId"));
            Node::isPresent(parentId)) {
            store.setParentId(parentId.toString());
            store.setMode(PageDAO::LIST_BY_PARENT_MODE);
        }
        if (Node::isPresent(params.value(QStringLiteral("includeSelf"))))
            store.setIncludeSelf(true);
        const QVariantMap daoRecord = params.value(QStringLiteral("dao")).toMap();
        if (const QVariant limit = daoRecord.value(QStringLiteral("limit")); Node::isPresent(limit))
            store.setLimit(limit.toInt());
        if (const QVariant mode = daoRecord.value(QStringLiteral("mode")); Node::isPresent(mode))
            store.setMode(mode.toString());
    });
}

void PageListPage::navNodePrep(Node *next)
{
    StoreListPage::navNodePrep(next);
    const Node *own = node();
    if (!next || !own)
        return;
    next->setPageSubtitle(own->pageTitle());
    // Each page keeps a sync record of its own: under the list's resource
    // and the page's name, or, when either is missing, under the page's id.
    if (!own->resource().isEmpty() && !next->name().isEmpty())
        next->setResource(own->resource() + QLatin1Char('-') + next->name());
    else if (!next->id().isEmpty())
        next->setResource(QStringLiteral("pages-") + next->id());
    else
        next->setResource(QStringLiteral("pages"));
}
