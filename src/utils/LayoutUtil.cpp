#include "utils/LayoutUtil.h"

#include "core/AppContext.h"
#include "core/ColorBrightness.h"
#include "core/DeviceFacts.h"
#include "utils/DeviceUtil.h"

#include <QColor>
#include <memory>

namespace {

std::unique_ptr<LayoutUtil> &slot()
{
    static std::unique_ptr<LayoutUtil> instance;
    return instance;
}

// border, busyH, busyW, buttonH, buttonW, footContentH, footH, gridContentH,
// gapH, gapV, padH, padV, gutter, iconH, iconW, radius
constexpr LayoutUtil::Metrics rows[] = {
    {1, 20, 20, 29, 44, 44, 49, 29, 6, 0, 6, 7, 260, 24, 24, 4}, // 160
    {2, 30, 30, 44, 66, 66, 74, 44, 9, 0, 9, 11, 390, 36, 36, 6}, // 240
    {2, 40, 40, 58, 88, 88, 98, 58, 11, 0, 11, 14, 520, 48, 48, 8},
};

} // namespace

const LayoutUtil::Metrics &LayoutUtil::metricsFor(int densityClass, bool highRes)
{
    const int density = highRes ? 320 : densityClass;
    if (density == 160)
        return rows[0];
    if (density == 240)
        return rows[1];
    return rows[2];
}

LayoutUtil::LayoutUtil()
    : m_metrics(metricsFor(DeviceFacts::densityClass(), DeviceUtil::isHighRes()))
{
    const QColor chrome =
        AppContext::instance()->style(QStringLiteral("chromeColor")).value<QColor>();
    m_chromeColor = chrome.rgb() & 0xffffff;
    m_chromeColorLighter = ColorBrightness::adjustRgb(m_chromeColor, 30);
    m_chromeColorLight = ColorBrightness::adjustRgb(m_chromeColor, 20);
    m_chromeColorDark = ColorBrightness::adjustRgb(m_chromeColor, -30);
}

LayoutUtil *LayoutUtil::instance()
{
    if (!slot())
        slot().reset(new LayoutUtil);
    return slot().get();
}

void LayoutUtil::resetForTests()
{
    slot().reset();
}

const LayoutUtil::Metrics &LayoutUtil::metrics()
{
    return instance()->m_metrics;
}

int LayoutUtil::dpi()
{
    return DeviceFacts::densityClass();
}

quint32 LayoutUtil::chromeColor()
{
    return instance()->m_chromeColor;
}

quint32 LayoutUtil::chromeColorLighter()
{
    return instance()->m_chromeColorLighter;
}

quint32 LayoutUtil::chromeColorLight()
{
    return instance()->m_chromeColorLight;
}

quint32 LayoutUtil::chromeColorDark()
{
    return instance()->m_chromeColorDark;
}

QString LayoutUtil::colorAsString(quint32 rgb)
{
    return QStringLiteral("%1").arg(rgb & 0xffffff, 6, 16, QLatin1Char('0'));
}

QString LayoutUtil::chromeColorAsString()
{
    return colorAsString(chromeColor());
}

QString LayoutUtil::chromeColorLighterAsString()
{
    return colorAsString(chromeColorLighter());
}

QString LayoutUtil::chromeColorLightAsString()
{
    return colorAsString(chromeColorLight());
}

QString LayoutUtil::chromeColorDarkAsString()
{
    return colorAsString(chromeColorDark());
}
