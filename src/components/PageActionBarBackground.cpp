#include "components/PageActionBarBackground.h"

#include "platform/ColorBrightness.h"
#include "utils/LayoutUtil.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

QColor rgb(uint value, qreal alpha = 1)
{
    QColor color = QColor::fromRgb(QRgb(value & 0xffffff));
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

PageActionBarBackground::PageActionBarBackground(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PageActionBarBackground::setBaseColor(uint value)
{
    value &= 0xffffff;
    if (m_baseColor == value)
        return;
    m_baseColor = value;
    update();
    emit baseColorChanged();
}

void PageActionBarBackground::setBaseColorLight(uint value)
{
    value &= 0xffffff;
    if (m_baseColorLight == value)
        return;
    m_baseColorLight = value;
    update();
    emit baseColorLightChanged();
}

void PageActionBarBackground::setBaseColorDark(uint value)
{
    value &= 0xffffff;
    if (m_baseColorDark == value)
        return;
    m_baseColorDark = value;
    update();
    emit baseColorDarkChanged();
}

PageActionBarBackground::Colors PageActionBarBackground::colorsFor(uint baseColor)
{
    if (baseColor == 0)
        return {LayoutUtil::chromeColor(), LayoutUtil::chromeColorLight(), LayoutUtil::chromeColorDark()};
    return {baseColor, ColorBrightness::adjustRgb(baseColor, 20), ColorBrightness::adjustRgb(baseColor, -10)};
}

void PageActionBarBackground::componentComplete()
{
    const bool sized = widthValid() || heightValid();
    QQuickPaintedItem::componentComplete();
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
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemParentHasChanged && m_followsContainer)
        m_container.follow(this);
}

// A body shaded from the light colour to the base, a dark foot that grounds
// the bar, and a top highlight that fades out toward both ends.
void PageActionBarBackground::paint(QPainter *painter)
{
    const qreal w = width();
    const qreal h = height();
    if (w <= 0 || h <= 0)
        return;
    const qreal line = qMax<qreal>(1, qRound(h / 43.0));

    QLinearGradient body(0, 0, 0, h);
    body.setColorAt(0, rgb(m_baseColorLight));
    body.setColorAt(0.55, rgb(m_baseColor));
    body.setColorAt(1, rgb(m_baseColorDark));
    painter->fillRect(QRectF(0, 0, w, h), body);

    painter->fillRect(QRectF(0, h - line, w, line), rgb(m_baseColorDark));

    QLinearGradient highlight(0, 0, w, 0);
    highlight.setColorAt(0, rgb(m_baseColorLight, 0.35));
    highlight.setColorAt(0.5, rgb(m_baseColorLight, 1));
    highlight.setColorAt(1, rgb(m_baseColorLight, 0.35));
    painter->setPen(QPen(QBrush(highlight), line));
    painter->drawLine(QPointF(0, line / 2), QPointF(w, line / 2));
}
