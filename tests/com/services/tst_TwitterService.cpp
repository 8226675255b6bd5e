#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include "FixtureServer.h"
#include "SocialFeeds.h"
#include "com/services/twitter/TwitterResultEvent.h"
#include "com/services/twitter/TwitterService.h"
#include "core/AppContext.h"

namespace {

const QString kPath = SocialFeeds::TIMELINE_PATH;

QByteArray fixture(const QString &name)
{
    return SocialFeeds::fixture(QStringLiteral("twitter/") + name);
}

} // namespace

// The Twitter client against the fixture server: the timeline request and
// the answers it reports untouched or drops.
class tst_TwitterService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void request_data();
    void request();
    void timelineUntouched();
    void reportsEveryStatus_data();
    void reportsEveryStatus();
    void undecodableBodySendsNothing_data();
    void undecodableBodySendsNothing();
    void redirectedAnswer();

private:
    FixtureServer m_server;
};

void tst_TwitterService::initTestCase()
{
    QVERIFY(m_server.isListening());
    AppContext::instance()->overrideSetting(QStringLiteral("twitterApiHost"),
                                            QStringLiteral("127.0.0.1:%1").arg(m_server.port()));
}

void tst_TwitterService::init()
{
    m_server.clearRequests();
    m_server.route(kPath,
                   FixtureServer::Answer::json(fixture(QStringLiteral("user_timeline.json"))));
}

void tst_TwitterService::request_data()
{
    QTest::addColumn<QList<int>>("arguments"); // incRetweets, incEntities, trimUser, count, page
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("defaults") << QList<int>() << QStringList{"1", "1", "0", "200", "1"};
    QTest::newRow("count over the cap")
        << QList<int>{1, 1, 0, 250, 1} << QStringList{"1", "1", "0", "200", "1"};
    QTest::newRow("store's request")
        << QList<int>{1, 1, 0, 50, 3} << QStringList{"1", "1", "0", "50", "3"};
    QTest::newRow("no retweets, trimmed")
        << QList<int>{0, 0, 1, 20, 2} << QStringList{"0", "0", "1", "20", "2"};
}

void tst_TwitterService::request()
{
    QFETCH(QList<int>, arguments);
    QFETCH(QStringList, expected);

    TwitterService service;
    QSignalSpy spy(&service, &TwitterService::serviceResult);
    if (arguments.isEmpty())
        service.getTweets(QStringLiteral("valdrenvosk"));
    else
        service.getTweets(QStringLiteral("valdrenvosk"), arguments.at(0), arguments.at(1),
                          arguments.at(2), arguments.at(3), arguments.at(4));
    QVERIFY(FixtureServer::waitFor(spy));

    const FixtureServer::Request sent = m_server.lastRequest();
    QCOMPARE(sent.method, QByteArray("GET"));
    QCOMPARE(sent.path, kPath);
    QCOMPARE(sent.keys(), (QStringList{"screen_name", "include_rts", "include_entities",
                                       "trim_user", "count", "page"}));
    QCOMPARE(sent.value("screen_name"), QStringLiteral("valdrenvosk"));
    QCOMPARE((QStringList{sent.value("include_rts"), sent.value("include_entities"),
                          sent.value("trim_user"), sent.value("count"), sent.value("page")}),
             expected);
}

void tst_TwitterService::timelineUntouched()
{
    const QByteArray body = fixture(QStringLiteral("user_timeline.json"));
    TwitterService service;
    QSignalSpy spy(&service, &TwitterService::serviceResult);
    service.getTweets(QStringLiteral("valdrenvosk"));
    QVERIFY(FixtureServer::waitFor(spy));

    const auto event = spy.at(0).at(0).value<ServiceResultEvent>();
    QCOMPARE(event.type(), TwitterResultEvent::TWEETS_RESULT);
    QCOMPARE(event.results(), QJsonDocument::fromJson(body).toVariant());
    QCOMPARE(event.results().toList().size(), 7);
    QCOMPARE(event.raw(), QString::fromUtf8(body));
    QCOMPARE(event.response().value("bytesLoaded").toLongLong(), qint64(body.size()));
    // Ids beyond 2^53 survive decoding.
    QCOMPARE(event.results().toList().at(1).toMap().value("id").toLongLong(),
             Q_INT64_C(351793301256204288));
}

void tst_TwitterService::reportsEveryStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("unknown account")
        << 404
        << QByteArray(R"({"errors":[{"message":"Sorry, that page does not exist","code":34}]})");
    QTest::newRow("rate limited")
        << 400
        << QByteArray(
               R"({"error":"Rate limit exceeded.","request":"/1/statuses/user_timeline.json"})");
    QTest::newRow("empty timeline") << 200 << QByteArray("[]");
    QTest::newRow("error object with 200") << 200 << QByteArray(R"({"error":"Not authorized"})");
}

void tst_TwitterService::reportsEveryStatus()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    m_server.route(kPath, FixtureServer::Answer::json(body, status));
    TwitterService service;
    QSignalSpy spy(&service, &TwitterService::serviceResult);
    service.getTweets(QStringLiteral("nobody"));
    QVERIFY(FixtureServer::waitFor(spy));

    const auto event = spy.at(0).at(0).value<ServiceResultEvent>();
    QCOMPARE(event.status(), status);
    QCOMPARE(event.results(), QJsonDocument::fromJson(body).toVariant());
}

void tst_TwitterService::undecodableBodySendsNothing_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("maintenance page") << 200 << QByteArray("<html>Over capacity</html>");
    QTest::newRow("gateway error") << 502 << QByteArray("Bad Gateway");
    QTest::newRow("truncated array") << 200 << QByteArray(R"([{"id_str":"1","text":"a)");
    QTest::newRow("empty body") << 200 << QByteArray();
}

void tst_TwitterService::undecodableBodySendsNothing()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    m_server.route(kPath, FixtureServer::Answer::text(body, "text/html", status));
    TwitterService service;
    QSignalSpy spy(&service, &TwitterService::serviceResult);
    QSignalSpy finished(AppContext::instance()->network(), &QNetworkAccessManager::finished);
    service.getTweets(QStringLiteral("valdrenvosk"));
    QVERIFY(FixtureServer::waitFor(finished));
    QCOMPARE(m_server.requestCount(), 1);
    QCOMPARE(spy.count(), 0);
}

void tst_TwitterService::redirectedAnswer()
{
    // The record names the address that finally answered, and the headers of
    // that answer.
    m_server.route(kPath, FixtureServer::Answer::redirect(m_server.url().toString()
                                                          + QStringLiteral("moved/timeline.json")));
    m_server.route(QStringLiteral("/moved/timeline.json"),
                   FixtureServer::Answer::json("[]").withHeader("X-Moved", "yes"));
    TwitterService service;
    QSignalSpy spy(&service, &TwitterService::serviceResult);
    service.getTweets(QStringLiteral("valdrenvosk"));
    QVERIFY(FixtureServer::waitFor(spy));
    QCOMPARE(spy.count(), 1);

    const QVariantMap response = spy.at(0).at(0).value<ServiceResultEvent>().response();
    QCOMPARE(response.value("status").toInt(), 200);
    QVERIFY(response.value("url").toString().endsWith(QStringLiteral("/moved/timeline.json")));
    QCOMPARE(response.value("headers").toMap().value("X-Moved").toString(), QStringLiteral("yes"));
}

QTEST_MAIN(tst_TwitterService)
#include "tst_TwitterService.moc"
