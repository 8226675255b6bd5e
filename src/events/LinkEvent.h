#pragma once

#include "platform/BubblingEvent.h"

#include <QString>

// The rich-text link event: sent when an "event:" link is tapped, with the
// link's address (without "event:") as its text. It bubbles up from the
// text to the screen that holds it.
class LinkEvent : public BubblingEvent
{
public:
    static inline const QString LINK = QStringLiteral("link");

    explicit LinkEvent(const QString &text, bool bubbles = true, bool cancelable = false);

    static QEvent::Type eventType();
    // e as a link event, or nullptr.
    static const LinkEvent *from(const QEvent *e);

    QString text() const { return m_text; }

    LinkEvent *clone() const override { return new LinkEvent(*this); }

protected:
    LinkEvent(const LinkEvent &other) = default;

private:
    QString m_text;
};
