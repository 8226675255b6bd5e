#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// Opens an address with the operating system (browser, e-mail, telephone,
// maps, video player). Everything in the reader goes through here, so a test
// can put a recorder in place of the system, and one rule holds for every
// caller: only a web address (http or https with a host) leaves, and an
// e-mail or telephone address only when the reader composed it itself.
// Anything else (file:, smb:, an app's own scheme, ...) is refused and logged.
class UrlOpener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Handler = std::function<bool(const QUrl &)>;

    static UrlOpener *instance();
    static UrlOpener *create(QQmlEngine *, QJSEngine *);

    // Hands a web address to the handler in place (QDesktopServices::openUrl
    // unless replaced); answers whether it was opened. An empty or invalid
    // address opens nothing; any other kind is refused.
    Q_INVOKABLE bool openUrl(const QUrl &url);
    static bool open(const QUrl &url) { return instance()->openUrl(url); }
    // The same for an address the reader composed itself from a value
    // (LinkUtil::mailtoUrl, LinkUtil::telUrl, the e-mail share): mailto: and
    // tel: as well as web addresses.
    static bool openComposed(const QUrl &url);

    // Replaces the system; an empty handler brings the system back.
    static void setHandler(Handler handler);

signals:
    void opened(const QUrl &url);
    void refused(const QUrl &url);

private:
    // Content (a record, a page, a link) may hand over web addresses only.
    enum class Origin { Content, Composed };

    explicit UrlOpener(QObject *parent = nullptr);

    static bool mayOpen(const QUrl &url, Origin origin);
    bool openFrom(const QUrl &url, Origin origin);

    Handler m_handler;
};
