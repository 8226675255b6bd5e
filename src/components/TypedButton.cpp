#include "components/TypedButton.h"

#include "events/TypedButtonEvent.h"

namespace {

QString noneIfEmpty(const QString &text)
{
    return text.isEmpty() ? QString() : text;
}

} // namespace

TypedButton::TypedButton(QQuickItem *parent) : SkinnableComponent(parent)
{
    setSkinClass(QStringLiteral("TypedButtonSkin"));
    m_lastEnabled = enabled();
}

void TypedButton::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    invalidateSkinState();
    emit busyChanged();
}

void TypedButton::setScheme(const QString &scheme)
{
    const QString value = noneIfEmpty(scheme);
    if (m_scheme == value && m_scheme.isNull() == value.isNull())
        return;
    m_scheme = value;
    invalidateSkinState();
    emit schemeChanged();
}

void TypedButton::setType(const QString &type)
{
    const QString value = noneIfEmpty(type);
    if (m_type == value && m_type.isNull() == value.isNull())
        return;
    m_type = value;
    invalidateSkinState();
    emit typeChanged();
    noteEnabled();
}

bool TypedButton::enabled() const
{
    return !m_type.isNull() && isEnabled();
}

QString TypedButton::getCurrentSkinState() const
{
    if (m_busy)
        return QStringLiteral("busy");
    if (!enabled())
        return QStringLiteral("disabled");
    return m_pointer.state();
}

QString TypedButton::tapEventType() const
{
    if (m_busy)
        return TypedButtonEvent::BUSY_CANCEL;
    if (m_type == TYPE_BACK)
        return TypedButtonEvent::BACK;
    if (m_type == TYPE_MENU)
        return TypedButtonEvent::MENU;
    if (m_type == TYPE_OVERFLOW)
        return TypedButtonEvent::OVERFLOW;
    if (m_type == TYPE_REFRESH)
        return TypedButtonEvent::REFRESH;
    if (m_type == TYPE_SHARE)
        return TypedButtonEvent::SHARE;
    return QString();
}

void TypedButton::tap()
{
    if (!enabled())
        return;
    const QString type = tapEventType();
    if (!type.isNull()) {
        TypedButtonEvent e(type);
        e.dispatch(this);
    }
    emit clicked();
}

bool TypedButton::event(QEvent *e)
{
    if (const TypedButtonEvent *typed = TypedButtonEvent::from(e);
        typed && typed->target() == this) {
        emit typedEvent(typed->typeName());
        return true;
    }
    return SkinnableComponent::event(e);
}

void TypedButton::pointerChange(bool captured, bool inside)
{
    setPointer(m_pointer.changed(captured, inside, enabled()));
}

void TypedButton::hoverChange(bool hovered)
{
    setPointer(m_pointer.hoveredAs(hovered));
}

void TypedButton::itemChange(ItemChange change, const ItemChangeData &value)
{
    SkinnableComponent::itemChange(change, value);
    if (change == ItemEnabledHasChanged) {
        if (!isEnabled())
            setPointer(PushPointer());
        noteEnabled();
    }
}

void TypedButton::setPointer(const PushPointer &pointer)
{
    const PushPointer was = m_pointer;
    m_pointer = pointer;
    invalidateSkinState();
    if (was.pressed != pointer.pressed)
        emit pressedChanged();
    if (was.hovered != pointer.hovered)
        emit hoveredChanged();
}

void TypedButton::noteEnabled()
{
    const bool now = enabled();
    if (now == m_lastEnabled)
        return;
    m_lastEnabled = now;
    invalidateSkinState();
    emit typedEnabledChanged();
}

// The skin is this class's own, whatever was asked for before completion.
void TypedButton::componentComplete()
{
    setSkinClass(QStringLiteral("TypedButtonSkin"));
    SkinnableComponent::componentComplete();
}
