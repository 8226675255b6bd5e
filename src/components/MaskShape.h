#pragma once

#include <QColor>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// The rounded mask of a navigator skin: one opaque rounded rectangle over the
// whole skin (with squareTop, one whose top corners stay square). Qt Quick
// clips to rectangles only (and the software renderer draws no shader
// masks), so the shape is drawn as the corners outside the rounded
// rectangle, in the colour of what lies behind the skin, above everything
// the skin holds. MaskShape.qml draws each corner as a piece of its own, the
// radius square.
//
// The shape is redrawn only when the size it was drawn for differs from the
// item's size at a layout pass.
class MaskShape : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MaskShapeBase)
    Q_PROPERTY(int radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool squareTop READ squareTop WRITE setSquareTop NOTIFY radiusChanged)
    Q_PROPERTY(QSizeF shapeSize READ shapeSize NOTIFY shapeChanged)
    Q_PROPERTY(int redrawCount READ redrawCount NOTIFY shapeChanged)
    Q_PROPERTY(qreal drawnRadius READ drawnRadius NOTIFY shapeChanged)

public:
    explicit MaskShape(QQuickItem *parent = nullptr);

    int radius() const { return m_radius; }
    void setRadius(int radius);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool squareTop() const { return m_squareTop; }
    void setSquareTop(bool square);

    // The size the shape was last drawn for; how often it was drawn anew.
    QSizeF shapeSize() const { return m_shapeSize; }
    int redrawCount() const { return m_redrawCount; }

    // The layout pass: redraws the shape when its size differs from ours.
    Q_INVOKABLE void layoutPass();

    // The corner radius as drawn: no more than half the shape's sides.
    qreal drawnRadius() const;

signals:
    void radiusChanged();
    void colorChanged();
    void shapeChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void redraw();

    int m_radius = 0;
    bool m_squareTop = false;
    QColor m_color = Qt::black;
    QSizeF m_shapeSize;
    int m_redrawCount = 0;
};
