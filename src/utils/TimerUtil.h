#pragma once

#include <QHash>
#include <QString>

// Named stopwatches in milliseconds of run time (the application clock).
// While switched off every operation does nothing.
class TimerUtil
{
public:
    struct Entry
    {
        qint64 start = 0;
        qint64 stop = 0;
        qint64 elapsed = 0;
        bool running = false;
    };

    explicit TimerUtil(bool enabled = true) : m_enabled(enabled) { }

    bool isEnabled() const { return m_enabled; }

    void start(const QString &name);
    // Stops a running stretch and answers its length; 0 for an unknown name.
    qint64 stop(const QString &name);
    void kill(const QString &name);
    const QHash<QString, Entry> &timer() const { return m_entries; }

private:
    bool m_enabled;
    QHash<QString, Entry> m_entries;
};
