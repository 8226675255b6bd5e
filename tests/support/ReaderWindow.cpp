#include "ReaderWindow.h"

#include "QmlWarnings.h"
#include "platform/Fonts.h"
#include "platform/QmlModule.h"

#include <QQuickItem>
#include <QQuickWindow>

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
}

// The engine goes before the storage it wrote to.
ReaderWindow::~ReaderWindow() = default;

QQuickItem *ReaderWindow::shell() const
{
    return m_window ? m_window->findChild<QQuickItem *>(QStringLiteral("shell")) : nullptr;
}
