#include "renderers/MenuListItemRendererBase.h"

#include "utils/LayoutUtil.h"

MenuListItemRendererBase::MenuListItemRendererBase(QQuickItem *parent) : MenuRowRendererBase(parent)
{
    connect(this, &MenuRowRendererBase::selectedChanged, this,
            &MenuListItemRendererBase::followSelection);
}

void MenuListItemRendererBase::applyRecord(const QVariantMap &)
{
    m_bgFillColorSelected = QColor(QRgb(LayoutUtil::chromeColorLighter()));
    if (m_titleWidth == 0)
        m_titleWidth = LayoutUtil::gutterWidth();
}

void MenuListItemRendererBase::componentComplete()
{
    MenuRowRendererBase::componentComplete();
    followSelection();
}

void MenuListItemRendererBase::followSelection()
{
    if (isComponentComplete())
        setState(selected() ? QStringLiteral("selected") : QStringLiteral("normal"));
}
