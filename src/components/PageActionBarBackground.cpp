#include "components/PageActionBarBackground.h"

#include "core/ColorBrightness.h"
#include "utils/LayoutUtil.h"

PageActionBarBackground::PageActionBarBackground(QQuickItem *parent) : QQuickItem(parent) { }

void PageActionBarBackground::setBaseColor(uint value)
{
    value &= 0xffffff;
    if (m_baseColor == value)
        return;
    m_baseColor = value;
    emit baseColorChanged();
}

void PageActionBarBackground::setBaseColorLight(uint value)
{
    value &= 0xffffff;
    if (m_baseColorLight == value)
        return;
    m_baseColorLight = value;
    emit baseColorLightChanged();
}

void PageActionBarBackground::setBaseColorDark(uint value)
{
    value &= 0xffffff;
    if (m_baseColorDark == value)
        return;
    m_baseColorDark = value;
    emit baseColorDarkChanged();
}

PageActionBarBackground::Colors PageActionBarBackground::colorsFor(uint baseColor)
{
    if (baseColor == 0)
        return {LayoutUtil::chromeColor(), LayoutUtil::chromeColorLight(),
                LayoutUtil::chromeColorDark()};
    return {baseColor, ColorBrightness::adjustRgb(baseColor, 20),
            ColorBrightness::adjustRgb(baseColor, -10)};
}

void PageActionBarBackground::componentComplete()
{
    const bool sized = widthValid() || heightValid();
    QQuickItem::componentComplete();
    const Colors colors = colorsFor(m_baseColor);
    setBaseColor(colors.base);
    setBaseColorLight(colors.light);
    setBaseColorDark(colors.dark);
    m_followsContainer = !sized;
    if (m_followsContainer)
        m_container.follow(this);
}

void PageActionBarBackground::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged && m_followsContainer)
        m_container.follow(this);
}
