#include "FixtureServer.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <utility>

#include "core/AppContext.h"

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

QString decoded(const QByteArray &part)
{
    return QUrl::fromPercentEncoding(part);
}

} // namespace

QStringList FixtureServer::Request::keys() const
{
    QStringList result;
    for (const auto &[key, value] : query)
        result.append(key);
    return result;
}

bool FixtureServer::Request::hasKey(const QString &key) const
{
    return keys().contains(key);
}

QString FixtureServer::Request::value(const QString &key) const
{
    for (const auto &[name, value] : query) {
        if (name == key)
            return value.isNull() ? QStringLiteral("") : value;
    }
    return QString();
}

FixtureServer::Answer FixtureServer::Answer::json(const QByteArray &json, int status)
{
    return text(json, QByteArrayLiteral("application/json;charset=UTF-8"), status);
}

FixtureServer::Answer FixtureServer::Answer::file(const QString &path, int status)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return json(QByteArrayLiteral("{\"error\":\"no fixture file\"}"), 404);
    return json(file.readAll(), status);
}

FixtureServer::Answer FixtureServer::Answer::text(const QByteArray &body,
                                                  const QByteArray &contentType, int status)
{
    Answer answer;
    answer.status = status;
    answer.body = body;
    answer.headers.append({QByteArrayLiteral("Content-Type"), contentType});
    return answer;
}

FixtureServer::Answer FixtureServer::Answer::redirect(const QString &location, int status)
{
    Answer answer;
    answer.status = status;
    answer.headers.append({QByteArrayLiteral("Location"), location.toUtf8()});
    return answer;
}

FixtureServer::Answer FixtureServer::Answer::dropped(const QByteArray &partial,
                                                     qint64 declaredLength)
{
    Answer answer = json(partial);
    answer.declaredLength = qMax(declaredLength, qint64(partial.size()) + 1);
    return answer;
}

FixtureServer::Answer FixtureServer::Answer::endless(const QByteArray &start,
                                                     const QByteArray &chunk, int intervalMs)
{
    Answer answer;
    answer.raw = start;
    answer.stream = chunk;
    answer.streamIntervalMs = intervalMs;
    return answer;
}

FixtureServer::Answer FixtureServer::Answer::closed()
{
    Answer answer;
    answer.hangUp = true;
    return answer;
}

FixtureServer::Answer FixtureServer::Answer::unanswered()
{
    Answer answer;
    answer.hold = true;
    return answer;
}

FixtureServer::Answer &FixtureServer::Answer::withHeader(const QByteArray &name,
                                                         const QByteArray &value)
{
    headers.append({name, value});
    return *this;
}

FixtureServer::Answer &FixtureServer::Answer::heldBack()
{
    held = true;
    return *this;
}

FixtureServer::FixtureServer(QObject *parent, quint16 port) : QAbstractHttpServer(parent)
{
    m_port = listen(QHostAddress::LocalHost, port);
}

QUrl FixtureServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

QString FixtureServer::apiUrl() const
{
    return url().toString() + API_PATH.mid(1);
}

void FixtureServer::useAsApi() const
{
    AppContext::instance()->overrideConfig(QStringLiteral("apiUrl"), apiUrl());
}

