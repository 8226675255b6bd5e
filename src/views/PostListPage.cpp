#include "views/PostListPage.h"

#include "database/DAOEvent.h"
#include "database/PostDAO.h"
#include "models/Node.h"

PostListPage::PostListPage(QQuickItem *parent)
    : StoreListPage(DAOEvent::POSTS_SYNC_COMPLETE, SYNC_REFRESH_TIME, SYNC_REFRESH_TIME_DEBUG,
                    parent)
{
}

PostDAO *PostListPage::dao() const
{
    return static_cast<PostDAO *>(StoreListPage::dao());
}

void PostListPage::init()
{
    StoreListPage::init();
    setNavPageName(QStringLiteral("PostDetailPage"));
}

BaseDAO *PostListPage::makeDao(const Node *own)
{
    const QVariantMap params = own ? own->params() : QVariantMap();
    auto present = [&params](const char *key) {
        return Node::isPresent(params.value(QLatin1String(key)));
    };
    auto text = [&params](const char *key) { return params.value(QLatin1String(key)).toString(); };

    return makeStore<PostDAO>(own, [&](PostDAO &store) {
        store.setSyncContent(true);
        if (present("typeId")) {
            store.setTypeId(text("typeId"));
            store.setMode(PostDAO::LIST_BY_TYPE_MODE);
        } else if (present("feature")) {
            store.setFeature(text("feature"));
            store.setMode(PostDAO::LIST_BY_FEATURE_MODE);
        } else if (present("labelId")) {
            store.setLabelId(text("labelId"));
            store.setMode(PostDAO::LIST_BY_LABEL_MODE);
        }
        const QVariantMap daoRecord = params.value(QStringLiteral("dao")).toMap();
        if (Node::isPresent(daoRecord.value(QStringLiteral("limit"))))
            store.setLimit(daoRecord.value(QStringLiteral("limit")).toInt());
        if (Node::isPresent(daoRecord.value(QStringLiteral("mode"))))
            store.setMode(daoRecord.value(QStringLiteral("mode")).toString());
    });
}

QVariantList PostListPage::find()
{
    // The pager shows the node's own post, not the list.
    if (const Node *own = node(); own && !own->id().isEmpty())
        return {};
    return StoreListPage::find();
}

void PostListPage::navNodePrep(Node *next)
{
    StoreListPage::navNodePrep(next);
    const Node *own = node();
    if (!next || !own)
        return;
    next->setPageTitle(own->pageTitle());
    next->setPageSubtitle(own->pageSubtitle());
    for (const QString &key : {QStringLiteral("labelId"), QStringLiteral("typeId")}) {
        if (!Node::isPresent(next->param(key)) && Node::isPresent(own->param(key)))
            next->setParam(key, own->param(key));
    }
}
