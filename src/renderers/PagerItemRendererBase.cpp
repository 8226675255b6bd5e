#include "renderers/PagerItemRendererBase.h"

#include "platform/RowCollection.h"
#include "utils/ValueUtil.h"
#include "views/Page.h"

#include <QJSValue>

PagerItemRendererBase::PagerItemRendererBase(QQuickItem *parent) : QQuickItem(parent) { }

QString PagerItemRendererBase::textOf(const QVariant &record, const QString &column)
{
    return ValueUtil::presentText(RowCollection::field(record, column));
}

void PagerItemRendererBase::setRecord(const QVariant &record)
{
    m_record = record.metaType() == QMetaType::fromType<QJSValue>()
                   ? record.value<QJSValue>().toVariant()
                   : record;
    emit recordChanged();
    recordSet();
}

void PagerItemRendererBase::setItemIndex(int index)
{
    if (m_itemIndex == index)
        return;
    m_itemIndex = index;
    emit itemIndexChanged();
}

void PagerItemRendererBase::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    emit selectedChanged();
    selectionSet();
}

Page *PagerItemRendererBase::hostPage() const
{
    return m_hostPage;
}

void PagerItemRendererBase::setHostPage(Page *page)
{
    if (m_hostPage == page)
        return;
    m_hostPage = page;
    emit hostPageChanged();
    hostSet();
}

bool PagerItemRendererBase::storeDisplay(QString &stored, const QString &value)
{
    if (value.isEmpty() ? stored.isEmpty() : value == stored)
        return false;
    stored = value.isEmpty() ? QString() : value;
    return true;
}
