#include "components/MenuButton.h"

MenuButton::MenuButton(QQuickItem *parent) : SkinnableComponent(parent)
{
    setSkinClass(QStringLiteral("MenuButtonSkin"));
}

void MenuButton::setData(Node *node)
{
    if (m_data == node)
        return;
    m_data = node;
    emit dataChanged();
}

void MenuButton::setPointer(bool pressed, bool hovered)
{
    if (!isEnabled())
        pressed = hovered = false;
    if (m_pressed == pressed && m_hovered == hovered)
        return;
    m_pressed = pressed;
    m_hovered = hovered;
    emit pointerChanged();
    invalidateSkinState();
}

void MenuButton::click()
{
    if (isEnabled())
        emit clicked();
}

QString MenuButton::getCurrentSkinState() const
{
    if (!isEnabled())
        return QStringLiteral("disabled");
    if (m_pressed)
        return QStringLiteral("down");
    if (m_hovered)
        return QStringLiteral("over");
    return QStringLiteral("up");
}

// The skin is this class's own, whatever was asked for before completion.
void MenuButton::componentComplete()
{
    setSkinClass(QStringLiteral("MenuButtonSkin"));
    SkinnableComponent::componentComplete();
}

void MenuButton::itemChange(ItemChange change, const ItemChangeData &value)
{
    SkinnableComponent::itemChange(change, value);
    if (change == ItemEnabledHasChanged && !isEnabled())
        setPointer(false, false);
}