quint16 FixtureServer::listenWithTls()
{
    auto read = [](const char *name) {
        QFile file(QStringLiteral(WENDREL_FIXTURE_DIR "/youtube/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QSslCertificate certificate(read("loopback-cert.pem"), QSsl::Pem);
    const QSslKey key(read("loopback-key.pem"), QSsl::Rsa, QSsl::Pem);
    if (certificate.isNull() || key.isNull())
        return 0;
    sslSetup(certificate, key);
    QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
    trusted.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusted);
    return listen(QHostAddress::LocalHost, 0);
}

void FixtureServer::route(const QString &path, Handler handler)
{
    m_routes.insert(path, std::move(handler));
}

void FixtureServer::route(const QString &path, const Answer &answer)
{
    route(path, [answer](const Request &) { return answer; });
}

void FixtureServer::routeApi(const QString &file, Handler handler)
{
    route(API_PATH + file, std::move(handler));
}

void FixtureServer::routeApi(const QString &file, const Answer &answer)
{
    route(API_PATH + file, answer);
}

void FixtureServer::removeRoute(const QString &path)
{
    m_routes.remove(path);
}

void FixtureServer::setFallback(Handler handler)
{
    m_fallback = std::move(handler);
}

QList<FixtureServer::Request> FixtureServer::requests(const QString &path) const
{
    QList<Request> result;
    for (const Request &request : m_requests) {
        if (request.path == path)
            result.append(request);
    }
    return result;
}

FixtureServer::Request FixtureServer::lastRequest() const
{
    return m_requests.isEmpty() ? Request() : m_requests.last();
}

bool FixtureServer::waitForRequests(int count, int timeoutMs)
{
    return QTest::qWaitFor([this, count] { return m_requests.size() >= count; }, timeoutMs);
}

bool FixtureServer::waitFor(QSignalSpy &spy, int count, int timeoutMs)
{
    return QTest::qWaitFor([&spy, count] { return spy.count() >= count; }, timeoutMs);
}

FixtureServer::Request FixtureServer::toRequest(const QHttpServerRequest &request)
{
    Request result;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get:
        result.method = "GET";
        break;
    case QHttpServerRequest::Method::Post:
        result.method = "POST";
        break;
    case QHttpServerRequest::Method::Head:
        result.method = "HEAD";
        break;
    default:
        result.method = "OTHER";
        break;
    }
    const QUrl url = request.url();
    result.path = url.path();
    result.headers = request.headers();
    // Split by hand so that the wire order, repeated keys and empty values
    // reach the assertions exactly as sent.
    const QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    if (!query.isEmpty()) {
        for (const QByteArray &pair : query.split('&')) {
            const qsizetype equals = pair.indexOf('=');
            if (equals < 0)
                result.query.append({decoded(pair), QString()});
            else
                result.query.append({decoded(pair.left(equals)), decoded(pair.mid(equals + 1))});
        }
    }
    return result;
}

bool FixtureServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Request recorded = toRequest(request);
    recorded.clientPort = socket->peerPort();
    const auto route = m_routes.constFind(recorded.path);
    Answer answer;
    if (route != m_routes.constEnd())
        answer = (*route)(recorded);
    else if (m_fallback)
        answer = m_fallback(recorded);
    else
        answer = Answer::json(QByteArrayLiteral("{\"error\":\"no route\"}"), 404);

    m_requests.append(recorded);
    const bool head = request.method() == QHttpServerRequest::Method::Head;
    bool close = false;
    for (const auto &[name, value] : recorded.headers) {
        if (name.compare("connection", Qt::CaseInsensitive) == 0)
            close = value.trimmed().compare("close", Qt::CaseInsensitive) == 0;
    }
    if (answer.held)
        m_held.append({socket, head, close, answer});
    else
        write(socket, head, answer, close);
    emit requestServed(recorded);
    return true;
}

void FixtureServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    write(socket, request.method() == QHttpServerRequest::Method::Head,
          Answer::json(QByteArrayLiteral("{\"error\":\"no route\"}"), 404), false);
}

void FixtureServer::release()
{
    const QList<Held> held = std::exchange(m_held, {});
    for (const Held &answer : held) {
        if (answer.socket)
            write(answer.socket, answer.head, answer.answer, answer.close);
    }
}

void FixtureServer::write(QTcpSocket *socket, bool headOnly, const Answer &answer, bool close)
{
    if (answer.hangUp) {
        socket->disconnectFromHost();
        return;
    }
    if (answer.hold)
        return;
    if (!answer.raw.isEmpty() || !answer.stream.isEmpty()) {
        writeEndlessly(socket, answer);
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' '
                      + reasonPhrase(answer.status) + "\r\n";
    for (const auto &[name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    const bool drop = answer.declaredLength >= 0;
    close = close || drop;
    const qint64 length = drop ? answer.declaredLength : answer.body.size();
    head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    if (close)
        head += "Connection: close\r\n";
    head += "\r\n";

    socket->write(head);
    if (!headOnly)
        socket->write(answer.body);
    if (close) {
        // Flush what was sent, then go: after a drop the client sees a body
        // cut short.
        socket->flush();
        socket->disconnectFromHost();
    }
}

void FixtureServer::writeEndlessly(QTcpSocket *socket, const Answer &answer)
{
    socket->write(answer.raw);
    if (answer.stream.isEmpty())
        return;
    const QByteArray chunk = answer.stream;
    if (answer.streamIntervalMs > 0) {
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, chunk] { socket->write(chunk); });
        timer->start(answer.streamIntervalMs);
        return;
    }
    // Written only as the client takes it, so what waits here stays small
    // and the growth is the client's alone. Over TLS what waits is mostly
    // encrypted already.
    auto *tls = qobject_cast<QSslSocket *>(socket);
    const auto more = [socket, tls, chunk] {
        const auto waiting = [socket, tls] {
            return socket->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0);
        };
        while (socket->state() == QAbstractSocket::ConnectedState && waiting() < 4 * chunk.size())
            socket->write(chunk);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    if (tls)
        connect(tls, &QSslSocket::encryptedBytesWritten, socket, more);
    more();
}
