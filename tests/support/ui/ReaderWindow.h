#pragma once

#include "TestStorage.h"

#include <QQmlApplicationEngine>
#include <memory>

class QQuickItem;
class QQuickWindow;

// The whole reader as the application starts it: Main.qml in an offscreen
// window over fresh storage, with the drawer's animation off so that its
// states show at once, made once its first frame is drawn and what start-up
// leaves for after it has run. window() is null when Main.qml could not be
// made.
class ReaderWindow
{
public:
    ReaderWindow();
    ~ReaderWindow();
    ReaderWindow(const ReaderWindow &) = delete;
    ReaderWindow &operator=(const ReaderWindow &) = delete;

    QQuickWindow *window() const { return m_window; }
    // The item that draws the application's states.
    QQuickItem *shell() const;

private:
    TestStorage m_storage;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};
