#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>

#include <functional>
#include <memory>

#include <malloc.h>

#include "FixtureServer.h"
#include "com/services/ServiceClient.h"
#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"
#include "com/services/flickr/FlickrResultEvent.h"
#include "com/services/flickr/FlickrService.h"
#include "com/services/twitter/TwitterResultEvent.h"
#include "com/services/twitter/TwitterService.h"
#include "com/services/youtube/YouTubeResultEvent.h"
#include "com/services/youtube/YouTubeService.h"
#include "core/AppContext.h"

using Answer = FixtureServer::Answer;

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WENDREL_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(WENDREL_ADDRESS_SANITIZER)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// Time-out of this test's requests: short, so a silent server fails soon,
// yet longer than a TLS handshake takes on a loaded machine in a sanitized
// build (800 ms was not).
const QString kTimeout = QStringLiteral("2000");

// One client, the path its operation asks for and the type it reports under.
struct Call
{
    std::unique_ptr<ServiceClient> client;
    QString path;
    QString type;
    std::function<void()> send;
};

Call call(const QString &kind)
{
    Call c;
    if (kind == QLatin1String("content")) {
        auto *client = new CorvaneService;
        c.client.reset(client);
        c.path = FixtureServer::API_PATH + QStringLiteral("post.cfc");
        c.type = CorvaneResultEvent::POSTS_RESULT;
        c.send = [client] { client->getPosts(); };
    } else if (kind == QLatin1String("photos")) {
        auto *client = new FlickrService;
        c.client.reset(client);
        c.path = QStringLiteral("/services/rest");
        c.type = FlickrResultEvent::PUBLIC_PHOTOS_RESULT;
        c.send = [client] { client->getPublicPhotos(QStringLiteral("k"), QStringLiteral("u")); };
    } else if (kind == QLatin1String("tweets")) {
        auto *client = new TwitterService;
        c.client.reset(client);
        c.path = QStringLiteral("/1/statuses/user_timeline.json");
        c.type = TwitterResultEvent::TWEETS_RESULT;
        c.send = [client] { client->getTweets(QStringLiteral("valdrenvosk")); };
    } else {
        auto *client = new YouTubeService;
        c.client.reset(client);
        c.path = QStringLiteral("/feeds/users/valdrenvosk/uploads");
        c.type = YouTubeResultEvent::VIDEOS_RESULT;
        c.send = [client] { client->getVideos(QStringLiteral("valdrenvosk")); };
    }
    return c;
}

} // namespace

// The one request path of every web client against the fixture server (the
// feeds over TLS): how each request ends, that it goes out once, and the
// time-out that ends a request the server never answers.
class tst_ServiceRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void requestEnds_data();
    void requestEnds();
    void refusedConnectionFails();
    void timeoutSetting_data();
    void timeoutSetting();
    void boundsFallBackToTheBuild_data();
    void boundsFallBackToTheBuild();
    void redirects_data();
    void redirects();
    void answerLimit_data();
    void answerLimit();
    void hostilePeerEndsTheRequest_data();
    void hostilePeerEndsTheRequest();
    void clientsShareOneConnection();
    void goneClientEndsItsRequest();
    void largeAnswerHeldOnce();

private:
    FixtureServer m_server;
    quint16 m_tlsPort = 0;
};

void tst_ServiceRequest::initTestCase()
{
    QVERIFY(m_server.isListening());
    QVERIFY(QSslSocket::supportsSsl());
    m_tlsPort = m_server.listenWithTls();
    QVERIFY(m_tlsPort != 0);
    AppContext *app = AppContext::instance();
    m_server.useAsApi();
    const QString plain = QStringLiteral("127.0.0.1:%1").arg(m_server.port());
    app->overrideSetting(QStringLiteral("flickrApiHost"), plain);
    app->overrideSetting(QStringLiteral("twitterApiHost"), plain);
    app->overrideSetting(QStringLiteral("youTubeFeedHost"),
                         QStringLiteral("127.0.0.1:%1").arg(m_tlsPort));
    app->overrideSetting(QStringLiteral("requestTimeout"), kTimeout);
}

void tst_ServiceRequest::init()
{
    m_server.clearRequests();
}

void tst_ServiceRequest::requestEnds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("failed");

    for (const char *kind : {"content", "photos", "tweets", "videos"}) {
        const QString k = QString::fromLatin1(kind);
        QTest::newRow(qPrintable(k + ", answered")) << k << Answer::json("[]") << false;
        QTest::newRow(qPrintable(k + ", error status")) << k << Answer::json("[]", 503) << false;
        QTest::newRow(qPrintable(k + ", connection closed")) << k << Answer::closed() << true;
        QTest::newRow(qPrintable(k + ", body cut short")) << k << Answer::dropped() << true;
        QTest::newRow(qPrintable(k + ", never answered")) << k << Answer::unanswered() << true;
    }
    // Only the content API turns a body that is not JSON into an empty result.
    QTest::newRow("content, not JSON") << "content" << Answer::json("<html>") << false;
    QTest::newRow("photos, not JSON") << "photos" << Answer::json("<html>") << true;
    QTest::newRow("tweets, not JSON") << "tweets" << Answer::json("[{\"id_str\":") << true;
    QTest::newRow("videos, not JSON") << "videos" << Answer::json("quota") << true;
}

