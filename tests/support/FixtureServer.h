#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QSignalSpy;
class QTcpSocket;

// A canned web server on 127.0.0.1 with a port chosen by the system, for
// driving the real HTTP clients in tests and in desktop runs.
//
// Routes are exact paths ("/public/api/v0/post.cfc"), each answered by a fixed
// Answer or by a handler that sees the request. Every request is recorded
// (path and query keys in wire order) for assertions. An unknown path answers
// 404 with a small JSON body.
class FixtureServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    // The content API's path under the server root; apiUrl() ends in it.
    static inline const QString API_PATH = QStringLiteral("/public/api/v0/");

    using Pairs = QList<QPair<QString, QString>>;
    using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

    struct Request
    {
        QByteArray method;
        QString path;
        Pairs query; // decoded, in wire order; repeated keys kept
        RawHeaders headers;
        // The client's end of the connection: two requests with the same
        // port came over one kept connection.
        quint16 clientPort = 0;

        QStringList keys() const;
        bool hasKey(const QString &key) const;
        // The first value of key, or a null text when the key is absent.
        QString value(const QString &key) const;
    };

    struct Answer
    {
        int status = 200;
        QByteArray body;
        RawHeaders headers; // written in order; a name may repeat
        // When set, the answer claims a body this long, sends `body` only
        // and then closes the connection.
        qint64 declaredLength = -1;
        // When set, nothing is written: the connection just goes.
        bool hangUp = false;
        // When set, nothing is written and the connection stays open.
        bool hold = false;
        // When set, the answer waits until release(): a page that is slow
        // for exactly as long as the test wants.
        bool held = false;
        // When set, these bytes go out as they stand in place of the answer,
        // and then `stream` again and again for as long as the connection
        // lasts: a hostile peer's endless body or header.
        QByteArray raw;
        QByteArray stream;
        // Milliseconds between two `stream` writes; 0: as fast as the client
        // reads.
        int streamIntervalMs = 0;

        static Answer json(const QByteArray &json, int status = 200);
        // The file's bytes as JSON; a missing file answers 404.
        static Answer file(const QString &path, int status = 200);
        static Answer text(const QByteArray &body, const QByteArray &contentType, int status = 200);
        static Answer redirect(const QString &location, int status = 302);
        // Headers announcing declaredLength bytes, then only `partial`, then
        // the connection goes.
        static Answer dropped(const QByteArray &partial = QByteArrayLiteral("[{\"id\":"),
                              qint64 declaredLength = 4096);

        // start as it stands, then chunk without end, as fast as the client
        // reads or one chunk per intervalMs.
        static Answer endless(const QByteArray &start, const QByteArray &chunk, int intervalMs = 0);

        // The connection closes before any answer.
        static Answer closed();
        // The request is taken and never answered.
        static Answer unanswered();

        Answer &withHeader(const QByteArray &name, const QByteArray &value);
        Answer &heldBack();
    };

    using Handler = std::function<Answer(const Request &)>;

    // Starts listening at once; isListening() tells whether that worked.
    explicit FixtureServer(QObject *parent = nullptr, quint16 port = 0);

    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT/"
    QUrl url() const;
    // url() + the API path; the value tests give to the "apiUrl" setting.
    QString apiUrl() const;
    // Points the application's "apiUrl" at this server.
    void useAsApi() const;
    // A second, TLS listener with the fixtures' loopback certificate, which
    // this process trusts from then on; its port, or 0 when that failed.
    quint16 listenWithTls();

    void route(const QString &path, Handler handler);
    void route(const QString &path, const Answer &answer);
    // Shorthands for a route under the API path ("post.cfc").
    void routeApi(const QString &file, Handler handler);
    void routeApi(const QString &file, const Answer &answer);
    void removeRoute(const QString &path);
    // Answers every path that has no route of its own.
    void setFallback(Handler handler);

    QList<Request> requests() const { return m_requests; }
    QList<Request> requests(const QString &path) const;
    int requestCount() const { return m_requests.size(); }
    Request lastRequest() const;
    void clearRequests() { m_requests.clear(); }

    // Held answers not written yet, and writing them all now.
    int heldCount() const { return int(m_held.size()); }
    void release();

    // Runs the event loop until `count` requests in all have arrived, or
    // until the time-out passes; true when they did.
    bool waitForRequests(int count, int timeoutMs = 5000);
    // Runs the event loop until the spy holds `count` signals; true when it does.
    static bool waitFor(QSignalSpy &spy, int count = 1, int timeoutMs = 5000);

signals:
    // After each request has been answered.
    void requestServed(const FixtureServer::Request &request);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    static Request toRequest(const QHttpServerRequest &request);
    // close: the client asked for "Connection: close", so the connection
    // ends after the answer, as a real server does.
    static void write(QTcpSocket *socket, bool headOnly, const Answer &answer, bool close);
    static void writeEndlessly(QTcpSocket *socket, const Answer &answer);

    struct Held
    {
        QPointer<QTcpSocket> socket;
        bool head = false;
        bool close = false;
        Answer answer;
    };

    quint16 m_port = 0;
    QHash<QString, Handler> m_routes;
    Handler m_fallback;
    QList<Request> m_requests;
    QList<Held> m_held;
};

Q_DECLARE_METATYPE(FixtureServer::Request)
Q_DECLARE_METATYPE(FixtureServer::Answer)
