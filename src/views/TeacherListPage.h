#pragma once

#include "views/StoreListPage.h"

#include <QtQml/qqmlregistration.h>

class TeacherDAO;

// Every person of the people table; a chosen row opens that person's
// profile under the profile's own resource.
class TeacherListPage : public StoreListPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int SYNC_REFRESH_TIME = 10;
    static constexpr int SYNC_COUNT = 250;

    explicit TeacherListPage(QQuickItem *parent = nullptr);

    TeacherDAO *dao() const;

    Q_INVOKABLE void listChange(const QVariant &selectedRow) override;

protected:
    BaseDAO *makeDao(const Node *own) override;
    void init() override;
};
