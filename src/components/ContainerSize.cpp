#include "components/ContainerSize.h"

#include <QQuickItem>

void ContainerSize::follow(QQuickItem *item)
{
    drop();
    QQuickItem *container = item->parentItem();
    if (!container)
        return;
    m_width = QObject::connect(container, &QQuickItem::widthChanged, item,
                               [item, container] { item->setWidth(container->width()); });
    item->setWidth(container->width());
    if (m_extent == WidthAndHeight) {
        m_height = QObject::connect(container, &QQuickItem::heightChanged, item,
                                    [item, container] { item->setHeight(container->height()); });
        item->setHeight(container->height());
    }
}

void ContainerSize::drop()
{
    QObject::disconnect(m_width);
    QObject::disconnect(m_height);
}
