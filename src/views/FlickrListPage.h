#pragma once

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
    static inline const QString GRID_SKIN = QStringLiteral("ImageListPageSkin");
    static inline const QString PAGER_SKIN = QStringLiteral("ImageDetailListPageSkin");
    static inline const QString LOADING_TITLE = QStringLiteral("Loading...");

    explicit FlickrListPage(QQuickItem *parent = nullptr);

    FlickrDAO *dao() const;

    void navNodePrep(Node *next) override;

protected:
    BaseDAO *makeDao(const Node *own) override;
    QString listSkinClass() const override { return GRID_SKIN; }
    QString detailSkinClass() const override { return PAGER_SKIN; }
};
