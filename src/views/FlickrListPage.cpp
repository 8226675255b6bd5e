#include "views/FlickrListPage.h"

#include "database/DAOEvent.h"
#include "database/FlickrDAO.h"

FlickrListPage::FlickrListPage(QQuickItem *parent)
    : StoreListPage(DAOEvent::FLICKR_PHOTOS_SYNC_COMPLETE, SYNC_REFRESH_TIME, SYNC_REFRESH_TIME,
                    parent)
{
}

FlickrDAO *FlickrListPage::dao() const
{
    return static_cast<FlickrDAO *>(StoreListPage::dao());
}

BaseDAO *FlickrListPage::makeDao(const Node *own)
{
    // Grid and pager list the same rows: every stored photo.
    return makeStore<FlickrDAO>(own, [own](FlickrDAO &store) {
        if (own) {
            // The key stays in the node and the store: never in a log or an
            // address that is shown or shared.
            store.setApiKey(own->param(QStringLiteral("apiKey")).toString());
            store.setUserId(own->param(QStringLiteral("userId")).toString());
        }
    });
}

void FlickrListPage::navNodePrep(Node *next)
{
    StoreListPage::navNodePrep(next);
    if (!next)
        return;
    // The pager writes the photo's position over this.
    next->setPageTitle(ImageListPage::LOADING_TITLE);
    if (const Node *own = node())
        next->setPageSubtitle(own->title());
}
