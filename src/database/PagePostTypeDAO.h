#pragma once

#include "database/CorvaneDAO.h"

// Which post types each page offers (table pages_and_post_types), one row
// per page and type; synced from "page_post_type.cfc".
class PagePostTypeDAO : public CorvaneDAO
{
    Q_OBJECT

public:
    static inline const QString LIST_BY_PAGE_ID_MODE = QStringLiteral("listByPageId");
    static inline const QString LIST_BY_PAGE_NAME_MODE = QStringLiteral("listByPageName");
    static inline const QString LIST_BY_PAGE_TITLE_MODE = QStringLiteral("listByPageTitle");

    explicit PagePostTypeDAO(const QString &resource = QString(), QObject *parent = nullptr);

    QString pageId() const { return m_pageId; }
    void setPageId(const QString &pageId) { m_pageId = pageId; }
    QString pageName() const { return m_pageName; }
    void setPageName(const QString &pageName) { m_pageName = pageName; }
    QString pageTitle() const { return m_pageTitle; }
    void setPageTitle(const QString &pageTitle) { m_pageTitle = pageTitle; }

    QVariantList find() override;
    void sync() override;
    // The rows of one page by its id, name or title, in list order, at most
    // limit() rows; none while the selector is unset.
    QVariantList findByPageId();
    QVariantList findByPageName();
    QVariantList findByPageTitle();

protected:
    QVariantList columnValues(const QVariantMap &item) const override;
    void serviceRequestAll() override;
    void serviceRequestById() override;
    void serviceRequestByPageId();
    void serviceRequestByPageName();
    void serviceRequestByPageTitle();

private:
    QVariantList findByPage(const QString &column, const QString &value);

    QString m_pageId;
    QString m_pageName;
    QString m_pageTitle;
};
