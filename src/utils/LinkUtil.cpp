#include "utils/LinkUtil.h"

QString LinkUtil::component(const QString &value, const QByteArray &keep)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, keep));
}

bool LinkUtil::isWebAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool LinkUtil::hasContent(const QString &text)
{
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            return true;
    }
    return false;
}

QString LinkUtil::dialledNumber(const QString &number)
{
    QString dialled;
    dialled.reserve(number.size());
    for (const QChar c : number) {
        if (c != u'(' && c != u')' && c != u'-' && c != u' ')
            dialled.append(c);
    }
    return dialled;
}

QUrl LinkUtil::mailtoUrl(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (!hasContent(trimmed))
        return {};
    // "@" separates the parts of the address and adds nothing else.
    return QUrl(QStringLiteral("mailto:") + component(trimmed, "@"), QUrl::StrictMode);
}

QUrl LinkUtil::telUrl(const QString &number)
{
    const QString dialled = dialledNumber(number);
    if (!hasContent(dialled))
        return {};
    // A leading "+" marks an international number and must stay as it is.
    return QUrl(QStringLiteral("tel:") + component(dialled, "+"), QUrl::StrictMode);
}

QUrl LinkUtil::mapSearchUrl(const QString &host, const QString &text)
{
    QString query = text;
    query.replace(u'\n', QStringLiteral("  "));
    if (host.isEmpty() || !hasContent(query))
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setAuthority(host);
    url.setPath(QStringLiteral("/maps"));
    url.setQuery(QStringLiteral("q=") + component(query), QUrl::StrictMode);
    return url;
}

QString LinkUtil::videoWatchUrl(const QString &mobileHost, const QString &id)
{
    const QString video = component(id.trimmed());
    if (video.isEmpty())
        return QString();
    return QStringLiteral("https://") + mobileHost + QStringLiteral("/#/watch?v=") + video;
}

QString LinkUtil::videoPlayerUrl(const QString &webHost, const QString &id)
{
    const QString video = component(id.trimmed());
    if (video.isEmpty())
        return QString();
    return QStringLiteral("http://") + webHost + QStringLiteral("/v/") + video
           + QStringLiteral("&autoplay=1");
}
