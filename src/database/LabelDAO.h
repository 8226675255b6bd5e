#pragma once

#include "database/CorvaneDAO.h"

// The labels grouped on the pages (table labels), one row per label, group
// and page; synced from "label.cfc".
class LabelDAO : public CorvaneDAO
{
    Q_OBJECT

public:
    // The same text as the page store's parent mode.
    static inline const QString LIST_BY_PAGE_MODE = QStringLiteral("listByParent");

    explicit LabelDAO(const QString &resource = QString(), QObject *parent = nullptr);

    // The page whose labels the page mode finds and syncs.
    QString pageId() const { return m_pageId; }
    void setPageId(const QString &pageId) { m_pageId = pageId; }

    QVariantList find() override;
    void sync() override;
    // Every label of the page, all columns, by type title, then title.
    QVariantList findByPageId();

protected:
    QVariantList columnValues(const QVariantMap &item) const override;
    void serviceRequestAll() override;
    void serviceRequestById() override;
    void serviceRequestByPageId();

private:
    QString m_pageId;
};
