#include "events/LinkEvent.h"

LinkEvent::LinkEvent(const QString &text, bool bubbles, bool cancelable)
    : BubblingEvent(LINK, bubbles, cancelable, eventType()), m_text(text)
{
}

QEvent::Type LinkEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

const LinkEvent *LinkEvent::from(const QEvent *e)
{
    if (!e || e->type() != eventType())
        return nullptr;
    return static_cast<const LinkEvent *>(e);
}
