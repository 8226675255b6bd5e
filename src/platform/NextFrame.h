#pragma once

#include <functional>

class QObject;
class QQuickItem;

// Work that can wait until the window has drawn: at start-up, what the
// first frame does not show is made once that frame is out.
class NextFrame
{
public:
    // Runs call once the window that shows item has drawn its next frame,
    // unless context is gone by then; at once when item is in no window.
    static void after(QQuickItem *item, QObject *context, const std::function<void()> &call);
};
