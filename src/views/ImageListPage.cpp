#include "views/ImageListPage.h"

#include "database/ImageDAO.h"
#include "models/Node.h"

ImageListPage::ImageListPage(QQuickItem *parent)
    : StoreListPage(DAOEvent::IMAGES_SYNC_COMPLETE, SYNC_REFRESH_TIME, SYNC_REFRESH_TIME_DEBUG,
                    parent)
{
}

ImageDAO *ImageListPage::dao() const
{
    return static_cast<ImageDAO *>(StoreListPage::dao());
}

BaseDAO *ImageListPage::makeDao(const Node *own)
{
    // Without a page every stored image is shown.
    return makeStore<ImageDAO>(own, [own](ImageDAO &store) {
        if (const QVariant pageId = own ? own->param(QStringLiteral("pageId")) : QVariant();
            Node::isPresent(pageId)) {
            store.setPageId(pageId.toString());
            store.setMode(ImageDAO::LIST_BY_PAGE_MODE);
        }
    });
}

void ImageListPage::navNodePrep(Node *next)
{
    StoreListPage::navNodePrep(next);
    const Node *own = node();
    if (!next || !own)
        return;
    // The pager writes the photo's position over this.
    next->setPageTitle(LOADING_TITLE);
    next->setPageSubtitle(own->title());
    const QString pageIdKey = QStringLiteral("pageId");
    if (!Node::isPresent(next->param(pageIdKey)) && Node::isPresent(own->param(pageIdKey)))
        next->setParam(pageIdKey, own->param(pageIdKey));
}
