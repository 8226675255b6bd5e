#pragma once

#include "views/StoreListPage.h"

#include <QtQml/qqmlregistration.h>

class ImageDAO;

// The images of one page (or every stored image) as a photo grid; a chosen
// cell opens the same screen on that image as a photo pager.
class ImageListPage : public StoreListPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int SYNC_REFRESH_TIME = 10;
    static constexpr int SYNC_REFRESH_TIME_DEBUG = 99;
    static inline const QString GRID_SKIN = QStringLiteral("ImageListPageSkin");
    static inline const QString PAGER_SKIN = QStringLiteral("ImageDetailListPageSkin");
    // The pager's title until it shows the photo's position.
    static inline const QString LOADING_TITLE = QStringLiteral("Loading...");

    explicit ImageListPage(QQuickItem *parent = nullptr);

    ImageDAO *dao() const;

    void navNodePrep(Node *next) override;

protected:
    BaseDAO *makeDao(const Node *own) override;
    QString listSkinClass() const override { return GRID_SKIN; }
    QString detailSkinClass() const override { return PAGER_SKIN; }
};
