#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include "FixtureServer.h"
#include "SocialFeeds.h"
#include "com/services/flickr/FlickrResultEvent.h"
#include "com/services/flickr/FlickrService.h"
#include "core/AppContext.h"

namespace {

const QString kPath = SocialFeeds::FLICKR_PATH;

QByteArray fixture(const QString &name)
{
    return SocialFeeds::fixture(QStringLiteral("flickr/") + name);
}

QVariant decoded(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).toVariant();
}

} // namespace

// The Flickr client against the fixture server: the request it sends, what it
// reports, and the answers it drops.
class tst_FlickrService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void request_data();
    void request();
    void valuesAreEncodedAsData();

    void photosAnswer();
    void results_data();
    void results();
    void undecodableBodySendsNothing_data();
    void undecodableBodySendsNothing();
    void ioFailureSendsNothing();
    void eachCallHasItsOwnRecord();

private:
    // Runs the event loop until the client's network has finished n replies.
    bool waitForReplies(int n = 1);

    FixtureServer m_server;
};

void tst_FlickrService::initTestCase()
{
    QVERIFY(m_server.isListening());
    AppContext::instance()->overrideSetting(QStringLiteral("flickrApiHost"),
                                            QStringLiteral("127.0.0.1:%1").arg(m_server.port()));
}

void tst_FlickrService::init()
{
    m_server.clearRequests();
    m_server.route(kPath,
                   FixtureServer::Answer::json(fixture(QStringLiteral("public_photos.json"))));
}

bool tst_FlickrService::waitForReplies(int n)
{
    auto *network = AppContext::instance()->network();
    QSignalSpy finished(network, &QNetworkAccessManager::finished);
    return FixtureServer::waitFor(finished, n);
}

void tst_FlickrService::request_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<QString>("expectedPerPage");

    QTest::newRow("defaults") << -1 << -1 << "100";
    QTest::newRow("over the cap") << 2 << 800 << "500";
    QTest::newRow("at the cap") << 1 << 500 << "500";
    QTest::newRow("below the cap") << 4 << 50 << "50";
}

void tst_FlickrService::request()
{
    QFETCH(int, page);
    QFETCH(int, perPage);
    QFETCH(QString, expectedPerPage);

    FlickrService service;
    QSignalSpy spy(&service, &FlickrService::serviceResult);
    if (page < 0)
        service.getPublicPhotos(QStringLiteral("k3y"), QStringLiteral("48213377@N05"));
    else
        service.getPublicPhotos(QStringLiteral("k3y"), QStringLiteral("48213377@N05"), page,
                                perPage);
    QVERIFY(FixtureServer::waitFor(spy));

    const FixtureServer::Request sent = m_server.lastRequest();
    QCOMPARE(sent.method, QByteArray("GET"));
    QCOMPARE(sent.path, kPath);
    QCOMPARE(sent.keys(), (QStringList{"method", "api_key", "user_id", "page", "per_page", "extras",
                                       "format", "nojsoncallback"}));
    QCOMPARE(sent.value("method"), QStringLiteral("flickr.people.getPublicPhotos"));
    QCOMPARE(sent.value("api_key"), QStringLiteral("k3y"));
    QCOMPARE(sent.value("user_id"), QStringLiteral("48213377@N05"));
    QCOMPARE(sent.value("page"), QString::number(page < 0 ? 1 : page));
    QCOMPARE(sent.value("per_page"), expectedPerPage);
    QCOMPARE(sent.value("extras"), QStringLiteral("description,owner_name,date_taken,url_z"));
    QCOMPARE(sent.value("format"), QStringLiteral("json"));
    QCOMPARE(sent.value("nojsoncallback"), QStringLiteral("1"));
}

