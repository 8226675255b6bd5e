#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// Opens an address with the operating system (browser, e-mail, telephone,
// maps, video player). Everything in the reader goes through here, so a test
// can put a recorder in place of the system.
class UrlOpener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Handler = std::function<bool(const QUrl &)>;

    static UrlOpener *instance();
    static UrlOpener *create(QQmlEngine *, QJSEngine *);

    // Hands url to the handler in place (QDesktopServices::openUrl unless
    // replaced); answers whether it was opened. An empty or invalid address
    // opens nothing.
    Q_INVOKABLE bool openUrl(const QUrl &url);
    static bool open(const QUrl &url) { return instance()->openUrl(url); }

    // Replaces the system; an empty handler brings the system back.
    static void setHandler(Handler handler);

signals:
    void opened(const QUrl &url);

private:
    explicit UrlOpener(QObject *parent = nullptr);

    Handler m_handler;
};
