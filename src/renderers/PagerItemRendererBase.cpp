#include "renderers/PagerItemRendererBase.h"

#include "core/RowCollection.h"
#include "utils/ValueUtil.h"
#include "views/Page.h"

PagerItemRendererBase::PagerItemRendererBase(QQuickItem *parent) : ItemRendererBase(parent) { }

QString PagerItemRendererBase::textOf(const QVariant &record, const QString &column)
{
    return ValueUtil::presentText(RowCollection::field(record, column));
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
