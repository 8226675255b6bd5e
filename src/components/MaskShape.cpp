#include "components/MaskShape.h"

#include <algorithm>

MaskShape::MaskShape(QQuickItem *parent) : QQuickItem(parent) { }

void MaskShape::setRadius(int radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    emit radiusChanged();
    redraw();
}

void MaskShape::setSquareTop(bool square)
{
    if (m_squareTop == square)
        return;
    m_squareTop = square;
    emit radiusChanged();
    redraw();
}

void MaskShape::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
}

void MaskShape::layoutPass()
{
    if (m_shapeSize != size())
        redraw();
}

qreal MaskShape::drawnRadius() const
{
    if (m_radius <= 0 || m_shapeSize.isEmpty())
        return 0;
    return std::min<qreal>({qreal(m_radius), m_shapeSize.width() / 2, m_shapeSize.height() / 2});
}

void MaskShape::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    layoutPass();
}

void MaskShape::redraw()
{
    m_shapeSize = size();
    ++m_redrawCount;
    emit shapeChanged();
}
