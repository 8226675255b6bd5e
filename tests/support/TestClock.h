#pragma once

#include "core/Clock.h"

// Pins the application clock for the life of the object.
class TestClock
{
public:
    explicit TestClock(const QDateTime &now) { Clock::setNow(now); }
    ~TestClock() { Clock::setNow(QDateTime()); }
    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;

    void set(const QDateTime &now) { Clock::setNow(now); }
    void advance(qint64 msecs) { Clock::advance(msecs); }
};
