#pragma once

#include "platform/BubblingEvent.h"

#include <QString>

// The event a tap on a typed button sends. It carries nothing but its type
// and travels up the item tree from the button; it cannot be cancelled.
// Its Qt event type is its own, so receivers can tell it from other
// bubbling events by type() as well as by dynamic_cast.
class TypedButtonEvent : public BubblingEvent
{
public:
    static inline const QString BACK = QStringLiteral("back");
    // A tap on a busy button means Back: the same text, not a type of its own.
    static inline const QString BUSY_CANCEL = QStringLiteral("back");
    static inline const QString MENU = QStringLiteral("menu");
    static inline const QString OVERFLOW = QStringLiteral("overflow");
    static inline const QString REFRESH = QStringLiteral("refresh");
    static inline const QString SHARE = QStringLiteral("share");

    explicit TypedButtonEvent(const QString &type, bool bubbles = true, bool cancelable = false);

    static QEvent::Type eventType();
    // e as a typed-button event, or nullptr.
    static const TypedButtonEvent *from(const QEvent *e);

    TypedButtonEvent *clone() const override { return new TypedButtonEvent(*this); }

protected:
    TypedButtonEvent(const TypedButtonEvent &other) = default;
};
