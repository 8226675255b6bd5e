#pragma once

#include "database/DAOEvent.h"
#include "views/ProfilePage.h"

#include <QtQml/qqmlregistration.h>

class PageDAO;
class TeacherDAO;

// One person's profile: name, portrait and e-mail address in the header,
// then the person's child pages (in-app pages and web links), class pages
// and content types. The record syncs by id; its completion syncs the child
// pages and the content types.
class TeacherDetailPage : public ProfilePage
{
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString RESOURCE_PREFIX = QStringLiteral("teacher-detail-");
    static inline const QString CLASS_RESOURCE_PREFIX = QStringLiteral("class-detail-");
    static inline const QString PAGE_RESOURCE = QStringLiteral("page-detail");

    // A child page as a row: a web link, a class page or an in-app page, and
    // whether it belongs to the class list.
    struct ChildRow
    {
        QVariantMap row;
        bool isClass;
    };

    explicit TeacherDetailPage(QQuickItem *parent = nullptr);

    TeacherDAO *dao() const { return m_dao; }
    PageDAO *pageDAO() const { return m_pageDAO; }

    void fill() override;
    // The child pages, shown in menus, split into the two lists.
    void pageFill();

    static ChildRow childPageRow(const QVariantMap &page, const Node *profileNode);

protected:
    void init() override;
    void secondarySync(const QString &id) override;
    void listenToSecondary(QList<QMetaObject::Connection> &connections) override;

private:
    void pageSyncComplete(const DAOEvent &event);

    TeacherDAO *m_dao = nullptr;
    PageDAO *m_pageDAO = nullptr;
    QString m_pageSyncCompleteEvent = DAOEvent::PAGES_SYNC_COMPLETE;
};
