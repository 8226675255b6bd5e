#include "skins/VScrollBarThumbSkin.h"

#include "utils/DeviceUtil.h"
#include "utils/LayoutUtil.h"

VScrollBarThumbSkin::VScrollBarThumbSkin(QQuickItem *parent) : QQuickItem(parent)
{
    const int step = stepFor(DeviceUtil::dpi());
    m_paddingRight = step == 320   ? PADDING_RIGHT_320DPI
                     : step == 240 ? PADDING_RIGHT_240DPI
                                   : PADDING_RIGHT_DEFAULTDPI;
    m_paddingVertical = step == 320   ? PADDING_VERTICAL_320DPI
                        : step == 240 ? PADDING_VERTICAL_240DPI
                                      : PADDING_VERTICAL_DEFAULTDPI;
    m_minimumBarWidth = step == 320 ? 12 : step == 240 ? 9 : 6;
}

int VScrollBarThumbSkin::stepFor(int densityClass)
{
    if (densityClass == 320)
        return 320;
    if (densityClass == 240)
        return 240;
    return 160;
}

int VScrollBarThumbSkin::minThumbHeight() const
{
    return m_minimumBarWidth - m_paddingRight + 2 * m_paddingVertical
           + LayoutUtil::footContentHeight();
}

QRectF VScrollBarThumbSkin::drawnRect() const
{
    const qreal d = width() - m_paddingRight;
    return QRectF(0.5, m_paddingVertical + 0.5, d,
                  height() - 2 * m_paddingVertical - LayoutUtil::footContentHeight());
}

QColor VScrollBarThumbSkin::capsuleColor()
{
    QColor colour = QColor::fromRgb(QRgb(LayoutUtil::chromeColor()));
    colour.setAlphaF(0.5f);
    return colour;
}

void VScrollBarThumbSkin::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    emit drawnRectChanged();
}
