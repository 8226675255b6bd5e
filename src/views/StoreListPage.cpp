#include "views/StoreListPage.h"

#include "database/BaseDAO.h"
#include "utils/DeviceUtil.h"
#include "views/SyncDue.h"

StoreListPage::StoreListPage(const QString &syncCompleteEvent, int syncRefreshTime,
                             int syncRefreshTimeDebug, QQuickItem *parent)
    : ListPage(parent), m_syncCompleteEvent(syncCompleteEvent), m_syncRefreshTime(syncRefreshTime),
      m_syncRefreshTimeDebug(syncRefreshTimeDebug)
{
}

void StoreListPage::componentComplete()
{
    // Chosen before the skin is made; the screen keeps it for its life.
    if (const Node *own = node(); own && !own->id().isEmpty() && !detailSkinClass().isEmpty()) {
        setSkinClass(detailSkinClass());
        setDetail(true);
    } else if (const QString skin = listSkinClass(); !skin.isEmpty()) {
        setSkinClass(skin);
    }
    ListPage::componentComplete();
}

void StoreListPage::init()
{
    ListPage::init();
    // By default a chosen row opens this screen again, on that record.
    if (isPage())
        setNavPageName(QString::fromLatin1(metaObject()->className()));
    if (DeviceUtil::isDebug())
        m_syncRefreshTime = m_syncRefreshTimeDebug;
    // Without a usable content database the screen opens empty.
    m_dao = makeDao(node());
}

void StoreListPage::add()
{
    ListPage::add();
    disconnect(m_daoConnection);
    m_daoConnection = listenFor(m_dao, m_syncCompleteEvent,
                                [this](const DAOEvent &event) { syncComplete(event); });
}

QVariantList StoreListPage::find()
{
    return m_dao ? m_dao->find() : QVariantList();
}

void StoreListPage::sync()
{
    ListPage::sync();
    if (m_dao)
        m_dao->sync();
}

void StoreListPage::viewActivate()
{
    ListPage::viewActivate();
    if (!isDetail() && SyncDue::check(m_dao, m_syncRefreshTime))
        syncTimerCreate();
}

void StoreListPage::viewRemoving()
{
    ListPage::viewRemoving();
    disconnect(m_daoConnection);
    m_daoConnection = {};
}
