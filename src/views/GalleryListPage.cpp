#include "views/GalleryListPage.h"

#include "models/Node.h"

GalleryListPage::GalleryListPage(QQuickItem *parent) : PageListPage(parent) { }

void GalleryListPage::init()
{
    PageListPage::init();
    setNavPageName(QStringLiteral("ImageListPage"));
}

void GalleryListPage::navNodePrep(Node *next)
{
    PageListPage::navNodePrep(next);
    const Node *own = node();
    if (!next || !own)
        return;
    const QString galleryId = next->id();
    if (!galleryId.isEmpty())
        next->setParam(QStringLiteral("pageId"), galleryId);
    next->setResource(IMAGES_RESOURCE + galleryId);
    // No id: the images open as a grid, not as a pager.
    next->setId(QString());
    next->setPageTitle(next->title());
    next->setPageSubtitle(own->pageTitle());
}
