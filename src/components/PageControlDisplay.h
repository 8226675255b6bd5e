#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The page dots: one round dot per segment of `length` items, the dot of the
// segment holding `index` drawn opaque. Sizes follow the density step taken
// when the dots are made. The dots sit centred between the item's left and
// right edges, `bottomDistance` above its bottom edge. PageControlDisplay.qml
// draws them, one round rectangle each.
class PageControlDisplay : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PageControlDisplayBase)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY dotsChanged)
    Q_PROPERTY(int length READ length WRITE setLength NOTIFY dotsChanged)
    Q_PROPERTY(int segmentCount READ segmentCount WRITE setSegmentCount NOTIFY dotsChanged)
    Q_PROPERTY(int dotCount READ dotCount NOTIFY dotsChanged)
    Q_PROPERTY(int activeDot READ activeDot NOTIFY dotsChanged)
    Q_PROPERTY(int bottomDistance READ bottomDistance CONSTANT)
    Q_PROPERTY(int gap READ gap CONSTANT)
    Q_PROPERTY(int dotSize READ dotSize CONSTANT)
    Q_PROPERTY(qreal firstDotX READ firstDotX NOTIFY layoutChanged)
    Q_PROPERTY(QColor inactiveColor READ inactiveColor CONSTANT)
    Q_PROPERTY(QColor activeColor READ activeColor CONSTANT)

public:
    struct Measures
    {
        int bottomDistance;
        int gap;
        int dotSize;
    };

    static constexpr QRgb DOT_COLOR = 0xFFFFFF;
    static constexpr QRgb ACTIVE_DOT_COLOR = 0xFFFFFF;
    static constexpr qreal DOT_ALPHA = 0.4;

    explicit PageControlDisplay(QQuickItem *parent = nullptr);

    // The measures of a density step (320, 240 or 160).
    static Measures measuresFor(int step);
    // ceil(length / segmentCount); none for an empty list.
    static int dotCountFor(int length, int segmentCount);

    int index() const { return m_index; }
    void setIndex(int index);
    int length() const { return m_length; }
    void setLength(int length);
    int segmentCount() const { return m_segmentCount; }
    void setSegmentCount(int segmentCount);

    int dotCount() const { return int(m_dots.size()); }
    // The dot drawn opaque, or -1 when none is.
    int activeDot() const;
    // Fill of dot i, alpha included.
    QColor dotColor(int i) const;
    QColor inactiveColor() const { return dotColorFor(false); }
    QColor activeColor() const { return dotColorFor(true); }
    // The dots' rectangles in item coordinates.
    QList<QRectF> dotRects() const;
    // The left edge of the first dot: the row of dots is centred.
    qreal firstDotX() const;
    // How many times the dots were rebuilt.
    int rebuildCount() const { return m_rebuilds; }

    int bottomDistance() const { return m_measures.bottomDistance; }
    int gap() const { return m_measures.gap; }
    int dotSize() const { return m_measures.dotSize; }

signals:
    void dotsChanged();
    void layoutChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    static QColor dotColorFor(bool active);
    void rebuild();

    int m_index = 0;
    int m_length = 0;
    int m_segmentCount = 1;
    Measures m_measures;
    // One entry per dot: whether it is the active one.
    QList<bool> m_dots;
    int m_rebuilds = 0;
};
