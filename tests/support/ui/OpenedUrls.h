#pragma once

#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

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

// Catches whatever reaches QDesktopServices::openUrl for the schemes given,
// from any part of the process: the browser engine hands addresses to it
// itself, past UrlOpener, and from there the system would run xdg-open.
class DesktopUrls : public QObject
{
    Q_OBJECT

public:
    explicit DesktopUrls(const QStringList &schemes) : m_schemes(schemes)
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "take");
    }
    ~DesktopUrls() override
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> urls;

public slots:
    void take(const QUrl &url) { urls << url; }

private:
    QStringList m_schemes;
};
