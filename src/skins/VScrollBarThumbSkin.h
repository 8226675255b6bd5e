#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The vertical scroll thumb: a capsule in the chrome colour, inset from the
// right and the ends, that stops the foot bar's height above the thumb's
// lower end. Steps on the density class alone.
class VScrollBarThumbSkin : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int paddingRight READ paddingRight CONSTANT)
    Q_PROPERTY(int paddingVertical READ paddingVertical CONSTANT)
    Q_PROPERTY(int minimumBarWidth READ minimumBarWidth CONSTANT)
    Q_PROPERTY(int minThumbHeight READ minThumbHeight CONSTANT)

public:
    static constexpr int PADDING_RIGHT_320DPI = 5;
    static constexpr int PADDING_VERTICAL_320DPI = 4;
    static constexpr int PADDING_RIGHT_240DPI = 4;
    static constexpr int PADDING_VERTICAL_240DPI = 3;
    static constexpr int PADDING_RIGHT_DEFAULTDPI = 3;
    static constexpr int PADDING_VERTICAL_DEFAULTDPI = 2;

    explicit VScrollBarThumbSkin(QQuickItem *parent = nullptr);

    // 320, 240 or 160 by the density class, with no high-resolution rule.
    static int stepFor(int densityClass);

    int paddingRight() const { return m_paddingRight; }
    int paddingVertical() const { return m_paddingVertical; }
    // The bar's minimum width: 12, 9 or 6.
    int minimumBarWidth() const { return m_minimumBarWidth; }
    // Minimum width − right inset + 2 × vertical inset + foot height.
    int minThumbHeight() const;

    // The capsule drawn for a thumb of the item's size.
    QRectF drawnRect() const;

    // The thumbs' drawing: the chrome colour at alpha 0.5, filled and
    // outlined 1 px, with fully curved ends.
    static void paintCapsule(QPainter *painter, const QRectF &rect);

    void paint(QPainter *painter) override;

private:
    int m_paddingRight;
    int m_paddingVertical;
    int m_minimumBarWidth;
};
