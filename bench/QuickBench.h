#pragma once

// What the benchmarks and their bare programs share without the reader: the
// process's memory, waiting on the event loop, and whether a view's cells in
// sight show their pictures. Qt Quick only, so a bare program that includes
// it links nothing of ours.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace bench {

// A field of /proc/self/status in KiB: "VmHWM" (the peak resident set) or
// "VmRSS" (the resident set now).
inline long memoryKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Runs the event loop until done() holds; false when it still does not
// after timeoutMs. Pictures decoded on other threads arrive as events, so
// the loop sleeps until the next one (or a short tick) between checks.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.start(2);
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Whether every cell of a list or grid view that is in sight shows its
// picture: each item of className under such a cell has the status ready
// (QQuickImage's Image.Ready, 1; CachedImage's Ready, 2). False while no
// cell is in sight.
inline bool picturesShown(QQuickItem *view, const char *className, int ready)
{
    auto *content = view ? view->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return false;
    const qreal top = view->property("contentY").toReal();
    const qreal bottom = top + view->height();
    int shown = 0;
    std::function<bool(QQuickItem *)> allReady = [&](QQuickItem *item) {
        if (item->inherits(className)) {
            if (item->property("status").toInt() != ready)
                return false;
            ++shown;
        }
        for (QQuickItem *child : item->childItems()) {
            if (!allReady(child))
                return false;
        }
        return true;
    };
    for (QQuickItem *cell : content->childItems()) {
        if (!cell->isVisible() || cell->y() >= bottom || cell->y() + cell->height() <= top)
            continue;
        if (!allReady(cell))
            return false;
    }
    return shown > 0;
}

// Scrolls a list or grid view from its top to its end, half a screen a
// step, drawing each step once the cells in sight show their pictures (as
// picturesShown() tells them); cells scrolled away go as the event loop
// would let them. False when a step's pictures do not come.
inline bool scrollThrough(QQuickItem *view, const char *className, int ready)
{
    QQuickWindow *window = view->window();
    const qreal first = view->property("originY").toReal() - view->property("topMargin").toReal();
    const qreal last = view->property("originY").toReal() + view->property("contentHeight").toReal()
                       + view->property("bottomMargin").toReal() - view->height();
    for (qreal y = first;; y = std::min(last, y + view->height() / 2)) {
        view->setProperty("contentY", y);
        if (!waitUntil([&] { return picturesShown(view, className, ready); }))
            return false;
        window->grabWindow();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (y >= last)
            return true;
    }
}

// "NAME value" on one line, for the parent of a child run to read.
inline void tell(const char *name, double value)
{
    std::printf("%s %.3f\n", name, value);
    std::fflush(stdout);
}

} // namespace bench
