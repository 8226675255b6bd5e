#include "ReaderWindow.h"

#include "QmlWarnings.h"
#include "platform/Fonts.h"
#include "platform/QmlModule.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

ReaderWindow::ReaderWindow() : m_engine(std::make_unique<QQmlApplicationEngine>())
{
    QmlWarnings::install();
    Fonts::registerAll();
    QmlModule::addImportPath(m_engine.get());
    m_engine->load(QmlModule::fileUrl(QStringLiteral("Main.qml")));
    if (!m_engine->rootObjects().isEmpty())
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    if (QQuickItem *item = shell())
        item->setProperty("animate", false);
    // As the application goes on: the first frame, then what start-up left
    // for after it (the drawer's first screen, the share sheet's skin).
    if (m_window) {
        QSignalSpy frames(m_window, &QQuickWindow::frameSwapped);
        frames.wait(10000);
        QCoreApplication::processEvents();
    }
}

// The engine goes before the storage it wrote to.
ReaderWindow::~ReaderWindow() = default;

QQuickItem *ReaderWindow::shell() const
{
    return m_window ? m_window->findChild<QQuickItem *>(QStringLiteral("shell")) : nullptr;
}
