#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

#include "com/services/ServiceRequest.h"
#include "com/services/ServiceResultEvent.h"

// The base of every web client: the requests it has in flight (all clients
// send through the core context's one network access manager, so they share
// its kept connections), and the two ways each request ends. serviceResult() carries an
// answer the client could read, whatever its status; serviceFailed() tells of
// a request that brought none: no connection, a connection dropped or silent
// for too long, a body the client cannot read. Both carry the result type of
// the operation that sent the request, so a listener tells its own apart.
class ServiceClient : public QObject
{
    Q_OBJECT

public:
    // Requests sent and not yet ended.
    int pending() const { return m_pending; }

signals:
    void serviceResult(const ServiceResultEvent &event);
    // The event holds what is known of the response (an empty record when no
    // answer came) and the body received, if any; its results are null.
    void serviceFailed(const ServiceResultEvent &event);

protected:
    explicit ServiceClient(QObject *parent = nullptr);

    // Turns a completed answer into the event's results; nothing when the
    // answer cannot be read, which ends the request as failed.
    using Reader =
        std::function<std::optional<QVariant>(const QVariantMap &response, const QByteArray &body)>;

    // Sends one GET through the one request path; its end is reported as
    // resultType.
    void send(const QUrl &url, const ServiceRequest::Query &query, const QString &resultType,
              Reader read);

    // Turns every completed answer's body into the event's results, when a
    // listener first reads them.
    using Decoder = std::function<QVariant(const QByteArray &body)>;

    // The same for a client whose every completed answer makes a result event.
    void send(const QUrl &url, const ServiceRequest::Query &query, const QString &resultType,
              Decoder decode);

    // Whether a completed answer can be read at all, judged without
    // decoding it.
    using Check = std::function<bool(const QVariantMap &response, const QByteArray &body)>;

    // The same for a client that refuses some answers: one that passes the
    // check makes a result event that holds its bytes and decodes them when
    // first read; any other ends the request as failed.
    void send(const QUrl &url, const ServiceRequest::Query &query, const QString &resultType,
              Check readable, Decoder decode);

private:
    void asks(const QString &resultType, const QUrl &url);
    void answered(const QString &resultType, const QVariantMap &response, qsizetype bytes);
    ServiceRequest::Failure failure(const QString &resultType);

    int m_pending = 0;
};
