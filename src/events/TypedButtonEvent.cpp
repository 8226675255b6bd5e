#include "events/TypedButtonEvent.h"

TypedButtonEvent::TypedButtonEvent(const QString &type, bool bubbles, bool cancelable)
    : BubblingEvent(type, bubbles, cancelable, eventType())
{
}

QEvent::Type TypedButtonEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

const TypedButtonEvent *TypedButtonEvent::from(const QEvent *e)
{
    if (!e || e->type() != eventType())
        return nullptr;
    return static_cast<const TypedButtonEvent *>(e);
}
