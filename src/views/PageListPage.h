#pragma once

#include "views/StoreListPage.h"

#include <QtQml/qqmlregistration.h>

class PageDAO;

// The pages under a parent page (or every page shown in menus); a chosen row
// opens the page screen, which keeps its own sync record under this list's
// resource and the page's name.
class PageListPage : public StoreListPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int SYNC_REFRESH_TIME = 10;
    static constexpr int SYNC_REFRESH_TIME_DEBUG = 99;

    explicit PageListPage(QQuickItem *parent = nullptr);

    PageDAO *dao() const;

    void navNodePrep(Node *next) override;

protected:
    BaseDAO *makeDao(const Node *own) override;
    // A node with an id shows its record in the pager.
    QString detailSkinClass() const override { return DETAIL_SKIN; }
    void init() override;
};
