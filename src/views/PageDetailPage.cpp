#include "views/PageDetailPage.h"

#include "components/SharingPanel.h"
#include "database/BlockDAO.h"
#include "database/LabelDAO.h"
#include "database/PageDAO.h"
#include "models/Node.h"
#include "utils/ValueUtil.h"

namespace {

QString textOf(const QVariantMap &record, const QString &key)
{
    return ValueUtil::presentText(record.value(key));
}

} // namespace

PageDetailPage::PageDetailPage(QQuickItem *parent) : DetailPage(parent) { }

void PageDetailPage::init()
{
    DetailPage::init();
    Node *own = node();
    // Without a usable content database the screen opens empty.
    m_dao = recordDAO(own, this);
    if (!m_dao)
        return;
    const QString pageId = pageIdOf(m_dao);
    m_blockDAO = placementDAO<BlockDAO>(pageId, this);
    if (m_blockDAO)
        m_labelDAO = placementDAO<LabelDAO>(pageId, this);
    if (!ScreenStore::allOpen(m_dao, m_blockDAO, m_labelDAO))
        return;
    blockContentLoad();
    labelContentLoad();
}

void PageDetailPage::add()
{
    DetailPage::add();
    listen(true);
}

void PageDetailPage::listen(bool on)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (!on || !m_dao)
        return;
    m_connections << listenFor(m_dao, m_syncCompleteEvent,
                               [this](const DAOEvent &e) { syncComplete(e); })
                  << listenFor(m_blockDAO, m_blockSyncCompleteEvent,
                               [this](const DAOEvent &e) { blockSyncComplete(e); })
                  << listenFor(m_labelDAO, m_labelSyncCompleteEvent,
                               [this](const DAOEvent &e) { labelSyncComplete(e); });
}

QVariantList PageDetailPage::find()
{
    return m_dao ? m_dao->find() : QVariantList();
}

void PageDetailPage::contentLoad()
{
    const QVariantMap record = daoRecord();
    const QString path = textOf(record, QStringLiteral("path"));
    const Node *own = node();
    if (!path.isEmpty() && own && Node::isPresent(own->param(QStringLiteral("displayMeta"))))
        setSubtitleDisplay(path);
    const QString url = textOf(record, QStringLiteral("url"));
    if (!url.isEmpty() && sharingPanel())
        sharingPanel()->setUrl(url);
}

void PageDetailPage::blockContentLoad()
{
    const QVariantList blocks = m_blockDAO ? m_blockDAO->find() : QVariantList();
    if (blocks.isEmpty())
        return;
    setContentDisplay(QStringLiteral(""));
    setContentDisplay(joinBlocks(blocks));
    m_blockDAORecord = blocks.last().toMap();
}

PageDAO *PageDetailPage::recordDAO(const Node *node, QObject *screen)
{
    return ScreenStore::openRecord<PageDAO>(screen, node ? node->resource() : QString(), node);
}

QString PageDetailPage::pageIdOf(const PageDAO *dao)
{
    return dao && dao->id().isValid() ? dao->id().toString() : QString();
}

QString PageDetailPage::joinBlocks(const QVariantList &blocks)
{
    const QString gap = QStringLiteral("<br /><br />");
    QString body;
    auto append = [&body, &gap](const QString &part) {
        if (!body.isEmpty())
            body += gap;
        body += part;
    };
    for (const QVariant &block : blocks) {
        const QVariantMap record = block.toMap();
        const QString title = textOf(record, QStringLiteral("title"));
        if (!title.isEmpty())
            append(QStringLiteral("<b>") + title + QStringLiteral("</b>"));
        const QString content = textOf(record, QStringLiteral("content"));
        if (!content.isEmpty())
            append(content);
    }
    return body;
}

void PageDetailPage::labelContentLoad()
{
    const QVariantList labels = m_labelDAO ? m_labelDAO->find() : QVariantList();
    if (labels.isEmpty())
        return;
    listReset();
    m_labelDAORecord = labels.first().toMap();
    const Node *own = node();
    QString title = textOf(m_labelDAORecord, QStringLiteral("group_title"));
    if (title.isEmpty())
        title = RELATED_NEWS;
    const QVariant id = m_labelDAORecord.value(QStringLiteral("id"));
    listAddItem(QVariantMap{{QStringLiteral("pageName"), QStringLiteral("PostListPage")},
                            {QStringLiteral("pageTitle"), own ? own->pageTitle() : QString()},
                            {QStringLiteral("pageSubtitle"), title},
                            {QStringLiteral("title"), title},
                            {QStringLiteral("resource"), RELATED_RESOURCE_PREFIX + id.toString()},
                            {QStringLiteral("labelId"), id}});
}

void PageDetailPage::sync()
{
    DetailPage::sync();
    if (m_dao)
        m_dao->sync();
}

void PageDetailPage::syncComplete(const DAOEvent &event)
{
    DetailPage::syncComplete(event);
    if (!m_dao || !m_dao->id().isValid() || m_dao->id().toString().isEmpty())
        return;
    const QString pageId = m_dao->id().toString();
    if (m_blockDAO->pageId().isEmpty())
        m_blockDAO->setPageId(pageId);
    m_blockDAO->sync();
    if (m_labelDAO->pageId().isEmpty())
        m_labelDAO->setPageId(pageId);
    m_labelDAO->sync();
}

void PageDetailPage::blockSyncComplete(const DAOEvent &event)
{
    if (event.result().rowsAffected != 0)
        blockContentLoad();
}

void PageDetailPage::labelSyncComplete(const DAOEvent &event)
{
    if (event.result().rowsAffected != 0)
        labelContentLoad();
}

void PageDetailPage::viewRemoving()
{
    DetailPage::viewRemoving();
    listen(false);
}
