#pragma once

#include "database/PagePlacementDAO.h"

// The content blocks of the pages (table blocks), one row per block, group
// and page, with the block's picture in five renditions; synced from
// "block.cfc".
class BlockDAO : public PagePlacementDAO
{
    Q_OBJECT

public:
    // The same text as the page store's parent mode.
    static inline const QString LIST_BY_PAGE_MODE = QStringLiteral("listByParent");

    explicit BlockDAO(const QString &resource = QString(), QObject *parent = nullptr);

protected:
    void request(const QString &pageId, const QString &id, int page, int perPage) override;
};
