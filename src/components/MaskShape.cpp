#include "components/MaskShape.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickPaintedItem>

#include <algorithm>

namespace {

// One corner of the mask: the radius square less its quarter circle, whose
// centre lies at the square's inner corner.
class MaskCorner : public QQuickPaintedItem
{
public:
    MaskCorner(MaskShape *mask, int corner)
        : QQuickPaintedItem(mask)
        , m_mask(mask)
        , m_corner(corner)
    {
        setAntialiasing(true);
    }

    void paint(QPainter *painter) override
    {
        const qreal r = width();
        if (r <= 0)
            return;
        const QPointF centre(m_corner == 0 || m_corner == 3 ? r : 0,
                             m_corner == 0 || m_corner == 1 ? r : 0);
        QPainterPath outside;
        outside.addRect(QRectF(0, 0, r, r));
        QPainterPath circle;
        circle.addEllipse(centre, r, r);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(outside.subtracted(circle), m_mask->color());
    }

private:
    MaskShape *m_mask;
    int m_corner;
};

} // namespace

MaskShape::MaskShape(QQuickItem *parent)
    : QQuickItem(parent)
{
    for (int corner = 0; corner < 4; ++corner)
        m_corners[corner] = new MaskCorner(this, corner);
    placeCorners();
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
    for (QQuickPaintedItem *corner : m_corners)
        corner->update();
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
    placeCorners();
    emit shapeChanged();
}

void MaskShape::placeCorners()
{
    const qreal r = drawnRadius();
    const qreal right = m_shapeSize.width() - r;
    const qreal bottom = m_shapeSize.height() - r;
    const QPointF places[] = {{0, 0}, {right, 0}, {right, bottom}, {0, bottom}};
    for (int corner = 0; corner < 4; ++corner) {
        QQuickPaintedItem *piece = m_corners[corner];
        // Corners 0 and 1 are the top ones.
        piece->setVisible(r > 0 && !(m_squareTop && corner < 2));
        piece->setPosition(places[corner]);
        piece->setSize(QSizeF(r, r));
        piece->update();
    }
}
