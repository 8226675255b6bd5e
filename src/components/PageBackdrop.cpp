#include "components/PageBackdrop.h"

#include "components/PageBgIcon.h"
#include "utils/DeviceUtil.h"

#include <QQmlProperty>

PageBackdrop::PageBackdrop(QQuickItem *parent)
    : SkinnableComponent(parent), m_bgIcon(new PageBgIcon(this))
{
    setSkinClass(QStringLiteral("PageBackdropSkin"));
}

QList<SkinnableComponent::SkinPart> PageBackdrop::skinParts() const
{
    return SkinnableComponent::skinParts() << SkinPart{QStringLiteral("iconImage"), true};
}

QString PageBackdrop::getCurrentSkinState() const
{
    if (!isEnabled())
        return QStringLiteral("disabled");
    if (m_empty)
        return QStringLiteral("empty");
    if (m_loading)
        return QStringLiteral("loading");
    return QStringLiteral("normal");
}

void PageBackdrop::setIconImage(QQuickItem *image)
{
    if (m_iconImage == image)
        return;
    m_iconImage = image;
    showIcon();
    emit iconImageChanged();
}

void PageBackdrop::setEmpty(bool empty)
{
    if (m_empty == empty)
        return;
    m_empty = empty;
    invalidateSkinState();
    emit emptyChanged();
}

void PageBackdrop::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    invalidateSkinState();
    emit loadingChanged();
}

void PageBackdrop::setIcon(const QString &icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    m_bgIcon->setIcon(icon);
    showIcon();
    emit iconChanged();
}

QUrl PageBackdrop::iconSource() const
{
    return m_bgIcon->source();
}

int PageBackdrop::loadingBarHeight()
{
    if (DeviceUtil::isHighRes())
        return 16;
    switch (DeviceUtil::dpi()) {
    case 160:
        return 8;
    case 240:
        return 12;
    default:
        return 16;
    }
}

void PageBackdrop::reset()
{
    setEmpty(false);
    setLoading(false);
    invalidateSkinState();
}

void PageBackdrop::itemChange(ItemChange change, const ItemChangeData &value)
{
    SkinnableComponent::itemChange(change, value);
    // The component's own flag also decides whether it is shown at all.
    if (change == ItemEnabledHasChanged)
        setVisible(isEnabled());
}

void PageBackdrop::showIcon()
{
    if (m_iconImage)
        QQmlProperty::write(m_iconImage, QStringLiteral("source"), iconSource());
}
