#pragma once

#include <QByteArray>
#include <QPoint>
#include <QQuickItem>
#include <QQuickView>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <memory>
#include <vector>

class QQmlEngine;

// An offscreen window whose engine reaches every type of the Wendrel module.
// QML snippets are made in it and kept until the fixture goes.
class QuickFixture
{
public:
    // snippetUrl is the file name the snippets are made under: relative
    // addresses inside them resolve against it.
    explicit QuickFixture(const QSize &size = QSize(480, 800), const QUrl &snippetUrl = QUrl());
    ~QuickFixture();
    QuickFixture(const QuickFixture &) = delete;
    QuickFixture &operator=(const QuickFixture &) = delete;

    QQmlEngine *engine() { return view.engine(); }

    // Makes the QML text, puts an item into the window and keeps the object.
    // nullptr when it cannot be made; the reason is logged and kept in error().
    QObject *create(const QByteArray &qml);
    template<typename T = QQuickItem>
    T *make(const QByteArray &qml)
    {
        return qobject_cast<T *>(create(qml));
    }
    QString error() const { return m_error; }

    // Lets the window polish and draw once.
    bool settle();
    // A click at the centre of item.
    void tap(QQuickItem *item);

    // The named object inside root (by objectName), root itself included.
    template<typename T = QQuickItem>
    static T *find(QObject *root, const QString &name)
    {
        if (!root)
            return nullptr;
        if (root->objectName() == name)
            return qobject_cast<T *>(root);
        return root->findChild<T *>(name);
    }
    // A property by its QML name, dotted groups included ("border.color").
    static QVariant read(QObject *object, const char *name);
    // A point in window coordinates at the centre of item.
    static QPoint centreOf(QQuickItem *item);

    QQuickView view;
    std::vector<std::unique_ptr<QObject>> made;

private:
    QUrl m_snippetUrl;
    QString m_error;
};