void tst_ServiceRequest::requestEnds()
{
    QFETCH(QString, kind);
    QFETCH(Answer, answer);
    QFETCH(bool, failed);

    Call c = call(kind);
    m_server.route(c.path, answer);
    QSignalSpy results(c.client.get(), &ServiceClient::serviceResult);
    QSignalSpy failures(c.client.get(), &ServiceClient::serviceFailed);
    c.send();
    QCOMPARE(c.client->pending(), 1);
    QVERIFY(QTest::qWaitFor([&] { return results.count() + failures.count() > 0; }, 10000));

    QCOMPARE(c.client->pending(), 0);
    QCOMPARE(results.count(), failed ? 0 : 1);
    QCOMPARE(failures.count(), failed ? 1 : 0);
    const ServiceResultEvent event =
        (failed ? failures : results).at(0).at(0).value<ServiceResultEvent>();
    QCOMPARE(event.type(), c.type);
    if (failed)
        QVERIFY(!event.results().isValid());
    // A resend would have come before the end: the request went out once.
    QCOMPARE(m_server.requests(c.path).size(), 1);
}

void tst_ServiceRequest::refusedConnectionFails()
{
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    AppContext::instance()->overrideConfig(
        QStringLiteral("apiUrl"), QStringLiteral("http://127.0.0.1:%1/public/api/v0/").arg(port));

    Call c = call(QStringLiteral("content"));
    m_server.useAsApi();
    QSignalSpy failures(c.client.get(), &ServiceClient::serviceFailed);
    c.send();
    QVERIFY(FixtureServer::waitFor(failures));
    QCOMPARE(failures.at(0).at(0).value<ServiceResultEvent>().type(), c.type);
    // No answer, so no status.
    QCOMPARE(failures.at(0).at(0).value<ServiceResultEvent>().status(), 0);
    QCOMPARE(c.client->pending(), 0);
}

void tst_ServiceRequest::timeoutSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("timeout");

    QTest::newRow("built in") << QStringLiteral("30000") << 30000;
    QTest::newRow("shortened") << QStringLiteral("250") << 250;
    QTest::newRow("zero") << QStringLiteral("0") << 30000;
    QTest::newRow("not a number") << QStringLiteral("soon") << 30000;
    QTest::newRow("unset") << QString() << 30000;
}

void tst_ServiceRequest::timeoutSetting()
{
    QFETCH(QString, setting);
    QFETCH(int, timeout);

    AppContext::instance()->overrideSetting(QStringLiteral("requestTimeout"), setting);
    Call c = call(QStringLiteral("tweets"));
    m_server.route(c.path, Answer::unanswered());
    c.send();
    AppContext::instance()->overrideSetting(QStringLiteral("requestTimeout"), kTimeout);
    const auto *reply = c.client->findChild<QNetworkReply *>();
    QVERIFY(reply);
    QCOMPARE(reply->request().transferTimeout(), timeout);
}

// A bound an override leaves without a positive number is the build's own,
// which is one.
void tst_ServiceRequest::boundsFallBackToTheBuild_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"requestTimeout", "requestDeadline", "maxAnswerBytes",
                             "maxPictureBytes", "maxHeaderGrowth"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_ServiceRequest::boundsFallBackToTheBuild()
{
    QFETCH(QString, name);
    AppContext *context = AppContext::instance();
    const QString before = context->setting(name);
    const auto restore = qScopeGuard([&] { context->overrideSetting(name, before); });

    context->overrideSetting(name, QString());
    const qint64 built = context->positiveSetting(name);
    QVERIFY(built > 0);
    for (const char *none : {"0", "-3", "soon"}) {
        context->overrideSetting(name, QString::fromLatin1(none));
        QCOMPARE(context->positiveSetting(name), built);
    }
    context->overrideSetting(name, QStringLiteral("17"));
    QCOMPARE(context->positiveSetting(name), 17);
}

void tst_ServiceRequest::redirects_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("followed");

    QTest::newRow("same host, another path") << "http://127.0.0.1:%1/moved" << true;
    QTest::newRow("same host, to https") << "https://127.0.0.1:%2/moved" << true;
    QTest::newRow("another host") << "http://127.0.0.2:%3/moved" << false;
    QTest::newRow("another host over https") << "https://127.0.0.2:%3/moved" << false;
}

