#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

#include "FixtureServer.h"

class NativeWebViewBase;

// The small web pages of tests/fixtures/web on a fixture server, with the
// answers the web tests shape themselves (a page that fails, a slow page, a
// redirect to a packaged file), and ways to see what the engine did.
class WebPages
{
public:
    static inline const QString LINKS = QStringLiteral("/web/links.html");
    static inline const QString TWO = QStringLiteral("/web/two.html");
    static inline const QString RED = QStringLiteral("/web/red.html");
    static inline const QString ARTICLE = QStringLiteral("/web/article.html");
    // Sets its title to "reached" or "refused" by whether a packaged picture loads.
    // Links to schemes the engine does not know (each a way out to another program).
    static inline const QString SCHEMES = QStringLiteral("/web/schemes.html");
    static inline const QString PACKAGED_IMAGE = QStringLiteral("/web/packaged-image.html");
    // The connection closes before any answer.
    static inline const QString FAILS = QStringLiteral("/web/fails.html");
    // Answers only when the server releases its held answers.
    static inline const QString SLOW = QStringLiteral("/web/slow.html");
    static inline const QString TO_PACKAGED = QStringLiteral("/web/to-packaged");

    // The links page's links, top to bottom, each LINK_HEIGHT high.
    enum Link { TwoLink, FileLink, DataLink, PackagedLink, ScriptLink };
    // The schemes page's links, top to bottom, as high as those of the links page.
    enum SchemeLink { SmbLink, MailtoLink, TelLink, CustomSchemeLink };
    static constexpr int LINK_HEIGHT = 80;

    // Loads the folder's routes and adds the shaped ones; false when the
    // folder cannot be read.
    static bool install(FixtureServer &server);
    static QString address(const FixtureServer &server, const QString &path);

    // Where to click a link of the links page shown by view, in window
    // coordinates.
    static QPoint linkPoint(QQuickItem *view, Link link);
    static QPoint linkPoint(QQuickItem *view, SchemeLink link);

    // Runs script in the page the live view shows and answers its result as
    // text once the engine has answered; a null text when it does not.
    static QString evaluate(QQuickItem *liveView, const QString &script);
    // The engine's live view inside a web view.
    static QQuickItem *liveView(NativeWebViewBase *view);
    // The engine's own view inside the live view, once it has loaded something.
    static QQuickItem *engineView(NativeWebViewBase *view);
};

// The engine's own load notices in a web view. They also tell of the
// navigations the view stopped, which the view itself keeps quiet about.
class EngineLoads
{
public:
    explicit EngineLoads(NativeWebViewBase *view);

    // Runs the event loop until the engine has ended a navigation to url
    // (stopped, failed or loaded); false when it does not.
    bool waitForEnd(const QUrl &url);

private:
    std::unique_ptr<QSignalSpy> m_spy;
};

// Where a script's answer lands.
class WebScriptResult : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void take(const QVariant &value);

    QString text;
    bool done = false;
};

// The four events of a web view, in the order they came, each as
// "complete", "error", "locationChanging <address>" or
// "locationChange <address>".
class WebEventLog : public QObject
{
    Q_OBJECT

public:
    explicit WebEventLog(NativeWebViewBase *view);

    QStringList events;
    // Runs the event loop until an event starting with prefix has come
    // (count of them in all); false when it does not.
    bool waitFor(const QString &prefix, int count = 1);
    int count(const QString &prefix) const;
    void clear() { events.clear(); }
};
