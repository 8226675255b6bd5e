#include "views/PostListPage.h"

#include "database/PostDAO.h"
#include "models/Node.h"
#include "utils/DeviceUtil.h"
#include "views/ScreenStore.h"
#include "views/SyncDue.h"

PostListPage::PostListPage(QQuickItem *parent) : ListPage(parent) { }

void PostListPage::componentComplete()
{
    // A node with an id shows its post in the pager.
    if (const Node *own = node(); own && !own->id().isEmpty()) {
        setDetail(true);
        setSkinClass(QStringLiteral("DetailListPageSkin"));
    }
    ListPage::componentComplete();
}

void PostListPage::init()
{
    ListPage::init();
    setNavPageName(QStringLiteral("PostDetailPage"));
    const Node *own = node();
    const QVariantMap params = own ? own->params() : QVariantMap();
    auto present = [&params](const char *key) {
        return Node::isPresent(params.value(QLatin1String(key)));
    };
    auto text = [&params](const char *key) { return params.value(QLatin1String(key)).toString(); };

    if (DeviceUtil::isDebug())
        m_syncRefreshTime = SYNC_REFRESH_TIME_DEBUG;
    m_dao = ScreenStore::open(own ? own->resource() : QString(), this);
    if (!m_dao)
        return;
    m_dao->setSyncContent(true);
    if (present("typeId")) {
        m_dao->setTypeId(text("typeId"));
        m_dao->setMode(PostDAO::LIST_BY_TYPE_MODE);
    } else if (present("feature")) {
        m_dao->setFeature(text("feature"));
        m_dao->setMode(PostDAO::LIST_BY_FEATURE_MODE);
    } else if (present("labelId")) {
        m_dao->setLabelId(text("labelId"));
        m_dao->setMode(PostDAO::LIST_BY_LABEL_MODE);
    } else {
        m_dao->setMode(PostDAO::LIST_MODE);
    }
    const QVariantMap daoRecord = params.value(QStringLiteral("dao")).toMap();
    if (Node::isPresent(daoRecord.value(QStringLiteral("limit"))))
        m_dao->setLimit(daoRecord.value(QStringLiteral("limit")).toInt());
    if (Node::isPresent(daoRecord.value(QStringLiteral("mode"))))
        m_dao->setMode(daoRecord.value(QStringLiteral("mode")).toString());
}

void PostListPage::add()
{
    ListPage::add();
    disconnect(m_daoConnection);
    if (m_dao)
        m_daoConnection = connect(m_dao, &PostDAO::daoEvent, this, [this](const DAOEvent &event) {
            if (event.type() == m_syncCompleteEvent)
                syncComplete(event);
        });
}

QVariantList PostListPage::find()
{
    const Node *own = node();
    if (!m_dao || (own && !own->id().isEmpty()))
        return {};
    return m_dao->find();
}

void PostListPage::navNodePrep(Node *next)
{
    ListPage::navNodePrep(next);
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

void PostListPage::sync()
{
    ListPage::sync();
    if (m_dao)
        m_dao->sync();
}

void PostListPage::viewActivate()
{
    ListPage::viewActivate();
    // A post opened from here records its syncs under this resource.
    if (!isDetail() && SyncDue::check(m_dao, m_syncRefreshTime))
        syncTimerCreate();
}

void PostListPage::viewRemoving()
{
    ListPage::viewRemoving();
    disconnect(m_daoConnection);
    m_daoConnection = {};
}
