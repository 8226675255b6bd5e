#pragma once

#include "views/ImageListPage.h"
#include "views/StoreListPage.h"

#include <QtQml/qqmlregistration.h>

class FlickrDAO;

// One Flickr user's public photos as a grid, newest taken first. Opened on
// one photo (its node carries the photo's id) the same screen is a pager
// over the same photos, jumping to that one; the pager never syncs by itself.
class FlickrListPage : public StoreListPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int SYNC_REFRESH_TIME = 10;

    explicit FlickrListPage(QQuickItem *parent = nullptr);

    FlickrDAO *dao() const;

    void navNodePrep(Node *next) override;

protected:
    BaseDAO *makeDao(const Node *own) override;
    // The image screen's grid and pager.
    QString listSkinClass() const override { return ImageListPage::GRID_SKIN; }
    QString detailSkinClass() const override { return ImageListPage::PAGER_SKIN; }
};
