#include "views/BlockListPage.h"

#include "database/BlockDAO.h"

BlockListPage::BlockListPage(QQuickItem *parent)
    : StoreListPage(DAOEvent::BLOCKS_SYNC_COMPLETE, SYNC_REFRESH_TIME, SYNC_REFRESH_TIME, parent)
{
}

BlockDAO *BlockListPage::dao() const
{
    return static_cast<BlockDAO *>(StoreListPage::dao());
}

BaseDAO *BlockListPage::makeDao(const Node *own)
{
    // The whole table, whatever the node carries.
    return makeStore<BlockDAO>(own);
}
