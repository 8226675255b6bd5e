#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The horizontal scroll thumb: a capsule in the chrome colour, inset from
// the bottom and the ends. Steps on the density class alone. The skin of
// the scroll bar draws the capsule (ThumbCapsule) where drawnRect says.
class HScrollBarThumbSkin : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int paddingBottom READ paddingBottom CONSTANT)
    Q_PROPERTY(int paddingHorizontal READ paddingHorizontal CONSTANT)
    Q_PROPERTY(int minimumBarHeight READ minimumBarHeight CONSTANT)
    Q_PROPERTY(int minThumbWidth READ minThumbWidth CONSTANT)
    Q_PROPERTY(QRectF drawnRect READ drawnRect NOTIFY drawnRectChanged)
    Q_PROPERTY(QColor capsuleColor READ capsuleColor CONSTANT)

public:
    static constexpr int PADDING_BOTTOM_320DPI = 5;
    static constexpr int PADDING_HORIZONTAL_320DPI = 4;
    static constexpr int PADDING_BOTTOM_240DPI = 4;
    static constexpr int PADDING_HORIZONTAL_240DPI = 3;
    static constexpr int PADDING_BOTTOM_DEFAULTDPI = 3;
    static constexpr int PADDING_HORIZONTAL_DEFAULTDPI = 2;

    explicit HScrollBarThumbSkin(QQuickItem *parent = nullptr);

    int paddingBottom() const { return m_paddingBottom; }
    int paddingHorizontal() const { return m_paddingHorizontal; }
    // The bar's minimum height: 12, 9 or 6.
    int minimumBarHeight() const { return m_minimumBarHeight; }
    // Minimum height − bottom inset + 2 × horizontal inset: 15, 11 or 7.
    int minThumbWidth() const
    {
        return m_minimumBarHeight - m_paddingBottom + 2 * m_paddingHorizontal;
    }

    QRectF drawnRect() const;
    // The vertical thumb's colour.
    static QColor capsuleColor();

signals:
    void drawnRectChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    int m_paddingBottom;
    int m_paddingHorizontal;
    int m_minimumBarHeight;
};
