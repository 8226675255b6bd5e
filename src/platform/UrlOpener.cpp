#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QQmlEngine>

UrlOpener::UrlOpener(QObject *parent) : QObject(parent) { }

UrlOpener *UrlOpener::instance()
{
    static UrlOpener *opener = new UrlOpener;
    return opener;
}

UrlOpener *UrlOpener::create(QQmlEngine *, QJSEngine *)
{
    UrlOpener *opener = instance();
    QQmlEngine::setObjectOwnership(opener, QQmlEngine::CppOwnership);
    return opener;
}

bool UrlOpener::openUrl(const QUrl &url)
{
    if (url.isEmpty() || !url.isValid())
        return false;
    const bool done = m_handler ? m_handler(url) : QDesktopServices::openUrl(url);
    if (done)
        emit opened(url);
    return done;
}

void UrlOpener::setHandler(Handler handler)
{
    instance()->m_handler = std::move(handler);
}
