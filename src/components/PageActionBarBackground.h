#pragma once

#include "components/ContainerSize.h"

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The background of the action bar and of the drawer's title bar: three
// rectangles in a base colour and its light and dark forms, filling its
// container unless it is given a size. The colours are worked out once, when
// the background completes: a base colour of 0 (unset) takes the chrome
// colours. PageActionBarBackground.qml draws it.
class PageActionBarBackground : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PageActionBarBackgroundBase)
    Q_PROPERTY(uint baseColor READ baseColor WRITE setBaseColor NOTIFY baseColorChanged)
    Q_PROPERTY(uint baseColorLight READ baseColorLight WRITE setBaseColorLight NOTIFY
                   baseColorLightChanged)
    Q_PROPERTY(
        uint baseColorDark READ baseColorDark WRITE setBaseColorDark NOTIFY baseColorDarkChanged)
    // The three as colours, for the drawing.
    Q_PROPERTY(QColor color READ color NOTIFY baseColorChanged)
    Q_PROPERTY(QColor colorLight READ colorLight NOTIFY baseColorLightChanged)
    Q_PROPERTY(QColor colorDark READ colorDark NOTIFY baseColorDarkChanged)

public:
    explicit PageActionBarBackground(QQuickItem *parent = nullptr);

    // 24-bit colours 0xRRGGBB.
    uint baseColor() const { return m_baseColor; }
    void setBaseColor(uint rgb);
    uint baseColorLight() const { return m_baseColorLight; }
    void setBaseColorLight(uint rgb);
    uint baseColorDark() const { return m_baseColorDark; }
    void setBaseColorDark(uint rgb);
    QColor color() const { return QColor::fromRgb(QRgb(m_baseColor)); }
    QColor colorLight() const { return QColor::fromRgb(QRgb(m_baseColorLight)); }
    QColor colorDark() const { return QColor::fromRgb(QRgb(m_baseColorDark)); }

    // The three colours for a base colour: light raised by 20 per cent, dark
    // lowered by 10; for 0 the chrome colour with its light and dark forms.
    struct Colors
    {
        uint base;
        uint light;
        uint dark;
    };
    static Colors colorsFor(uint baseColor);

signals:
    void baseColorChanged();
    void baseColorLightChanged();
    void baseColorDarkChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    uint m_baseColor = 0;
    uint m_baseColorLight = 0;
    uint m_baseColorDark = 0;
    ContainerSize m_container{ContainerSize::WidthAndHeight};
    bool m_followsContainer = false;
};
