#include "skins/ContactButtonBackground.h"
#include "core/AppContext.h"

#include "core/ColorBrightness.h"
#include "platform/DensityBitmap.h"
#include "platform/StyleManager.h"
#include "utils/DeviceUtil.h"

ContactButtonBackground::ContactButtonBackground(QQuickItem *parent)
    : QQuickItem(parent), m_measures(measuresFor(DeviceUtil::dpi())),
      m_frameSource(frameArt(false, m_measures.frameDpi))
{
}

ContactButtonBackground::Measures ContactButtonBackground::measuresFor(int densityClass)
{
    if (densityClass == 320)
        return {320, 5, 10, 10, 20, 10, 10, 2, QSize(64, 66)};
    if (densityClass == 240)
        return {240, 7, 8, 7, 16, 7, 8, 1, QSize(33, 50)};
    return {160, 2, 5, 5, 10, 5, 5, 1, QSize(66, 33)};
}

QUrl ContactButtonBackground::frameArt(bool down, int dpi)
{
    return DensityBitmap::artUrl(down ? QStringLiteral("push_button_frame_down")
                                      : QStringLiteral("push_button_frame_up"),
                                 dpi);
}

void ContactButtonBackground::setDown(bool down)
{
    if (m_down == down)
        return;
    m_down = down;
    emit downChanged();
    const QUrl frame = frameArt(down, m_measures.frameDpi);
    if (frame != m_frameSource) {
        m_frameSource = frame;
        ++m_frameChanges;
        emit frameChanged();
    }
}

QColor ContactButtonBackground::textShadowColor() const
{
    return QColor::fromRgb(QRgb(
        StyleManager::toRgb(AppContext::instance()->style(QStringLiteral("textShadowColor")))));
}

qreal ContactButtonBackground::textShadowAlpha() const
{
    return StyleManager::toNumber(AppContext::instance()->style(QStringLiteral("textShadowAlpha")));
}

QColor ContactButtonBackground::fillColor() const
{
    return QColor::fromRgb(
        QRgb(StyleManager::toRgb(AppContext::instance()->style(fillColorStyleName))));
}

QColor ContactButtonBackground::topColor() const
{
    QColor top = ColorBrightness::adjust(fillColor(), TOP_BRIGHTNESS);
    top.setAlphaF(float(CHROME_COLOR_ALPHAS[0]));
    return top;
}
