#include "views/TeacherListPage.h"

#include "database/TeacherDAO.h"
#include "models/Node.h"
#include "utils/Logging.h"
#include "views/SyncDue.h"
#include "views/TeacherDetailPage.h"

#include <QDebug>

#include <exception>

TeacherListPage::TeacherListPage(QQuickItem *parent) : ListPage(parent) { }

void TeacherListPage::init()
{
    ListPage::init();
    setNavPageName(QStringLiteral("TeacherDetailPage"));
    const Node *own = node();
    // Without a usable content database the screen opens empty.
    try {
        m_dao = new TeacherDAO(own ? own->resource() : QString(), this);
        m_dao->setSyncCount(SYNC_COUNT);
    } catch (const std::exception &e) {
        qCWarning(lcScreens).noquote() << QStringLiteral("The people store cannot be used: %1")
                                              .arg(QString::fromUtf8(e.what()));
        m_dao = nullptr;
    }
}

void TeacherListPage::add()
{
    ListPage::add();
    disconnect(m_daoConnection);
    if (m_dao)
        m_daoConnection = connect(m_dao, &BaseDAO::daoEvent, this, [this](const DAOEvent &event) {
            if (event.type() == m_syncCompleteEvent)
                syncComplete(event);
        });
}

QVariantList TeacherListPage::find()
{
    return m_dao ? m_dao->find() : QVariantList();
}

void TeacherListPage::listChange(const QVariant &selectedRow)
{
    if (!selectedRow.isValid() || selectedRow.isNull())
        return;
    Node *next = nodeFromRow(selectedRow);
    next->setResource(TeacherDetailPage::RESOURCE_PREFIX + next->id());
    nav(next);
}

void TeacherListPage::sync()
{
    ListPage::sync();
    if (m_dao)
        m_dao->sync();
}

void TeacherListPage::viewActivate()
{
    ListPage::viewActivate();
    if (SyncDue::check(m_dao, m_syncRefreshTime))
        syncTimerCreate();
}

void TeacherListPage::viewRemoving()
{
    ListPage::viewRemoving();
    disconnect(m_daoConnection);
    m_daoConnection = {};
}
