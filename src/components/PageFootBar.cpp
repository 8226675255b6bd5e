#include "components/PageFootBar.h"

#include "components/BookmarkButton.h"
#include "components/PageActionBar.h"
#include "components/TypedButton.h"
#include "skins/SkinDensity.h"
#include "utils/LayoutUtil.h"

PageFootBar::PageFootBar(QQuickItem *parent) : SkinnableComponent(parent)
{
    setSkinClass(QStringLiteral("PageFootBarSkin"));
    setHeight(LayoutUtil::footHeight());
}

void PageFootBar::setNavButton(TypedButton *button)
{
    if (m_navButton == button)
        return;
    m_navButton = button;
    emit partsChanged();
}

void PageFootBar::setBookmarkButton(BookmarkButton *button)
{
    if (m_bookmarkButton == button)
        return;
    m_bookmarkButton = button;
    emit partsChanged();
}

void PageFootBar::setActionButton(TypedButton *button)
{
    if (m_actionButton == button)
        return;
    m_actionButton = button;
    emit partsChanged();
}

void PageFootBar::setMode(const QString &mode)
{
    if (m_mode == mode && m_mode.isNull() == mode.isNull())
        return;
    m_mode = mode;
    emit modeChanged();
}

int PageFootBar::paddingTop()
{
    switch (SkinDensity::step()) {
    case 320:
        return 10;
    case 240:
        return 8;
    default:
        return 5;
    }
}

int PageFootBar::radiusSize()
{
    return LayoutUtil::radiusSize();
}

int PageFootBar::buttonSlotWidth()
{
    return PageActionBar::buttonSlotWidth();
}

int PageFootBar::buttonSlotHeight()
{
    return LayoutUtil::gridPaddingVertical() + LayoutUtil::buttonHeight()
           + LayoutUtil::gridPaddingVertical();
}

QList<SkinnableComponent::SkinPart> PageFootBar::skinParts() const
{
    return SkinnableComponent::skinParts() << SkinPart{QStringLiteral("navButton"), false}
                                           << SkinPart{QStringLiteral("bookmarkButton"), false}
                                           << SkinPart{QStringLiteral("actionButton"), false};
}

void PageFootBar::componentComplete()
{
    // The bar's own skin, place and size, over anything asked for before.
    setSkinClass(QStringLiteral("PageFootBarSkin"));
    setHeight(LayoutUtil::footHeight());
    setVisible(isEnabled());
    SkinnableComponent::componentComplete();
    followContainer();
}

void PageFootBar::itemChange(ItemChange change, const ItemChangeData &value)
{
    SkinnableComponent::itemChange(change, value);
    if (change == ItemEnabledHasChanged)
        setVisible(isEnabled());
    else if (change == ItemParentHasChanged && isComponentComplete())
        followContainer();
}

void PageFootBar::partAdded(const QString &name, QObject *instance)
{
    SkinnableComponent::partAdded(name, instance);
    if (name == QLatin1String("actionButton") && m_actionButton) {
        m_actionButton->setScheme(TypedButton::SCHEME_WHITE);
    } else if (name == QLatin1String("navButton") && m_navButton) {
        // The scheme first, so the arrow takes its dark art.
        m_navButton->setScheme(TypedButton::SCHEME_WHITE);
        m_navButton->setType(TypedButton::TYPE_BACK);
    }
}

void PageFootBar::skinAttached()
{
    SkinnableComponent::skinAttached();
    applyMode();
}

void PageFootBar::applyMode()
{
    if (m_mode == MODE_RENDERER) {
        if (m_actionButton)
            m_actionButton->setEnabled(false);
        if (m_navButton)
            m_navButton->setEnabled(false);
    } else if (m_mode == MODE_RENDERER_LIST) {
        if (m_bookmarkButton)
            m_bookmarkButton->setEnabled(false);
        for (const char *name : {"borderTopRect", "contentBgRect", "shadowsGroup"}) {
            if (auto *item =
                    skin() ? skin()->findChild<QQuickItem *>(QLatin1String(name)) : nullptr)
                item->setVisible(false);
        }
    }
}

void PageFootBar::followContainer()
{
    QObject::disconnect(m_containerHeight);
    m_containerWidth.follow(this);
    QQuickItem *container = parentItem();
    if (!container)
        return;
    auto toBottom = [this, container] { setY(container->height() - height()); };
    m_containerHeight = connect(container, &QQuickItem::heightChanged, this, toBottom);
    toBottom();
}
