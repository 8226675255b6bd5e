#include "components/PostSlider.h"

PostSlider::PostSlider(QQuickItem *parent) : SkinnableComponent(parent)
{
    setSkinClass(QStringLiteral("PostSliderSkin"));
}

void PostSlider::setListData(RowCollection *rows)
{
    if (m_listData == rows)
        return;
    m_listData = rows;
    emit listDataChanged();
}

void PostSlider::setSelectedIndex(int index)
{
    if (index < -1)
        index = -1;
    if (m_selectedIndex == index)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

QVariant PostSlider::selectedItem() const
{
    if (!m_listData || m_selectedIndex < 0 || m_selectedIndex >= m_listData->count())
        return QVariant();
    return m_listData->get(m_selectedIndex);
}

void PostSlider::tapItem(int index)
{
    if (!m_listData || index < 0 || index >= m_listData->count())
        return;
    const int old = m_selectedIndex;
    if (old == index)
        return;
    setSelectedIndex(index);
    emit change(old, index);
}

void PostSlider::setScroller(QQuickItem *item)
{
    if (m_scroller == item)
        return;
    m_scroller = item;
    emit partsChanged();
}

void PostSlider::setDataGroup(QQuickItem *item)
{
    if (m_dataGroup == item)
        return;
    m_dataGroup = item;
    emit partsChanged();
}

void PostSlider::setDropIndicator(QQuickItem *item)
{
    if (m_dropIndicator == item)
        return;
    m_dropIndicator = item;
    emit partsChanged();
}

QList<SkinnableComponent::SkinPart> PostSlider::skinParts() const
{
    QList<SkinPart> parts = SkinnableComponent::skinParts();
    parts.append({QStringLiteral("scroller"), false});
    parts.append({QStringLiteral("dataGroup"), false});
    parts.append({QStringLiteral("dropIndicator"), false});
    return parts;
}
