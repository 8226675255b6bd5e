#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The vertical scroll thumb: a capsule in the chrome colour, inset from the
// right and the ends, that stops the foot bar's height above the thumb's
// lower end. Steps on the density class alone. The skin of the scroll bar
// draws the capsule (ThumbCapsule) where drawnRect says.
class VScrollBarThumbSkin : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int paddingRight READ paddingRight CONSTANT)
    Q_PROPERTY(int paddingVertical READ paddingVertical CONSTANT)
    Q_PROPERTY(int minimumBarWidth READ minimumBarWidth CONSTANT)
    Q_PROPERTY(int minThumbHeight READ minThumbHeight CONSTANT)
    Q_PROPERTY(QRectF drawnRect READ drawnRect NOTIFY drawnRectChanged)
    Q_PROPERTY(QColor capsuleColor READ capsuleColor CONSTANT)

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

    // The thumbs' colour: the chrome colour at alpha 0.5, for the fill and
    // the 1 px outline of a capsule with fully curved ends.
    static QColor capsuleColor();

signals:
    void drawnRectChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    int m_paddingRight;
    int m_paddingVertical;
    int m_minimumBarWidth;
};
