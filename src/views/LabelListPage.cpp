#include "views/LabelListPage.h"

#include "database/LabelDAO.h"

LabelListPage::LabelListPage(QQuickItem *parent)
    : StoreListPage(DAOEvent::LABELS_SYNC_COMPLETE, SYNC_REFRESH_TIME, SYNC_REFRESH_TIME, parent)
{
}

LabelDAO *LabelListPage::dao() const
{
    return static_cast<LabelDAO *>(StoreListPage::dao());
}

BaseDAO *LabelListPage::makeDao(const Node *own)
{
    // The whole table, whatever the node carries.
    return makeStore<LabelDAO>(own);
}
