#pragma once

#include "database/CorvaneDAO.h"

// The content blocks of the pages (table blocks), one row per block, group
// and page, with the block's picture in five renditions; synced from
// "block.cfc".
class BlockDAO : public CorvaneDAO
{
    Q_OBJECT

public:
    // The same text as the page store's parent mode.
    static inline const QString LIST_BY_PAGE_MODE = QStringLiteral("listByParent");

    explicit BlockDAO(const QString &resource = QString(), QObject *parent = nullptr);

    // The page whose blocks the page mode finds and syncs.
    QString pageId() const { return m_pageId; }
    void setPageId(const QString &pageId) { m_pageId = pageId; }

    QVariantList find() override;
    void sync() override;
    // Every block of the page, all columns, in group order, then by weight.
    QVariantList findByPageId();

protected:
    QVariantList columnValues(const QVariantMap &item) const override;
    void serviceRequestAll() override;
    void serviceRequestById() override;
    void serviceRequestByPageId();

private:
    QString m_pageId;
};
