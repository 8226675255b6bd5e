#pragma once

#include "views/ListPage.h"

#include <QMetaObject>
#include <QtQml/qqmlregistration.h>

// The contact cards its node carries as a ready collection, drawn by
// ContactItemRenderer. One card is always chosen (and open) while there are
// rows; choosing does nothing else, and the action button stays off while
// the screen is active: there is nothing to refresh or share.
class ContactListPage : public ListPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ContactListPage(QQuickItem *parent = nullptr);
    ~ContactListPage() override;

    void fill() override;
    // Hides the base's handler of the same name: nothing opens.
    Q_INVOKABLE void listChange(const QVariant &selectedRow) override;

protected:
    void init() override;
    void viewActivate() override;
    void viewDeactivate() override;
    void viewRemoving() override;

private:
    void holdActionButton(bool hold);

    QMetaObject::Connection m_actionButtonHold;
};
