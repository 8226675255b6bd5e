#include "renderers/ItemRendererBase.h"

#include <QJSValue>

ItemRendererBase::ItemRendererBase(QQuickItem *parent) : QQuickItem(parent) { }

void ItemRendererBase::setRecord(const QVariant &record)
{
    const QVariant previous = m_record;
    m_record = record.metaType() == QMetaType::fromType<QJSValue>()
                   ? record.value<QJSValue>().toVariant()
                   : record;
    emit recordChanged();
    recordSet(previous);
}

void ItemRendererBase::setItemIndex(int index)
{
    if (m_itemIndex == index)
        return;
    m_itemIndex = index;
    emit itemIndexChanged();
    itemIndexSet();
}

void ItemRendererBase::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    emit selectedChanged();
    selectionSet();
}

void ItemRendererBase::setOwner(QQuickItem *owner)
{
    if (m_owner == owner)
        return;
    m_owner = owner;
    emit ownerChanged();
    ownerSet();
}
