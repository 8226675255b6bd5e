#include "skins/VScrollBarThumbSkin.h"

#include "utils/DeviceUtil.h"
#include "utils/LayoutUtil.h"

#include <QPainter>

VScrollBarThumbSkin::VScrollBarThumbSkin(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    const int step = stepFor(DeviceUtil::dpi());
    m_paddingRight = step == 320 ? PADDING_RIGHT_320DPI
                   : step == 240 ? PADDING_RIGHT_240DPI : PADDING_RIGHT_DEFAULTDPI;
    m_paddingVertical = step == 320 ? PADDING_VERTICAL_320DPI
                      : step == 240 ? PADDING_VERTICAL_240DPI : PADDING_VERTICAL_DEFAULTDPI;
    m_minimumBarWidth = step == 320 ? 12 : step == 240 ? 9 : 6;
    setAntialiasing(true);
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
    return m_minimumBarWidth - m_paddingRight + 2 * m_paddingVertical + LayoutUtil::footContentHeight();
}

QRectF VScrollBarThumbSkin::drawnRect() const
{
    const qreal d = width() - m_paddingRight;
    return QRectF(0.5, m_paddingVertical + 0.5, d,
                  height() - 2 * m_paddingVertical - LayoutUtil::footContentHeight());
}

void VScrollBarThumbSkin::paintCapsule(QPainter *painter, const QRectF &rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    QColor colour = QColor::fromRgb(QRgb(LayoutUtil::chromeColor()));
    colour.setAlphaF(0.5f);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(colour, 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter->setBrush(colour);
    const qreal radius = qMin(rect.width(), rect.height()) / 2;
    painter->drawRoundedRect(rect, radius, radius);
}

void VScrollBarThumbSkin::paint(QPainter *painter)
{
    paintCapsule(painter, drawnRect());
}
