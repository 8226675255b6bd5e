#include "components/PageActionBar.h"

#include "components/TypedButton.h"
#include "utils/LayoutUtil.h"

namespace {

bool sameText(const QString &a, const QString &b)
{
    // None and the empty text are different values.
    return a == b && a.isNull() == b.isNull();
}

} // namespace

PageActionBar::PageActionBar(QQuickItem *parent) : SkinnableComponent(parent)
{
    setSkinClass(QStringLiteral("PageActionBarSkin"));
}

void PageActionBar::setTitle(const QString &title)
{
    if (sameText(m_title, title))
        return;
    m_title = title;
    showText(m_titleLabel, m_title);
    emit titleChanged();
    invalidateSkinState();
}

void PageActionBar::setSubtitle(const QString &subtitle)
{
    if (sameText(m_subtitle, subtitle))
        return;
    m_subtitle = subtitle;
    showText(m_subtitleLabel, m_subtitle);
    emit subtitleChanged();
    invalidateSkinState();
}

void PageActionBar::setTitleLabel(QQuickItem *label)
{
    if (m_titleLabel == label)
        return;
    m_titleLabel = label;
    emit partsChanged();
}

void PageActionBar::setSubtitleLabel(QQuickItem *label)
{
    if (m_subtitleLabel == label)
        return;
    m_subtitleLabel = label;
    emit partsChanged();
}

void PageActionBar::setNavButton(TypedButton *button)
{
    if (m_navButton == button)
        return;
    m_navButton = button;
    emit partsChanged();
}

void PageActionBar::setActionButton(TypedButton *button)
{
    if (m_actionButton == button)
        return;
    m_actionButton = button;
    emit partsChanged();
}

void PageActionBar::reset()
{
    if (!m_actionButton)
        return;
    m_actionButton->setBusy(false);
    m_actionButton->setEnabled(false);
    m_actionButton->setType(QString());
}

int PageActionBar::barHeight()
{
    return LayoutUtil::gridPaddingVertical() + LayoutUtil::gridContentHeight()
           + LayoutUtil::gridPaddingVertical();
}

int PageActionBar::buttonSlotWidth()
{
    return LayoutUtil::gridPaddingHorizontal() + LayoutUtil::buttonWidth()
           + LayoutUtil::gridPaddingHorizontal();
}

QList<SkinnableComponent::SkinPart> PageActionBar::skinParts() const
{
    return SkinnableComponent::skinParts() << SkinPart{QStringLiteral("titleLabel"), true}
                                           << SkinPart{QStringLiteral("subtitleLabel"), true}
                                           << SkinPart{QStringLiteral("navButton"), true}
                                           << SkinPart{QStringLiteral("actionButton"), true};
}

QString PageActionBar::getCurrentSkinState() const
{
    if (!isEnabled())
        return QStringLiteral("disabled");
    if (!m_subtitle.isEmpty())
        return QStringLiteral("subtitle");
    return QStringLiteral("normal");
}

void PageActionBar::componentComplete()
{
    m_followsContainer = !widthValid();
    // The skin is the bar's own, whatever was asked for before completion.
    setSkinClass(QStringLiteral("PageActionBarSkin"));
    SkinnableComponent::componentComplete();
    followContainerWidth();
}

void PageActionBar::itemChange(ItemChange change, const ItemChangeData &value)
{
    SkinnableComponent::itemChange(change, value);
    if (change == ItemParentHasChanged && isComponentComplete())
        followContainerWidth();
}

void PageActionBar::partAdded(const QString &name, QObject *instance)
{
    SkinnableComponent::partAdded(name, instance);
    if (name == QLatin1String("navButton"))
        m_navButton->setType(TypedButton::TYPE_MENU);
    else if (name == QLatin1String("titleLabel"))
        showText(m_titleLabel, m_title);
    else if (name == QLatin1String("subtitleLabel"))
        showText(m_subtitleLabel, m_subtitle);
}

void PageActionBar::showText(QQuickItem *label, const QString &text)
{
    if (label)
        label->setProperty("text", text);
}

void PageActionBar::followContainerWidth()
{
    if (m_followsContainer)
        m_containerWidth.follow(this);
}
