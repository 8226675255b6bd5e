#include "components/PageControlDisplay.h"

#include "skins/SkinDensity.h"

#include <cmath>

PageControlDisplay::PageControlDisplay(QQuickItem *parent)
    : QQuickItem(parent), m_measures(measuresFor(SkinDensity::step()))
{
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
    return dotColorFor(m_dots.value(i));
}

QColor PageControlDisplay::dotColorFor(bool active)
{
    QColor color = QColor::fromRgb(active ? ACTIVE_DOT_COLOR : DOT_COLOR);
    color.setAlphaF(active ? 1.0f : float(DOT_ALPHA));
    return color;
}

qreal PageControlDisplay::firstDotX() const
{
    const int count = int(m_dots.size());
    return (width() - (count * m_measures.dotSize + qMax(0, count - 1) * m_measures.gap)) / 2;
}

QList<QRectF> PageControlDisplay::dotRects() const
{
    QList<QRectF> rects;
    const int count = int(m_dots.size());
    if (count == 0)
        return rects;
    const qreal size = m_measures.dotSize;
    qreal x = firstDotX();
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
    emit layoutChanged();
}

void PageControlDisplay::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    emit layoutChanged();
}
