#pragma once

#include "views/ListPage.h"

#include <QtQml/qqmlregistration.h>

// The menu in the drawer, over the menu tree's root: its entries, each
// section as a heading followed by the section's own entries. The skin
// refuses a heading and opens a chosen entry with nav(entry, "reset").
class MenuListPage : public ListPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MenuListPage(QQuickItem *parent = nullptr);

    QVariantList find() override;

protected:
    void componentComplete() override;
};
