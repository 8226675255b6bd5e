#include "navigators/MenuNavigator.h"

#include "components/MenuTitleBar.h"

#include <QMetaObject>

MenuNavigator::MenuNavigator(QQuickItem *parent) : ViewNavigator(parent)
{
    setSkinClass(QStringLiteral("MenuNavigatorSkin"));
}

QList<SkinnableComponent::SkinPart> MenuNavigator::skinParts() const
{
    return ViewNavigator::skinParts() << SkinPart{QStringLiteral("menuTitleBar"), true};
}

void MenuNavigator::setMenuTitleBar(MenuTitleBar *bar)
{
    if (m_menuTitleBar == bar)
        return;
    m_menuTitleBar = bar;
    emit menuTitleBarChanged();
}

void MenuNavigator::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void MenuNavigator::setSubtitle(const QString &subtitle)
{
    if (m_subtitle == subtitle)
        return;
    m_subtitle = subtitle;
    emit subtitleChanged();
}

void MenuNavigator::componentComplete()
{
    ViewNavigator::componentComplete();
    m_listening = true;
    QMetaObject::invokeMethod(this, &MenuNavigator::creationCompleteHandler, Qt::QueuedConnection);
}

void MenuNavigator::itemChange(ItemChange change, const ItemChangeData &value)
{
    ViewNavigator::itemChange(change, value);
    // Leaving the stage ends both subscriptions.
    if (change == ItemSceneChange && !value.window)
        m_listening = false;
}

void MenuNavigator::creationCompleteHandler()
{
    if (!m_listening || m_creationComplete)
        return;
    m_creationComplete = true;
    if (m_menuTitleBar) {
        if (!m_title.isEmpty())
            m_menuTitleBar->setTitle(m_title);
        if (!m_subtitle.isEmpty())
            m_menuTitleBar->setSubtitle(m_subtitle);
    }
    emit creationCompleted();
}
