#include "platform/NextFrame.h"

#include <QQuickItem>
#include <QQuickWindow>

void NextFrame::after(QQuickItem *item, QObject *context, const std::function<void()> &call)
{
    QQuickWindow *window = item ? item->window() : nullptr;
    if (!window) {
        call();
        return;
    }
    // The frame is swapped on the render thread; the call runs on context's.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, context, call,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    // A window that has drawn already draws once more.
    window->update();
}
