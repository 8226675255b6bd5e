#pragma once

#include "database/DAOEvent.h"
#include "views/ListPage.h"

#include <QMetaObject>
#include <QtQml/qqmlregistration.h>

class TeacherDAO;

// Every person of the people table; a chosen row opens that person's
// profile under the profile's own resource.
class TeacherListPage : public ListPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int SYNC_REFRESH_TIME = 10;
    static constexpr int SYNC_COUNT = 250;

    explicit TeacherListPage(QQuickItem *parent = nullptr);

    TeacherDAO *dao() const { return m_dao; }
    int syncRefreshTime() const { return m_syncRefreshTime; }

    QVariantList find() override;
    Q_INVOKABLE void listChange(const QVariant &selectedRow) override;

protected:
    void init() override;
    void add() override;
    void sync() override;
    void viewActivate() override;
    void viewRemoving() override;

private:
    TeacherDAO *m_dao = nullptr;
    QString m_syncCompleteEvent = DAOEvent::TEACHERS_SYNC_COMPLETE;
    int m_syncRefreshTime = SYNC_REFRESH_TIME;
    QMetaObject::Connection m_daoConnection;
};
