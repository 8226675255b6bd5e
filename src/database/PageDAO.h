#pragma once

#include "database/CorvaneDAO.h"

// The tree of content pages (table pages), synced from "page.cfc". Only
// pages shown in menus (display_in_menus 1) come back from its finders.
class PageDAO : public CorvaneDAO
{
    Q_OBJECT

public:
    static inline const QString LIST_BY_PARENT_MODE = QStringLiteral("listByParent");
    static inline const QString LIST_BY_PARENT_AND_TYPE_MODE =
        QStringLiteral("listByParentAndType");
    static inline const QString LIST_BY_TYPE_MODE = QStringLiteral("listByType");

    explicit PageDAO(const QString &resource = QString(), QObject *parent = nullptr);

    // Selectors: the parent page's id, whether the parent itself is listed
    // with its children, and a page type's name (type_name).
    QString parentId() const { return m_parentId; }
    void setParentId(const QString &parentId) { m_parentId = parentId; }
    bool includeSelf() const { return m_includeSelf; }
    void setIncludeSelf(bool includeSelf) { m_includeSelf = includeSelf; }
    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }

    // Looks the page up by name as the base does, and keeps the name for a
    // record sync of a page that is not stored yet.
    void setName(const QString &name);
    QString name() const { return m_name; }

    QVariantList find() override;
    void sync() override;
    // The shown children of parentId() (and the parent with includeSelf()),
    // each with its picture as image_normal_url, by date_order_by; no cap.
    QVariantList findByParentId();
    // The shown children of parentId() of type type(), by date_order_by.
    QVariantList findByParentIdAndType();
    // The shown pages of type type(), in tree order.
    QVariantList findByType();

    bool compare(const QVariantMap &item, const QVariantMap &row) override;

protected:
    void serviceRequestAll() override;
    void serviceRequestById() override;
    void serviceRequestByName();
    void serviceRequestByParentId();
    void serviceRequestByParentIdAndType();
    void serviceRequestByType();

private:
    QVariantList findWhere(const QString &select, const QString &condition, const QString &order);

    QString m_parentId;
    bool m_includeSelf = false;
    QString m_type;
    QString m_name;
};
