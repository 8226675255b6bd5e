#include "platform/UrlOpener.h"

#include "utils/LinkUtil.h"
#include "utils/Logging.h"

#include <QDebug>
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
    return openFrom(url, Origin::Content);
}

bool UrlOpener::openComposed(const QUrl &url)
{
    return instance()->openFrom(url, Origin::Composed);
}

bool UrlOpener::mayOpen(const QUrl &url, Origin origin)
{
    if (LinkUtil::isWebAddress(url))
        return true;
    if (origin != Origin::Composed || !url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("mailto") || scheme == QLatin1String("tel");
}

bool UrlOpener::openFrom(const QUrl &url, Origin origin)
{
    if (url.isEmpty() || !url.isValid())
        return false;
    if (!mayOpen(url, origin)) {
        // The system would hand any scheme to whatever program claims it.
        qCWarning(lcPlatform).noquote()
            << QStringLiteral("Refused to open %1 with the system").arg(url.toDisplayString());
        emit refused(url);
        return false;
    }
    const bool done = m_handler ? m_handler(url) : QDesktopServices::openUrl(url);
    if (done)
        emit opened(url);
    return done;
}

void UrlOpener::setHandler(Handler handler)
{
    instance()->m_handler = std::move(handler);
}
