#pragma once

#include "views/StoreListPage.h"

#include <QtQml/qqmlregistration.h>

class PostDAO;

// The posts of one content type, feature or label, newest first; a chosen
// row opens the post, which carries this list's titles and sync resource.
class PostListPage : public StoreListPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    // Minutes after which the list is due again, and the same in a debug run.
    static constexpr int SYNC_REFRESH_TIME = 10;
    static constexpr int SYNC_REFRESH_TIME_DEBUG = 99;

    explicit PostListPage(QQuickItem *parent = nullptr);

    PostDAO *dao() const;

    QVariantList find() override;
    void navNodePrep(Node *next) override;

protected:
    BaseDAO *makeDao(const Node *own) override;
    // A node with an id shows its record in the pager.
    QString detailSkinClass() const override { return DETAIL_SKIN; }
    void init() override;
};
