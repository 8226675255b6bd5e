#pragma once

#include "PostScreenHarness.h"
#include "QuickFixture.h"

#include "core/AppContext.h"
#include "views/Page.h"
#include "views/StoreListPage.h"

#include "database/Sqlite.h"
#include <QQuickItem>
#include <QTest>

// Helpers of the table list screens' tests, over the post screens' world.
namespace StoreListWorld {

// The seed's page number n.
inline QString pageId(int n)
{
    return QStringLiteral("0b8f4a10-1c2d-4e3f-8a02-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// A menu entry of tree, found by its title (sections and sub-menus searched).
inline Node *entry(Node *tree, const QString &title)
{
    if (!tree || !tree->children())
        return nullptr;
    for (const QVariant &child : tree->children()->rows()) {
        Node *node = Node::fromVariant(child);
        if (node->title() == title)
            return node;
        if (Node *found = entry(node, title))
            return found;
    }
    return nullptr;
}

// Opens a copy of a menu entry, as the drawer would.
template<typename T>
T *openEntry(PostScreenHarness &world, Node *shipped)
{
    if (!shipped)
        return nullptr;
    Node *copy = Page::nodeFromRow(QVariant::fromValue(shipped));
    copy->setParent(world.shell->root());
    return world.open<T>(copy);
}

// The list's own delegate for index.
inline QQuickItem *rowItem(QQuickItem *list, int index)
{
    QQuickItem *item = nullptr;
    if (list)
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, index));
    return item;
}

// A click in the window at the centre of the list's row (or cell) index.
inline bool tapRow(QQuickItem *list, int index)
{
    QQuickItem *row = rowItem(list, index);
    if (!row)
        return false;
    QTest::mouseClick(row->window(), Qt::LeftButton, {}, QuickFixture::centreOf(row));
    return true;
}

inline int storedCount(const QString &table)
{
    SqliteStatement query(AppContext::instance()->db()->conn());
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM main.%1").arg(table)) || !query.next())
        return -1;
    return query.value(0).toInt();
}

inline bool emptyTable(const QString &table)
{
    return PostScreenHarness::run(QStringLiteral("DELETE FROM main.%1").arg(table));
}

} // namespace StoreListWorld
