/*
 * Answers the time from one shared QDateTime while that is valid, otherwise from the system clock.
 */
#include "core/Clock.h"

QDateTime &Clock::pinned()
{
    static QDateTime value;
    return value;
}

QDateTime Clock::now()
{
    return pinned().isValid() ? pinned() : QDateTime::currentDateTime();
}

void Clock::setNow(const QDateTime &now)
{
    pinned() = now;
}

void Clock::advance(qint64 msecs)
{
    if (pinned().isValid())
        pinned() = pinned().addMSecs(msecs);
}

bool Clock::isPinned()
{
    return pinned().isValid();
}
