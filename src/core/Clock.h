#pragma once

#include <QDateTime>

// The one source of "now". Ages, relative dates and feature windows read it,
// so tests can pin time instead of sleeping.
class Clock
{
public:
    static QDateTime now();

    // Pins now() to a fixed instant; an invalid date returns to the system clock.
    static void setNow(const QDateTime &now);
    // Moves a pinned clock on; does nothing on the system clock.
    static void advance(qint64 msecs);
    static bool isPinned();

private:
    static QDateTime &pinned();
};