// Only the asked host's answer may become content: a redirect elsewhere is a
// failed request that never reaches the other host.
void tst_ServiceRequest::redirects()
{
    QFETCH(QString, target);
    QFETCH(bool, followed);
    QTcpServer elsewhere;
    if (!elsewhere.listen(QHostAddress(QStringLiteral("127.0.0.2"))))
        QSKIP("no second loopback address here");

    Call c = call(QStringLiteral("content"));
    target.replace(QStringLiteral("%1"), QString::number(m_server.port()))
        .replace(QStringLiteral("%2"), QString::number(m_tlsPort))
        .replace(QStringLiteral("%3"), QString::number(elsewhere.serverPort()));
    m_server.route(c.path, Answer::redirect(target));
    m_server.route(QStringLiteral("/moved"), Answer::json("[{\"id\":\"p1\"}]"));
    QSignalSpy results(c.client.get(), &ServiceClient::serviceResult);
    QSignalSpy failures(c.client.get(), &ServiceClient::serviceFailed);
    c.send();
    QVERIFY(QTest::qWaitFor([&] { return results.count() + failures.count() > 0; }, 10000));

    QCOMPARE(results.count(), followed ? 1 : 0);
    QCOMPARE(failures.count(), followed ? 0 : 1);
    QCOMPARE(m_server.requests(QStringLiteral("/moved")).size(), followed ? 1 : 0);
    QVERIFY(!elsewhere.hasPendingConnections());
    if (followed)
        QCOMPARE(results.at(0).at(0).value<ServiceResultEvent>().results().toList().size(), 1);
}

void tst_ServiceRequest::answerLimit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("failed");

    for (const char *kind : {"content", "tweets"}) {
        const QString k = QString::fromLatin1(kind);
        QTest::newRow(qPrintable(k + ", at the limit")) << k << 4096 << false;
        QTest::newRow(qPrintable(k + ", past the limit")) << k << 4097 << true;
        QTest::newRow(qPrintable(k + ", far past the limit")) << k << 1 << true;
    }
}

// An answer longer than any real page is dropped as a failed request.
void tst_ServiceRequest::answerLimit()
{
    QFETCH(QString, kind);
    QFETCH(int, length);
    QFETCH(bool, failed);
    AppContext::instance()->overrideSetting(QStringLiteral("maxAnswerBytes"),
                                            QStringLiteral("4096"));
    const auto restore = qScopeGuard([] {
        AppContext::instance()->overrideSetting(QStringLiteral("maxAnswerBytes"), QString());
    });
    // A JSON list padded with blanks to the length; 1 stands for 8 MB.
    QByteArray body("[]");
    body.append(QByteArray((length == 1 ? 8 << 20 : length) - body.size(), ' '));

    Call c = call(kind);
    m_server.route(c.path, Answer::json(body));
    QSignalSpy results(c.client.get(), &ServiceClient::serviceResult);
    QSignalSpy failures(c.client.get(), &ServiceClient::serviceFailed);
    if (failed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("answer larger than 4096 bytes"));
    c.send();
    QVERIFY(QTest::qWaitFor([&] { return results.count() + failures.count() > 0; }, 10000));

    QCOMPARE(results.count(), failed ? 0 : 1);
    QCOMPARE(failures.count(), failed ? 1 : 0);
}

void tst_ServiceRequest::hostilePeerEndsTheRequest_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("deadline");
    QTest::addColumn<QString>("warning");

    const QByteArray status("HTTP/1.1 200 OK\r\n");
    const Answer line = Answer::endless(status + "X-Long: ", QByteArray(64 * 1024, 'x'));
    QByteArray fields;
    for (int i = 0; i < 2000; ++i)
        fields += "X-Field-" + QByteArray::number(i) + ": v\r\n";
    const Answer list = Answer::endless(status, fields);
    // One byte each tick, far more often than the time-out.
    const Answer trickle =
        Answer::endless(status + "Content-Type: application/json\r\n\r\n[", " ", 20);
    const QString grew = QStringLiteral("grew by more than 8388608 bytes while its headers came");
    const QString late = QStringLiteral("not done within 400 ms");
    for (const char *kind : {"content", "videos"}) {
        const QString k = QString::fromLatin1(kind);
        QTest::newRow(qPrintable(k + ", endless header line")) << k << line << "60000" << grew;
        QTest::newRow(qPrintable(k + ", endless header fields")) << k << list << "60000" << grew;
        QTest::newRow(qPrintable(k + ", body at a trickle")) << k << trickle << "400" << late;
    }
}

