#include "views/PageDetailWebPage.h"

#include "components/SharingPanel.h"
#include "database/BlockDAO.h"
#include "database/PageDAO.h"
#include "models/Node.h"
#include "views/PageDetailPage.h"

PageDetailWebPage::PageDetailWebPage(QQuickItem *parent) : WebPage(parent) { }

void PageDetailWebPage::init()
{
    WebPage::init();
    // Without a usable content database the screen shows its placeholder.
    m_dao = PageDetailPage::recordDAO(node(), this);
    m_blockDAO = m_dao
                     ? PageDetailPage::placementDAO<BlockDAO>(PageDetailPage::pageIdOf(m_dao), this)
                     : nullptr;
    ScreenStore::allOpen(m_dao, m_blockDAO);
}

void PageDetailWebPage::add()
{
    WebPage::add();
    listen(true);
}

void PageDetailWebPage::listen(bool on)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (!on || !m_dao)
        return;
    m_connections << listenFor(m_dao, m_syncCompleteEvent,
                               [this](const DAOEvent &e) { syncComplete(e); })
                  << listenFor(m_blockDAO, m_blockSyncCompleteEvent,
                               [this](const DAOEvent &e) { blockSyncComplete(e); });
}

QVariantList PageDetailWebPage::find()
{
    return m_dao ? m_dao->find() : QVariantList();
}

void PageDetailWebPage::fill()
{
    const QVariantList rows = find();
    if (rows.isEmpty())
        return;
    m_daoRecord = rows.first().toMap();
    const QVariant url = m_daoRecord.value(QStringLiteral("url"));
    if (SharingPanel *panel = sharingPanel(); panel && Node::isPresent(url))
        panel->setUrl(url.toString());
    blockFill();
}

void PageDetailWebPage::blockFill()
{
    const QVariantList blocks = m_blockDAO ? m_blockDAO->find() : QVariantList();
    if (blocks.isEmpty())
        return;
    setHtmlString(QStringLiteral(""));
    setHtmlString(PageDetailPage::joinBlocks(blocks));
    m_blockDAORecord = blocks.last().toMap();
    contentLoad();
}

void PageDetailWebPage::viewActivate()
{
    WebPage::viewActivate();
    syncTimerCreate();
}

void PageDetailWebPage::viewRemoving()
{
    WebPage::viewRemoving();
    listen(false);
}

void PageDetailWebPage::refresh()
{
    // Refresh syncs the page's stores; WebScreen's would reload the web view.
    Page::refresh(); // NOLINT(bugprone-parent-virtual-call)
}

void PageDetailWebPage::sync()
{
    WebPage::sync();
    if (m_dao)
        m_dao->sync();
}

void PageDetailWebPage::syncComplete(const DAOEvent &event)
{
    WebPage::syncComplete(event);
    const QString pageId = PageDetailPage::pageIdOf(m_dao);
    if (pageId.isEmpty())
        return;
    if (m_blockDAO->pageId().isEmpty())
        m_blockDAO->setPageId(pageId);
    m_blockDAO->sync();
}

void PageDetailWebPage::blockSyncComplete(const DAOEvent &event)
{
    if (event.result().rowsAffected != 0)
        blockFill();
}
