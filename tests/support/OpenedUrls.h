#pragma once

#include "platform/UrlOpener.h"

#include <QList>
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
