#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QObject;

// One GET of a web client (the content API and the social feeds), with its
// query keys URL-encoded. Each call has its own response record, filled with
// "headers", "status" and "url" when the status is known and with
// "bytesLoaded" when the body is in; the completed answer, whatever its
// status, then goes to the caller's handler, which decodes it and sends the
// client's event. An I/O failure (refused, dropped, cut short, no network)
// ends the request without calling anything.
class ServiceRequest
{
public:
    using Query = QList<QPair<QString, QString>>;
    using Completion = std::function<void(const QVariantMap &response, const QByteArray &body)>;

    // scheme://host + path, where the host setting may carry a port
    // ("127.0.0.1:8080").
    static QUrl address(const QString &scheme, const QString &hostSetting, const QString &path);

    // Sends the GET of url with the query keys in the given order; done runs
    // on context's thread, and not at all once context is gone. The reply is
    // a child of network until it has finished.
    static void send(QNetworkAccessManager *network, QObject *context, QUrl url,
                     const Query &query, Completion done);

    // The body decoded as JSON; nothing when it is not a JSON document.
    static std::optional<QVariant> decode(const QByteArray &body);
};
