#pragma once

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QString>
#include <memory>

// An offscreen window holding one QML snippet of the Wendrel module, for the
// navigator and screen tests. The module's types are found in the resources.
class QuickShell
{
public:
    // Makes the snippet (an Item body) in a window of the given size; error()
    // tells why when root() is null.
    explicit QuickShell(const QByteArray &body, const QSize &size = QSize(480, 800))
    {
        m_view = std::make_unique<QQuickView>();
        m_view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_view->resize(size);
        QQmlComponent component(m_view->engine());
        component.setData("import QtQuick\nimport Wendrel\nItem { width: " + QByteArray::number(size.width())
                              + "; height: " + QByteArray::number(size.height()) + "\n" + body + "\n}",
                          QUrl());
        m_root.reset(component.create());
        m_error = component.errorString();
        if (auto *item = qobject_cast<QQuickItem *>(m_root.get()))
            item->setParentItem(m_view->contentItem());
        m_view->show();
    }

    ~QuickShell()
    {
        m_root.reset();
        m_view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QObject *root() const { return m_root.get(); }
    QString error() const { return m_error; }

    template<typename T>
    T *find(const QString &objectName) const
    {
        return m_root ? m_root->findChild<T *>(objectName) : nullptr;
    }

private:
    std::unique_ptr<QQuickView> m_view;
    std::unique_ptr<QObject> m_root;
    QString m_error;
};
