#pragma once

#include "database/PagePlacementDAO.h"

// The images placed on content pages (table images), one row per image,
// group and page, each in five renditions; synced from "image.cfc". Its page
// and record modes query and send with or without pageId or id.
class ImageDAO : public PagePlacementDAO
{
    Q_OBJECT

public:
    static inline const QString LIST_BY_PAGE_MODE = QStringLiteral("listByPage");

    explicit ImageDAO(const QString &resource = QString(), QObject *parent = nullptr);

protected:
    void request(const QString &pageId, const QString &id, int page, int perPage) override;
};
