#pragma once

#include <QMetaObject>

class QQuickItem;

// "100 per cent of the container" for items that size themselves without
// anchors: the item takes its parent item's width (and, when asked, its
// height) now and on every change, until follow() is called again or the
// follower goes.
class ContainerSize
{
public:
    enum Extent { Width, WidthAndHeight };

    explicit ContainerSize(Extent extent = Width) : m_extent(extent) { }
    ~ContainerSize() { drop(); }
    ContainerSize(const ContainerSize &) = delete;
    ContainerSize &operator=(const ContainerSize &) = delete;

    // Follows item's current parent item (none: nothing).
    void follow(QQuickItem *item);
    void drop();

private:
    Extent m_extent;
    QMetaObject::Connection m_width;
    QMetaObject::Connection m_height;
};
