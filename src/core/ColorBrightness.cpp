/*
 * Shifts colour channels linearly toward white or black; adjustRgb() goes through adjust() and
 * masks off the alpha byte that rgb() adds.
 */
#include "core/ColorBrightness.h"

#include <QtMath>

namespace {

// With share 0.5, channel 100 becomes 177.5, rounded to 178; with -0.5 it becomes 50.
int adjustChannel(int channel, qreal share)
{
    const qreal target = share > 0 ? 255.0 : 0.0;
    return qBound(0, qRound(channel + (target - channel) * qAbs(share)), 255);
}

} // namespace

QColor ColorBrightness::adjust(const QColor &color, qreal percent)
{
    const QColor rgb = color.toRgb();
    const qreal share = qBound(-100.0, percent, 100.0) / 100.0;
    return QColor(adjustChannel(rgb.red(), share), adjustChannel(rgb.green(), share),
                  adjustChannel(rgb.blue(), share), rgb.alpha());
}

quint32 ColorBrightness::adjustRgb(quint32 rgb, qreal percent)
{
    return adjust(QColor(QRgb(rgb & 0xffffff)), percent).rgb() & 0xffffff;
}
