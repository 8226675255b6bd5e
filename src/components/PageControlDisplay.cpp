#include "components/PageControlDisplay.h"

#include "skins/SkinDensity.h"

#include <QPainter>

#include <cmath>

PageControlDisplay::PageControlDisplay(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_measures(measuresFor(SkinDensity::step()))
{
    setAntialiasing(true);
}

PageControlDisplay::Measures PageControlDisplay::measuresFor(int step)
{
    if (step == 320)
        return {24, 8, 14};
    if (step == 240)
        return {18, 6, 11};
    return {12, 4, 7};
}

int PageControlDisplay::dotCountFor(int length, int segmentCount)
{
    if (length <= 0)
        return 0;
    // A segment count below one would divide by zero; one dot per item then.
    const int segment = qMax(1, segmentCount);
    return (length + segment - 1) / segment;
}

void PageControlDisplay::setIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    rebuild();
}

void PageControlDisplay::setLength(int length)
{
    if (m_length == length)
        return;
    m_length = length;
    rebuild();
}

void PageControlDisplay::setSegmentCount(int segmentCount)
{
    if (m_segmentCount == segmentCount)
        return;
    m_segmentCount = segmentCount;
    rebuild();
}

int PageControlDisplay::activeDot() const
{
    return int(m_dots.indexOf(true));
}

QColor PageControlDisplay::dotColor(int i) const
{
    QColor color = QColor::fromRgb(m_dots.value(i) ? ACTIVE_DOT_COLOR : DOT_COLOR);
    color.setAlphaF(m_dots.value(i) ? 1.0f : float(DOT_ALPHA));
    return color;
}

QList<QRectF> PageControlDisplay::dotRects() const
{
    QList<QRectF> rects;
    const int count = int(m_dots.size());
    if (count == 0)
        return rects;
    const qreal size = m_measures.dotSize;
    const qreal total = count * size + (count - 1) * m_measures.gap;
    qreal x = (width() - total) / 2;
    const qreal y = height() - m_measures.bottomDistance - size;
    for (int i = 0; i < count; ++i) {
        rects.append(QRectF(x, y, size, size));
        x += size + m_measures.gap;
    }
    return rects;
}

void PageControlDisplay::rebuild()
{
    m_dots.clear();
    const int count = dotCountFor(m_length, m_segmentCount);
    const int active = int(std::floor(double(m_index) / qMax(1, m_segmentCount)));
    for (int i = 0; i < count; ++i)
        m_dots.append(i == active);
    ++m_rebuilds;
    emit dotsChanged();
    update();
}

void PageControlDisplay::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const QList<QRectF> rects = dotRects();
    for (int i = 0; i < rects.size(); ++i) {
        painter->setBrush(dotColor(i));
        painter->drawEllipse(rects.at(i));
    }
}
