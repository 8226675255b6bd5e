#pragma once

#include "views/ListPage.h"

#include <QtQml/qqmlregistration.h>

class Node;

// The user's bookmarks, newest first, from the page navigator's store. A
// chosen bookmark opens its screen again from a node rebuilt from it;
// Refresh reads the store again and asks the web for nothing. The screen's
// own bookmark button is turned off: the list itself cannot be bookmarked.
class BookmarkListPage : public ListPage
{
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString RELATED_NEWS = QStringLiteral("Related News");
    static inline const QString BOOKMARKS_TITLE = QStringLiteral("Bookmarks");

    explicit BookmarkListPage(QQuickItem *parent = nullptr);

    QVariantList find() override;
    // Hides the base's handler of the same name: opens openedNode(row).
    Q_INVOKABLE void listChange(const QVariant &selectedRow) override;

    // The node a chosen bookmark opens, without a parent.
    static Node *openedNode(const QVariantMap &row);
    // The row a stored record is listed as.
    static QVariantMap listedRow(const QVariantMap &stored);

protected:
    void init() override;
    void sync() override;
};
