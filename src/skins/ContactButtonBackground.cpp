#include "skins/ContactButtonBackground.h"

#include "Wendrel.h"
#include "platform/ColorBrightness.h"
#include "platform/DensityBitmap.h"
#include "platform/StyleManager.h"
#include "utils/DeviceUtil.h"

#include <QLinearGradient>
#include <QPainter>

ContactButtonBackground::ContactButtonBackground(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_measures(measuresFor(DeviceUtil::dpi()))
    , m_frameSource(frameArt(false, m_measures.frameDpi))
{
    setAntialiasing(true);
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
    update();
}

QColor ContactButtonBackground::textShadowColor() const
{
    return QColor::fromRgb(QRgb(StyleManager::toRgb(Wendrel::instance()->style(QStringLiteral("textShadowColor")))));
}

qreal ContactButtonBackground::textShadowAlpha() const
{
    return StyleManager::toNumber(Wendrel::instance()->style(QStringLiteral("textShadowAlpha")));
}

QColor ContactButtonBackground::fillColor() const
{
    return QColor::fromRgb(QRgb(StyleManager::toRgb(Wendrel::instance()->style(fillColorStyleName))));
}

void ContactButtonBackground::paint(QPainter *painter)
{
    const qreal border = m_measures.borderSize;
    const QRectF rect = QRectF(0, 0, width(), height()).adjusted(border, border, -border, -border);
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const QColor colour = fillColor();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (m_down) {
        painter->setBrush(colour);
    } else {
        QLinearGradient gradient(rect.topLeft(), QPointF(rect.left(), rect.top() + rect.height()));
        QColor top = ColorBrightness::adjust(colour, TOP_BRIGHTNESS);
        top.setAlphaF(float(CHROME_COLOR_ALPHAS[0]));
        QColor middle = colour;
        middle.setAlphaF(float(CHROME_COLOR_ALPHAS[1]));
        gradient.setColorAt(CHROME_COLOR_RATIOS[0] / 255, top);
        gradient.setColorAt(CHROME_COLOR_RATIOS[1] / 255, middle);
        gradient.setColorAt(1, middle);
        painter->setBrush(gradient);
    }
    const qreal radius = m_measures.cornerEllipse / 2.0;
    painter->drawRoundedRect(rect, radius, radius);
}
