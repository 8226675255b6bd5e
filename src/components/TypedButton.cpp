#include "components/TypedButton.h"

#include "events/TypedButtonEvent.h"

#include <QMouseEvent>

namespace {

QString noneIfEmpty(const QString &text)
{
    return text.isEmpty() ? QString() : text;
}

} // namespace

TypedButton::TypedButton(QQuickItem *parent)
    : SkinnableComponent(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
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
    if (m_pressed)
        return QStringLiteral("down");
    if (m_captured || m_hovered)
        return QStringLiteral("over");
    return QStringLiteral("up");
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
    if (const TypedButtonEvent *typed = TypedButtonEvent::from(e); typed && typed->target() == this) {
        emit typedEvent(typed->typeName());
        return true;
    }
    return SkinnableComponent::event(e);
}

void TypedButton::mousePressEvent(QMouseEvent *e)
{
    if (!enabled()) {
        e->ignore();
        return;
    }
    e->accept();
    setKeepMouseGrab(true);
    m_captured = true;
    setPressed(true);
    invalidateSkinState();
}

void TypedButton::mouseMoveEvent(QMouseEvent *e)
{
    if (!m_captured) {
        e->ignore();
        return;
    }
    setPressed(contains(e->position()));
}

void TypedButton::mouseReleaseEvent(QMouseEvent *e)
{
    if (!m_captured) {
        e->ignore();
        return;
    }
    const bool inside = contains(e->position());
    m_captured = false;
    setKeepMouseGrab(false);
    setPressed(false);
    // No hover notice arrives while captured, so the release tells where the pointer is.
    setHovered(inside);
    invalidateSkinState();
    if (inside)
        tap();
}

void TypedButton::mouseUngrabEvent()
{
    m_captured = false;
    setPressed(false);
    invalidateSkinState();
}

void TypedButton::hoverEnterEvent(QHoverEvent *e)
{
    setHovered(true);
    e->ignore();
}

void TypedButton::hoverLeaveEvent(QHoverEvent *e)
{
    setHovered(false);
    e->ignore();
}

void TypedButton::itemChange(ItemChange change, const ItemChangeData &value)
{
    SkinnableComponent::itemChange(change, value);
    if (change == ItemEnabledHasChanged) {
        if (!isEnabled()) {
            m_captured = false;
            setPressed(false);
            setHovered(false);
        }
        noteEnabled();
    }
}

void TypedButton::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    invalidateSkinState();
    emit pressedChanged();
}

void TypedButton::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    invalidateSkinState();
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
