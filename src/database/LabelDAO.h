#pragma once

#include "database/PagePlacementDAO.h"

// The labels grouped on the pages (table labels), one row per label, group
// and page; synced from "label.cfc".
class LabelDAO : public PagePlacementDAO
{
    Q_OBJECT

public:
    // The same text as the page store's parent mode.
    static inline const QString LIST_BY_PAGE_MODE = QStringLiteral("listByParent");

    explicit LabelDAO(const QString &resource = QString(), QObject *parent = nullptr);

protected:
    void request(const QString &pageId, const QString &id, int page, int perPage) override;
};
