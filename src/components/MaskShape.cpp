#include "components/MaskShape.h"

#include <QPainter>
#include <QPainterPath>

MaskShape::MaskShape(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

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
    update();
}

void MaskShape::layoutPass()
{
    if (m_shapeSize != size())
        redraw();
}

void MaskShape::paint(QPainter *painter)
{
    if (m_radius <= 0 || m_shapeSize.isEmpty())
        return;
    QPainterPath outside;
    outside.addRect(QRectF(QPointF(0, 0), m_shapeSize));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), m_shapeSize), m_radius, m_radius);
    if (m_squareTop) {
        QPainterPath top;
        top.addRect(QRectF(0, 0, m_shapeSize.width(), qMin<qreal>(m_radius, m_shapeSize.height())));
        shape = shape.united(top);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(outside.subtracted(shape), m_color);
}

void MaskShape::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    layoutPass();
}

void MaskShape::redraw()
{
    m_shapeSize = size();
    ++m_redrawCount;
    update();
    emit shapeChanged();
}
