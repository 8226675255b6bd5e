#pragma once

#include "views/StoreListPage.h"

#include <QtQml/qqmlregistration.h>

class TypeDAO;

// The content types, grouped under their parents: a management list; a chosen row opens the same
// screen on that record as a pager over the same rows.
class TypeListPage : public StoreListPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int SYNC_REFRESH_TIME = 4;

    explicit TypeListPage(QQuickItem *parent = nullptr);

    TypeDAO *dao() const;

protected:
    BaseDAO *makeDao(const Node *own) override;
    // A node with an id shows its record in the pager.
    QString detailSkinClass() const override { return DETAIL_SKIN; }
};
