#pragma once

#include "views/PageListPage.h"

#include <QtQml/qqmlregistration.h>

// Photo galleries: a page list whose chosen row opens the gallery's images
// as a photo grid, each gallery syncing under a record of its own.
class GalleryListPage : public PageListPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    // The stored sync-record key of a gallery's images, before its page id.
    static inline const QString IMAGES_RESOURCE = QStringLiteral("image-gallerys-");

    explicit GalleryListPage(QQuickItem *parent = nullptr);

    void navNodePrep(Node *next) override;

protected:
    void init() override;
};