void tst_FlickrService::valuesAreEncodedAsData()
{
    // A selector holding query delimiters must arrive as one value, adding no key.
    FlickrService service;
    QSignalSpy spy(&service, &FlickrService::serviceResult);
    service.getPublicPhotos(QStringLiteral("a+b&format=xml"), QStringLiteral("x y#z"));
    QVERIFY(FixtureServer::waitFor(spy));

    const FixtureServer::Request sent = m_server.lastRequest();
    QCOMPARE(sent.keys().size(), 8);
    QCOMPARE(sent.value("api_key"), QStringLiteral("a+b&format=xml"));
    QCOMPARE(sent.value("user_id"), QStringLiteral("x y#z"));
    QCOMPARE(sent.value("format"), QStringLiteral("json"));
}

void tst_FlickrService::photosAnswer()
{
    const QByteArray body = fixture(QStringLiteral("public_photos.json"));
    QVERIFY(!body.isEmpty());

    FlickrService service;
    QSignalSpy spy(&service, &FlickrService::serviceResult);
    service.getPublicPhotos(QStringLiteral("k"), QStringLiteral("u"));
    QVERIFY(FixtureServer::waitFor(spy));
    QCOMPARE(spy.count(), 1);

    const auto event = spy.at(0).at(0).value<ServiceResultEvent>();
    QCOMPARE(event.type(), FlickrResultEvent::PUBLIC_PHOTOS_RESULT);
    // The bytes as received, for a store to read the photos from without
    // decoding the answer.
    QVERIFY(event.holdsReceivedBody());
    QCOMPARE(event.body(), body);
    QVERIFY(!event.bubbles());
    QVERIFY(!event.cancelable());
    // The photo objects come through untouched.
    QCOMPARE(event.results(), decoded(body).toMap().value("photos").toMap().value("photo"));
    QCOMPARE(event.results().toList().size(), 3);
    QCOMPARE(event.raw(), QString::fromUtf8(body));

    const QVariantMap response = event.response();
    QCOMPARE(response.value("status").toInt(), 200);
    QCOMPARE(response.value("bytesLoaded").toLongLong(), qint64(body.size()));
    QVERIFY(response.value("url").toString().startsWith(
        QStringLiteral("http://127.0.0.1:%1/services/rest?").arg(m_server.port())));
    QVERIFY(response.value("headers")
                .toMap()
                .value("Content-Type")
                .toString()
                .startsWith(QStringLiteral("application/json")));
}

void tst_FlickrService::results_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QVariant>("expected");

    const QByteArray failure = fixture(QStringLiteral("user_not_found.json"));
    QTest::newRow("failure stat: the whole answer") << 200 << failure << decoded(failure);
    QTest::newRow("photos without photo")
        << 200 << QByteArray(R"({"photos":{"page":1,"total":"0"},"stat":"ok"})")
        << decoded(R"({"photos":{"page":1,"total":"0"},"stat":"ok"})");
    QTest::newRow("photos is no object") << 200 << QByteArray(R"({"photos":[1,2],"stat":"ok"})")
                                         << decoded(R"({"photos":[1,2],"stat":"ok"})");
    QTest::newRow("empty photo array")
        << 200 << QByteArray(R"({"photos":{"photo":[]}})") << QVariant(QVariantList());
    QTest::newRow("photo is an object")
        << 200 << QByteArray(R"({"photos":{"photo":{"id":"1"}}})") << decoded(R"({"id":"1"})");
    QTest::newRow("top-level array") << 200 << QByteArray("[]") << QVariant(QVariantList());
    QTest::newRow("status 500 is still decoded")
        << 500 << QByteArray(R"({"stat":"fail","code":105})")
        << decoded(R"({"stat":"fail","code":105})");
}

void tst_FlickrService::results()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QVariant, expected);

    m_server.route(kPath, FixtureServer::Answer::json(body, status));
    FlickrService service;
    QSignalSpy spy(&service, &FlickrService::serviceResult);
    service.getPublicPhotos(QStringLiteral("k"), QStringLiteral("u"));
    QVERIFY(FixtureServer::waitFor(spy));

    const auto event = spy.at(0).at(0).value<ServiceResultEvent>();
    QCOMPARE(event.status(), status);
    QCOMPARE(event.results(), expected);
    QCOMPARE(event.raw(), QString::fromUtf8(body));
}

