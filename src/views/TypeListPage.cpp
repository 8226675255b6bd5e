#include "views/TypeListPage.h"

#include "database/TypeDAO.h"

TypeListPage::TypeListPage(QQuickItem *parent)
    : StoreListPage(DAOEvent::TYPES_SYNC_COMPLETE, SYNC_REFRESH_TIME, SYNC_REFRESH_TIME, parent)
{
}

TypeDAO *TypeListPage::dao() const
{
    return static_cast<TypeDAO *>(StoreListPage::dao());
}

BaseDAO *TypeListPage::makeDao(const Node *own)
{
    // The whole table, whatever the node carries.
    return makeStore<TypeDAO>(own);
}
