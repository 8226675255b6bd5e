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
class QNetworkReply;
class QNetworkRequest;
class QObject;

// One GET of a web client (the content API and the social feeds), with its
// query keys URL-encoded. Each call has its own response record, filled with
// "headers", "status" and "url" when the status is known and with
// "bytesLoaded" when the body is in; the completed answer, whatever its
// status, then goes to the caller's handler, which decodes it and sends the
// client's event. An I/O failure (refused, dropped, cut short, no network),
// a transfer silent for longer than the time-out, one not done by the
// deadline or one past a bound goes to the failure handler instead, with
// what is known of the response.
//
// Each call goes out once: the network stack resends nothing on its own, so
// a dropped connection is one failure.
class ServiceRequest
{
public:
    using Query = QList<QPair<QString, QString>>;
    // The body is handed over, so the handler can let it go once read.
    using Completion = std::function<void(const QVariantMap &response, QByteArray body)>;
    using Failure = std::function<void(const QVariantMap &response)>;

    // The bounds below are build settings (AppContext::positiveSetting).
    // Milliseconds a transfer may go without progress before it fails
    // ("requestTimeout").
    static int timeout();
    // Milliseconds a request may take from start to end, however steadily
    // its answer trickles in ("requestDeadline").
    static int deadline();
    // Bytes an answer's body may have; no real page comes near it. A longer
    // body ends the request as a failure ("maxAnswerBytes").
    static qint64 maxAnswerBytes();
    // Bytes the process may grow by while a request waits for its headers,
    // which Qt sets no bound (HeaderWatch tells how this one holds;
    // "maxHeaderGrowth").
    static qint64 maxHeaderGrowth();

    // scheme://host + path, where the host setting may carry a port
    // ("127.0.0.1:8080").
    static QUrl address(const QString &scheme, const QString &hostSetting, const QString &path);

    // Whether a redirect from one address to another is followed: only on the
    // same host, keeping its scheme or moving from http to https. Any other
    // ends the request as a failure.
    static bool redirectAllowed(const QUrl &from, const QUrl &to);

    // Sends the GET of url with the query keys in the given order; done or
    // failed runs on context's thread, and neither once context is gone. The
    // reply is a child of context until it has finished; deleting context
    // aborts it.
    static void send(QNetworkAccessManager *network, QObject *context, QUrl url, const Query &query,
                     Completion done, Failure failed);

    // What receive() holds a reply to besides the deadline and the header
    // bound: the bytes its body may have, and the redirects it may follow.
    struct Bounds
    {
        qint64 maxBytes = 0;
        std::function<bool(const QUrl &from, const QUrl &to)> redirectAllowed;
    };

    // A GET of url with the transfer time-out and the redirect policy that
    // receive() expects.
    static QNetworkRequest request(const QUrl &url);

    // Takes a reply sent with such a request as send() takes its own: reads
    // the body as it arrives into one buffer, ends the reply past
    // bounds.maxBytes, at a redirect bounds refuses, past the deadline or
    // past the header bound, and reports the end to done or failed as send()
    // does.
    static void receive(QNetworkReply *reply, QObject *context, const QUrl &url, Bounds bounds,
                        Completion done, Failure failed);

    // The body decoded as JSON; nothing when it is not a JSON document.
    static std::optional<QVariant> decode(const QByteArray &body);
};
