#pragma once

#include <QString>

// The pointer over a push button as the handlers of its skin report it:
// "down" while a press holds it with the pointer inside, "over" while the
// pointer hovers or a press holds it, else "up".
struct PushPointer
{
    bool captured = false;
    bool pressed = false;
    bool hovered = false;

    // A press holds the button (captured) with the pointer inside or not.
    // The release also tells where the pointer is: no hover notice arrives
    // while a press holds it.
    void change(bool nowCaptured, bool inside)
    {
        if (captured && !nowCaptured)
            hovered = inside;
        captured = nowCaptured;
        pressed = nowCaptured && inside;
    }
    // The pointer after a report of the handlers; a button that cannot act
    // is held by no press.
    PushPointer changed(bool nowCaptured, bool inside, bool canAct) const
    {
        PushPointer next = *this;
        next.change(nowCaptured && canAct, inside);
        return next;
    }
    PushPointer hoveredAs(bool nowHovered) const
    {
        PushPointer next = *this;
        next.hovered = nowHovered;
        return next;
    }

    QString state() const
    {
        if (pressed)
            return QStringLiteral("down");
        if (captured || hovered)
            return QStringLiteral("over");
        return QStringLiteral("up");
    }
};