// A peer that never stops sending its headers, or sends its body one byte
// at a time, ends the request as a failure; neither the answer cap nor the
// time-out sees them.
void tst_ServiceRequest::hostilePeerEndsTheRequest()
{
    QFETCH(QString, kind);
    QFETCH(Answer, answer);
    QFETCH(QString, deadline);
    QFETCH(QString, warning);
    AppContext *app = AppContext::instance();
    app->overrideSetting(QStringLiteral("requestTimeout"), QStringLiteral("60000"));
    app->overrideSetting(QStringLiteral("requestDeadline"), deadline);
    app->overrideSetting(QStringLiteral("maxHeaderGrowth"), QString::number(8 << 20));
    const auto restore = qScopeGuard([app] {
        app->overrideSetting(QStringLiteral("requestTimeout"), kTimeout);
        app->overrideSetting(QStringLiteral("requestDeadline"), QString());
        app->overrideSetting(QStringLiteral("maxHeaderGrowth"), QString());
    });

    Call c = call(kind);
    m_server.route(c.path, answer);
    QSignalSpy results(c.client.get(), &ServiceClient::serviceResult);
    QSignalSpy failures(c.client.get(), &ServiceClient::serviceFailed);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    c.send();
    QVERIFY(QTest::qWaitFor([&] { return results.count() + failures.count() > 0; }, 20000));

    QCOMPARE(results.count(), 0);
    QCOMPARE(failures.count(), 1);
    QCOMPARE(failures.at(0).at(0).value<ServiceResultEvent>().type(), c.type);
    QCOMPARE(c.client->pending(), 0);
    QCOMPARE(m_server.requests(c.path).size(), 1);

    // Nothing of it holds up the next request.
    m_server.route(c.path, Answer::json("[]"));
    c.send();
    QVERIFY(FixtureServer::waitFor(results));
    QCOMPARE(m_server.requests(c.path).size(), 2);
}

void tst_ServiceRequest::clientsShareOneConnection()
{
    // Two clients, one after the other, against the same server: the second
    // request goes over the connection the first one opened.
    Call first = call(QStringLiteral("content"));
    Call second = call(QStringLiteral("photos"));
    m_server.route(first.path, Answer::json("[]"));
    m_server.route(second.path, Answer::json("{\"photos\":{\"photo\":[]}}"));
    QSignalSpy firstEnded(first.client.get(), &ServiceClient::serviceResult);
    first.send();
    QVERIFY(FixtureServer::waitFor(firstEnded));
    QSignalSpy secondEnded(AppContext::instance()->network(), &QNetworkAccessManager::finished);
    second.send();
    QVERIFY(FixtureServer::waitFor(secondEnded));

    const QList<FixtureServer::Request> requests = m_server.requests();
    QCOMPARE(requests.size(), 2);
    QVERIFY(requests.at(0).clientPort != 0);
    QCOMPARE(requests.at(1).clientPort, requests.at(0).clientPort);
}

void tst_ServiceRequest::goneClientEndsItsRequest()
{
    // The manager outlives every client; a client that goes must not leave
    // its request running in it.
    Call c = call(QStringLiteral("content"));
    m_server.route(c.path, Answer::unanswered());
    c.send();
    QVERIFY(m_server.waitForRequests(1));
    const QPointer<QNetworkReply> reply = c.client->findChild<QNetworkReply *>();
    QVERIFY(reply);
    c.client.reset();
    QVERIFY(reply.isNull());
}

// While the stores take a large answer, its body is held once, as the
// event's text: no byte copy of it stays beside the text.
void tst_ServiceRequest::largeAnswerHeldOnce()
{
    if (kAddressSanitizer)
        QSKIP("The address sanitizer's heap is not the one counted here");
    const auto inUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return qint64(info.uordblks + info.hblkhd);
    };
    // 16 MB, as one text of 32 MB; what it decodes to is small.
    QByteArray body(R"([{"id":"P1"}])");
    body.append(QByteArray((16 << 20) - body.size(), ' '));

    Call c = call(QStringLiteral("content"));
    m_server.route(c.path, Answer::json(body));
    qint64 held = -1;
    QString raw;
    connect(c.client.get(), &ServiceClient::serviceResult, this,
            [&](const ServiceResultEvent &event) {
                raw = event.raw();
                held = inUse();
            });
    const qint64 before = inUse();
    c.send();
    QVERIFY(QTest::qWaitFor([&] { return held >= 0; }, 20000));

    QCOMPARE(raw.size(), body.size());
    // The text takes two bytes a character; a copy of the body beside it
    // would add half as much again.
    const qint64 text = 2 * qint64(body.size());
    QVERIFY2(held - before < text + text / 4,
             qPrintable(QStringLiteral("%1 MB held for a text of %2 MB")
                            .arg((held - before) >> 20)
                            .arg(text >> 20)));
}

QTEST_MAIN(tst_ServiceRequest)
#include "tst_ServiceRequest.moc"
