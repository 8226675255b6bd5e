#pragma once

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <memory>
#include <vector>

// An offscreen window for the platform tests: QML snippets are made in it,
// with file names resolving against tests/platform/qml/.
class QuickFixture
{
public:
    QuickFixture()
    {
        view.resize(480, 800);
        view.show();
    }

    ~QuickFixture()
    {
        made.clear();
        view.engine()->collectGarbage();
    }

    static QUrl qmlUrl(const QString &file = QString())
    {
        return QUrl::fromLocalFile(QStringLiteral(WENDREL_SOURCE_DIR "/tests/platform/qml/") + file);
    }

    QQmlEngine *engine() { return view.engine(); }

    // Makes the snippet, puts it into the window and keeps it.
    template<typename T = QQuickItem>
    T *make(const QByteArray &qml)
    {
        QQmlComponent component(view.engine());
        component.setData(qml, qmlUrl(QStringLiteral("snippet.qml")));
        QObject *object = component.create();
        if (!object) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        made.emplace_back(object);
        if (auto *item = qobject_cast<QQuickItem *>(object))
            item->setParentItem(view.contentItem());
        return qobject_cast<T *>(object);
    }

    QQuickView view;
    std::vector<std::unique_ptr<QObject>> made;
};