void tst_FlickrService::undecodableBodySendsNothing_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("html page") << 200 << QByteArray("<html><body>Service down</body></html>");
    QTest::newRow("empty body") << 200 << QByteArray();
    QTest::newRow("cut short") << 200 << QByteArray(R"({"photos":{"photo":[{"id":)");
    QTest::newRow("jsonp wrapper") << 200 << QByteArray(R"(jsonFlickrApi({"stat":"ok"}))");
    QTest::newRow("error page") << 503 << QByteArray("Service Unavailable");
}

void tst_FlickrService::undecodableBodySendsNothing()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    m_server.route(kPath, FixtureServer::Answer::text(body, "text/html", status));
    FlickrService service;
    QSignalSpy spy(&service, &FlickrService::serviceResult);
    service.getPublicPhotos(QStringLiteral("k"), QStringLiteral("u"));
    QVERIFY(waitForReplies());
    QCOMPARE(m_server.requestCount(), 1);
    QCOMPARE(spy.count(), 0);
}

void tst_FlickrService::ioFailureSendsNothing()
{
    m_server.route(kPath, FixtureServer::Answer::dropped(R"({"photos":{"photo":[)"));
    FlickrService service;
    QSignalSpy spy(&service, &FlickrService::serviceResult);
    service.getPublicPhotos(QStringLiteral("k"), QStringLiteral("u"));
    QVERIFY(waitForReplies());
    QCOMPARE(spy.count(), 0);

    // A host nobody listens on: the connection is refused.
    quint16 closedPort = 0;
    {
        FixtureServer gone;
        closedPort = gone.port();
    }
    AppContext::instance()->overrideSetting(QStringLiteral("flickrApiHost"),
                                            QStringLiteral("127.0.0.1:%1").arg(closedPort));
    service.getPublicPhotos(QStringLiteral("k"), QStringLiteral("u"));
    const bool finished = waitForReplies();
    AppContext::instance()->overrideSetting(QStringLiteral("flickrApiHost"),
                                            QStringLiteral("127.0.0.1:%1").arg(m_server.port()));
    QVERIFY(finished);
    QCOMPARE(spy.count(), 0);
}

void tst_FlickrService::eachCallHasItsOwnRecord()
{
    int served = 0;
    m_server.route(kPath, [&served](const FixtureServer::Request &) {
        ++served;
        return served == 1 ? FixtureServer::Answer::json(R"({"photos":{"photo":[{"id":"1"}]}})")
                                 .withHeader("X-Call", "one")
                           : FixtureServer::Answer::json(R"({"stat":"fail"})", 500)
                                 .withHeader("X-Call", "two");
    });
    FlickrService service;
    QSignalSpy spy(&service, &FlickrService::serviceResult);
    service.getPublicPhotos(QStringLiteral("k"), QStringLiteral("first"));
    QVERIFY(FixtureServer::waitFor(spy));
    service.getPublicPhotos(QStringLiteral("k"), QStringLiteral("second"));
    QVERIFY(FixtureServer::waitFor(spy, 2));

    const QVariantMap first = spy.at(0).at(0).value<ServiceResultEvent>().response();
    const QVariantMap second = spy.at(1).at(0).value<ServiceResultEvent>().response();
    QCOMPARE(first.value("status").toInt(), 200);
    QCOMPARE(second.value("status").toInt(), 500);
    QCOMPARE(first.value("headers").toMap().value("X-Call").toString(), QStringLiteral("one"));
    QCOMPARE(second.value("headers").toMap().value("X-Call").toString(), QStringLiteral("two"));
    QVERIFY(first.value("url").toString().contains(QStringLiteral("user_id=first")));
    QVERIFY(second.value("url").toString().contains(QStringLiteral("user_id=second")));
}

QTEST_MAIN(tst_FlickrService)
#include "tst_FlickrService.moc"
