#pragma once

#include "TestDevice.h"
#include "platform/BubblingEvent.h"
#include "platform/Fonts.h"
#include "platform/UrlOpener.h"

#include <QEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <memory>
#include <functional>
#include <vector>

// An offscreen window for the chrome's components and skins. QML snippets
// get "import QtQuick; import Wendrel" put in front of them.
class ChromeFixture
{
public:
    explicit ChromeFixture(const QSize &size = QSize(480, 800))
    {
        Fonts::registerAll();
        // Qt 6.4 does not look in the resource root for modules by itself.
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.resize(size);
        view.show();
    }

    ~ChromeFixture()
    {
        made.clear();
        view.engine()->collectGarbage();
    }

    template<typename T = QQuickItem>
    T *make(const QByteArray &body)
    {
        QQmlComponent component(view.engine());
        component.setData("import QtQuick\nimport Wendrel\n" + body, QUrl(QStringLiteral("qrc:/chrome-test/snippet.qml")));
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

    // Lets the window polish and draw once.
    bool settle()
    {
        view.requestUpdate();
        return QTest::qWaitForWindowExposed(&view) && (QCoreApplication::processEvents(), true);
    }

    // The named object inside root (by objectName).
    template<typename T = QQuickItem>
    static T *find(QObject *root, const QString &name)
    {
        if (root->objectName() == name)
            return qobject_cast<T *>(root);
        return root->findChild<T *>(name);
    }

    static QVariant read(QObject *object, const char *name)
    {
        return QQmlProperty::read(object, QString::fromLatin1(name));
    }

    // A point in window coordinates at the centre of item.
    static QPoint centreOf(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    void tap(QQuickItem *item) { QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(item)); }

    QQuickView view;
    std::vector<std::unique_ptr<QObject>> made;
};

// Records every bubbling event that reaches it; accepts them when told to.
class EventCatcher : public QQuickItem
{
public:
    explicit EventCatcher(QQuickItem *parent = nullptr) : QQuickItem(parent) {}

    struct Caught
    {
        QEvent::Type qtType;
        QString typeName;
        QQuickItem *target;
        bool bubbles;
        bool cancelable;
    };
    QList<Caught> caught;
    std::function<void(const QEvent *)> inspect;
    bool accepting = false;

    QStringList names() const
    {
        QStringList out;
        for (const Caught &c : caught)
            out << c.typeName;
        return out;
    }

protected:
    bool event(QEvent *e) override
    {
        if (BubblingEvent::isBubbling(e)) {
            auto *b = static_cast<BubblingEvent *>(e);
            caught << Caught{e->type(), b->typeName(), b->target(), b->bubbles(), b->cancelable()};
            if (inspect)
                inspect(e);
            if (accepting)
                e->accept();
            return true;
        }
        return QQuickItem::event(e);
    }
};

// Puts a recorder in place of the operating system's URL opening.
class OpenedUrls
{
public:
    OpenedUrls()
    {
        UrlOpener::setHandler([this](const QUrl &url) {
            urls << url;
            return true;
        });
    }
    ~OpenedUrls() { UrlOpener::setHandler({}); }
    OpenedUrls(const OpenedUrls &) = delete;
    OpenedUrls &operator=(const OpenedUrls &) = delete;

    QList<QUrl> urls;
};
