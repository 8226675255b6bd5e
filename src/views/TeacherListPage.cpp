#include "views/TeacherListPage.h"

#include "database/DAOEvent.h"
#include "database/TeacherDAO.h"
#include "models/Node.h"
#include "views/TeacherDetailPage.h"

TeacherListPage::TeacherListPage(QQuickItem *parent)
    : StoreListPage(DAOEvent::TEACHERS_SYNC_COMPLETE, SYNC_REFRESH_TIME, SYNC_REFRESH_TIME, parent)
{
}

TeacherDAO *TeacherListPage::dao() const
{
    return static_cast<TeacherDAO *>(StoreListPage::dao());
}

BaseDAO *TeacherListPage::makeDao(const Node *own)
{
    return makeStore<TeacherDAO>(own, [](TeacherDAO &store) { store.setSyncCount(SYNC_COUNT); });
}

void TeacherListPage::init()
{
    StoreListPage::init();
    setNavPageName(QStringLiteral("TeacherDetailPage"));
}

void TeacherListPage::listChange(const QVariant &selectedRow)
{
    if (!selectedRow.isValid() || selectedRow.isNull())
        return;
    Node *next = nodeFromRow(selectedRow);
    next->setResource(TeacherDetailPage::RESOURCE_PREFIX + next->id());
    nav(next);
}
