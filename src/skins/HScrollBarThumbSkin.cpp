#include "skins/HScrollBarThumbSkin.h"

#include "skins/VScrollBarThumbSkin.h"
#include "utils/DeviceUtil.h"
#include "utils/LayoutUtil.h"

HScrollBarThumbSkin::HScrollBarThumbSkin(QQuickItem *parent) : QQuickItem(parent)
{
    const int step = VScrollBarThumbSkin::stepFor(DeviceUtil::dpi());
    m_paddingBottom = step == 320   ? PADDING_BOTTOM_320DPI
                      : step == 240 ? PADDING_BOTTOM_240DPI
                                    : PADDING_BOTTOM_DEFAULTDPI;
    m_paddingHorizontal = step == 320   ? PADDING_HORIZONTAL_320DPI
                          : step == 240 ? PADDING_HORIZONTAL_240DPI
                                        : PADDING_HORIZONTAL_DEFAULTDPI;
    m_minimumBarHeight = step == 320 ? 12 : step == 240 ? 9 : 6;
}

QRectF HScrollBarThumbSkin::drawnRect() const
{
    const qreal d = height() - m_paddingBottom;
    return QRectF(m_paddingHorizontal + 0.5, 0.5, width() - 2 * m_paddingHorizontal, d);
}

QColor HScrollBarThumbSkin::capsuleColor()
{
    return VScrollBarThumbSkin::capsuleColor();
}

void HScrollBarThumbSkin::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    emit drawnRectChanged();
}
