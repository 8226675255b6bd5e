#pragma once

#include "views/ListPage.h"

#include <QtQml/qqmlregistration.h>

// A sub-menu on the page stack: the children of its node. A chosen child is
// opened itself, completed in place with this screen's page name, icon and
// resource where it has none.
class NodeListPage : public ListPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit NodeListPage(QQuickItem *parent = nullptr);

    QVariantList find() override;
    // Hides the base's handler of the same name: the child is not copied.
    Q_INVOKABLE void listChange(const QVariant &selectedRow) override;
};
