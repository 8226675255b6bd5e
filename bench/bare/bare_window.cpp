// The bare side of the start-up benchmark: a Qt Quick window of the reader's
// size with one line of text, in a program of its own that links Qt Quick
// alone. At its first frame it prints "ready" and its peak resident memory
// (KiB) and ends.

#include "../QuickBench.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(QByteArrayLiteral(
        "import QtQuick\n"
        "Window { width: 480; height: 800; visible: true; color: \"#10161d\"\n"
        "  Text { anchors.centerIn: parent; text: \"Home\"; color: \"white\" } }\n"));
    auto *window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
        std::printf("ready %ld\n", bench::memoryKiB("VmHWM"));
        std::fflush(stdout);
        std::_Exit(0); // what comes after the first frame is not measured
    });
    return app.exec();
}
