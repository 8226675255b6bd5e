#include "utils/TimerUtil.h"

#include "core/Clock.h"

void TimerUtil::start(const QString &name)
{
    if (!m_enabled)
        return;
    Entry entry;
    entry.start = Clock::now().toMSecsSinceEpoch();
    entry.running = true;
    m_entries.insert(name, entry);
}

qint64 TimerUtil::stop(const QString &name)
{
    if (!m_enabled)
        return 0;
    const auto it = m_entries.find(name);
    if (it == m_entries.end())
        return 0;
    if (it->running) {
        it->stop = Clock::now().toMSecsSinceEpoch();
        it->elapsed = it->stop - it->start;
        it->running = false;
    }
    return it->elapsed;
}

void TimerUtil::kill(const QString &name)
{
    if (m_enabled)
        m_entries.remove(name);
}
