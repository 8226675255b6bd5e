#include "com/services/ServiceRequest.h"

#include "com/services/JsonAnswer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>

#include <memory>

namespace {

// Qt reports an HTTP error status as a reply error too; those replies are
// completed answers. Anything else (refused, reset, cut short, too many
// redirects) is an I/O failure.
bool isAnswer(const QNetworkReply *reply)
{
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    const QNetworkReply::NetworkError error = reply->error();
    return error == QNetworkReply::NoError
        || (error >= QNetworkReply::ContentAccessDenied
            && error <= QNetworkReply::UnknownContentError)
        || error == QNetworkReply::ProtocolInvalidOperationError
        || (error >= QNetworkReply::InternalServerError
            && error <= QNetworkReply::UnknownServerError);
}

} // namespace

QUrl ServiceRequest::address(const QString &scheme, const QString &hostSetting,
                             const QString &path)
{
    QUrl url;
    url.setScheme(scheme);
    url.setAuthority(hostSetting);
    // The path may hold percent-encoded segments; keep them as they are.
    url.setPath(path, QUrl::TolerantMode);
    return url;
}

void ServiceRequest::send(QNetworkAccessManager *network, QObject *context, QUrl url,
                          const Query &query, Completion done)
{
    // Encoded by hand so that "+", "&" and "=" inside a value stay data.
    QByteArray text;
    for (const auto &[key, value] : query) {
        if (!text.isEmpty())
            text += '&';
        text += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    url.setQuery(QString::fromLatin1(text), QUrl::StrictMode);

    QNetworkReply *reply = network->get(QNetworkRequest(url));

    // The record belongs to this request alone; it lives with the reply.
    auto response = std::make_shared<QVariantMap>();

    // Rebuilt at each notice, so after a redirect the final answer's facts stand.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, context, [reply, response] {
        QVariantMap headers;
        for (const auto &[name, value] : reply->rawHeaderPairs())
            headers.insert(QString::fromLatin1(name), QString::fromUtf8(value));
        response->insert(QStringLiteral("headers"), headers);
        response->insert(QStringLiteral("status"),
                         reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        response->insert(QStringLiteral("url"), reply->url().toString());
    });

    QObject::connect(reply, &QNetworkReply::finished, context,
                     [reply, response, done = std::move(done)] {
        reply->deleteLater();
        if (!isAnswer(reply))
            return;
        const QByteArray body = reply->readAll();
        response->insert(QStringLiteral("bytesLoaded"), qint64(body.size()));
        done(*response, body);
    });
}

std::optional<QVariant> ServiceRequest::decode(const QByteArray &body)
{
    return JsonAnswer::decode(body);
}
