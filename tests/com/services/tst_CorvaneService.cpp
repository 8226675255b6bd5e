#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <functional>

#include "FixtureServer.h"
#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"
#include "core/AppContext.h"

using Call = std::function<void(CorvaneService &)>;
using Pairs = FixtureServer::Pairs;
using Answer = FixtureServer::Answer;
Q_DECLARE_METATYPE(Call)

namespace {

ServiceResultEvent eventAt(const QSignalSpy &spy, int index)
{
    return spy.at(index).at(0).value<ServiceResultEvent>();
}

QVariantMap headersOf(const ServiceResultEvent &event)
{
    return event.response().value(QStringLiteral("headers")).toMap();
}

// Every getter's endpoint answers with an empty list, so any call completes.
void answerAllEndpoints(FixtureServer &server)
{
    const QStringList files{"block.cfc",          "image.cfc", "label.cfc",   "page.cfc",
                            "page_post_type.cfc", "post.cfc",  "teacher.cfc", "type.cfc"};
    for (const QString &file : files)
        server.routeApi(file, Answer::json("[]"));
}

} // namespace

class tst_CorvaneService : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void sendsQueryKeysInOrder_data();
    void sendsQueryKeysInOrder();

    void fillsTheResponseRecord();
    void followsRedirectsToTheFinalAddress();
    void countsEveryByteOfALargeBody();
    void repeatedHeaderEndsWithTheLaterValue();

    void dispatchesEveryStatus_data();
    void dispatchesEveryStatus();

    void decodesTheBody_data();
    void decodesTheBody();

    void givesEachRequestItsOwnRecord();
    void keepsTheAddressItWasBuiltWith();

    void dispatchesNothingOnIoFailure_data();
    void dispatchesNothingOnIoFailure();
    void dispatchesNothingWhenThePortIsClosed();

    void cloneKeepsEveryField_data();
    void cloneKeepsEveryField();

private:
    std::unique_ptr<FixtureServer> m_server;
};

void tst_CorvaneService::init()
{
    m_server = std::make_unique<FixtureServer>();
    QVERIFY(m_server->isListening());
    m_server->useAsApi();
    answerAllEndpoints(*m_server);
}

void tst_CorvaneService::sendsQueryKeysInOrder_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("type");
    QTest::addColumn<Pairs>("query");

    const QString typeList = QStringLiteral("%1,%2").arg(AppContext::instance()->contentType(1),
                                                         AppContext::instance()->contentType(3));

    QTest::newRow("posts: a type list and inc abstract")
        << Call([typeList](CorvaneService &s) { s.getPosts(typeList, {}, {}, {}, "abstract"); })
        << "post.cfc" << CorvaneResultEvent::POSTS_RESULT
        << Pairs{{"method", "get"}, {"type_id", typeList}, {"label_id", ""},
                 {"id", ""},        {"name", ""},          {"inc", "abstract"},
                 {"page", "1"},     {"rpp", "500"},        {"is_featured", "false"}};
    QTest::newRow("posts: featured, empty feature")
        << Call([](CorvaneService &s) {
               s.getPosts({}, {}, {}, {}, "abstract,byline,content", 2, 50, true, "");
           })
        << "post.cfc" << CorvaneResultEvent::POSTS_RESULT
        << Pairs{{"method", "get"}, {"type_id", ""}, {"label_id", ""},
                 {"id", ""},        {"name", ""},    {"inc", "abstract,byline,content"},
                 {"page", "2"},     {"rpp", "50"},   {"is_featured", "true"}};
    QTest::newRow("posts: a feature list comes last") << Call([](CorvaneService &s) {
        s.getPosts({}, "L1", "P9", "a-name", "abstract", 1, 50, false, "home,leader");
    }) << "post.cfc" << CorvaneResultEvent::POSTS_RESULT
                                                      << Pairs{{"method", "get"},
                                                               {"type_id", ""},
                                                               {"label_id", "L1"},
                                                               {"id", "P9"},
                                                               {"name", "a-name"},
                                                               {"inc", "abstract"},
                                                               {"page", "1"},
                                                               {"rpp", "50"},
                                                               {"is_featured", "false"},
                                                               {"feature", "home,leader"}};
    QTest::newRow("posts: rpp above the cap")
        << Call([](CorvaneService &s) { s.getPosts({}, {}, {}, {}, {}, 1, 501); }) << "post.cfc"
        << CorvaneResultEvent::POSTS_RESULT
        << Pairs{{"method", "get"}, {"type_id", ""}, {"label_id", ""},
                 {"id", ""},        {"name", ""},    {"inc", ""},
                 {"page", "1"},     {"rpp", "500"},  {"is_featured", "false"}};
    QTest::newRow("blocks: defaults")
        << Call([](CorvaneService &s) { s.getBlocks(); }) << "block.cfc"
        << CorvaneResultEvent::BLOCKS_RESULT
        << Pairs{{"method", "get"}, {"page_id", ""}, {"id", ""},    {"name", ""},
                 {"inc", ""},       {"page", "1"},   {"rpp", "500"}};
    QTest::newRow("blocks: every argument, rpp far above the cap")
        << Call([](CorvaneService &s) { s.getBlocks("PG", "B1", "intro", "content", 4, 10000); })
        << "block.cfc" << CorvaneResultEvent::BLOCKS_RESULT
        << Pairs{{"method", "get"},  {"page_id", "PG"}, {"id", "B1"},  {"name", "intro"},
                 {"inc", "content"}, {"page", "4"},     {"rpp", "500"}};
    QTest::newRow("images") << Call([](CorvaneService &s) {
        s.getImages("PG", {}, {}, "abstract,content", 1, 50);
    }) << "image.cfc" << CorvaneResultEvent::IMAGES_RESULT
                            << Pairs{{"method", "get"}, {"page_id", "PG"},           {"id", ""},
                                     {"name", ""},      {"inc", "abstract,content"}, {"page", "1"},
                                     {"rpp", "50"}};
    QTest::newRow("labels")
        << Call([](CorvaneService &s) {
               s.getLabels("T1", "PG", "tag", "L1", "water", "abstract,content", 2, 50);
           })
        << "label.cfc" << CorvaneResultEvent::LABELS_RESULT
        << Pairs{{"method", "get"}, {"type_id", "T1"}, {"page_id", "PG"},           {"type", "tag"},
                 {"id", "L1"},      {"name", "water"}, {"inc", "abstract,content"}, {"page", "2"},
                 {"rpp", "50"}};
    QTest::newRow("pages") << Call([](CorvaneService &s) {
        s.getPages("PARENT", {}, "about", "gallery", {}, 1, 50);
    }) << "page.cfc" << CorvaneResultEvent::PAGES_RESULT
                           << Pairs{{"method", "get"},   {"parent_id", "PARENT"},
                                    {"id", ""},          {"name", "about"},
                                    {"type", "gallery"}, {"inc", ""},
                                    {"page", "1"},       {"rpp", "50"}};
    QTest::newRow("page post types: no inc key")
        << Call([](CorvaneService &s) { s.getPagePostTypes({}, "news", "News", 1, 50); })
        << "page_post_type.cfc" << CorvaneResultEvent::PAGE_POST_TYPES_RESULT
        << Pairs{{"method", "get"}, {"id", ""},    {"name", "news"},
                 {"title", "News"}, {"page", "1"}, {"rpp", "50"}};
    QTest::newRow("teachers") << Call([](CorvaneService &s) { s.getTeachers("T7"); })
                              << "teacher.cfc" << CorvaneResultEvent::TEACHERS_RESULT
                              << Pairs{{"method", "get"}, {"id", "T7"},  {"name", ""},
                                       {"inc", ""},       {"page", "1"}, {"rpp", "500"}};
    QTest::newRow("types") << Call([](CorvaneService &s) {
        s.getTypes("reader", {}, {}, {}, 3, 50);
    }) << "type.cfc" << CorvaneResultEvent::TYPES_RESULT
                           << Pairs{{"method", "get"}, {"app", "reader"}, {"id", ""},
                                    {"name", ""},      {"inc", ""},       {"page", "3"},
                                    {"rpp", "50"}};
    QTest::newRow("reserved characters survive as data")
        << Call([](CorvaneService &s) { s.getTeachers({}, "Halvik & Rask = 1+1 %20 \u00e9"); })
        << "teacher.cfc" << CorvaneResultEvent::TEACHERS_RESULT
        << Pairs{{"method", "get"}, {"id", ""},    {"name", "Halvik & Rask = 1+1 %20 \u00e9"},
                 {"inc", ""},       {"page", "1"}, {"rpp", "500"}};
}

void tst_CorvaneService::sendsQueryKeysInOrder()
{
    QFETCH(Call, call);
    QFETCH(QString, file);
    QFETCH(QString, type);
    QFETCH(Pairs, query);

    CorvaneService service;
    QSignalSpy spy(&service, &CorvaneService::serviceResult);
    call(service);
    QVERIFY(FixtureServer::waitFor(spy));

    QCOMPARE(m_server->requestCount(), 1);
    const FixtureServer::Request request = m_server->lastRequest();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, FixtureServer::API_PATH + file);
    QCOMPARE(request.query, query);
    QCOMPARE(eventAt(spy, 0).type(), type);
}

void tst_CorvaneService::fillsTheResponseRecord()
{
    const QByteArray body = R"([{"id":"P1","title":"Floor Update"}])";
    m_server->routeApi("post.cfc", Answer::json(body)
                                       .withHeader("X-ApiLimits-Page", "1")
                                       .withHeader("X-ApiLimits-Rpp", "50")
                                       .withHeader("X-ApiLimits-RowTotal", "1"));
    CorvaneService service;
    QSignalSpy spy(&service, &CorvaneService::serviceResult);
    service.getPosts({}, {}, "P1");
    QVERIFY(FixtureServer::waitFor(spy));
    QCOMPARE(spy.count(), 1);

    const ServiceResultEvent event = eventAt(spy, 0);
    const QVariantMap response = event.response();
    QCOMPARE(response.value("status").toInt(), 200);
    QCOMPARE(event.status(), 200);
    QCOMPARE(response.value("bytesLoaded").toLongLong(), qint64(body.size()));
    const QUrl url(response.value("url").toString());
    QCOMPARE(url.path(), FixtureServer::API_PATH + "post.cfc");
    QCOMPARE(url.port(), int(m_server->port()));
    const QVariantMap headers = headersOf(event);
    QCOMPARE(headers.value("X-ApiLimits-Page").toString(), QString("1"));
    QCOMPARE(headers.value("X-ApiLimits-Rpp").toString(), QString("50"));
    QCOMPARE(headers.value("X-ApiLimits-RowTotal").toString(), QString("1"));
    QCOMPARE(headers.value("Content-Length").toString(), QString::number(body.size()));
    QCOMPARE(event.raw(), QString::fromUtf8(body));
    const QVariantList items = event.results().toList();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.at(0).toMap().value("title").toString(), QString("Floor Update"));
    QVERIFY(!event.bubbles());
    QVERIFY(!event.cancelable());
}

void tst_CorvaneService::followsRedirectsToTheFinalAddress()
{
    const QString moved = m_server->url().toString() + "moved/post.cfc";
    m_server->routeApi("post.cfc", Answer::redirect(moved).withHeader("X-Hop", "first"));
    m_server->route("/moved/post.cfc", Answer::json("[]").withHeader("X-Final", "yes"));

    CorvaneService service;
    QSignalSpy spy(&service, &CorvaneService::serviceResult);
    service.getPosts();
    QVERIFY(FixtureServer::waitFor(spy));
    QCOMPARE(spy.count(), 1);

    const ServiceResultEvent event = eventAt(spy, 0);
    QCOMPARE(event.status(), 200);
    QCOMPARE(event.response().value("url").toString(), moved);
    QCOMPARE(headersOf(event).value("X-Final").toString(), QString("yes"));
    QVERIFY(!headersOf(event).contains("X-Hop"));
    QCOMPARE(m_server->requestCount(), 2);
}

void tst_CorvaneService::countsEveryByteOfALargeBody()
{
    // Large enough to arrive in many reads.
    QByteArray body = "[";
    for (int i = 0; i < 4000; ++i)
        body += (i ? "," : "") + QByteArray(R"({"id":")") + QByteArray::number(i)
                + R"(","content":"<p>Minutes of the sitting, paragraph )" + QByteArray::number(i)
                + R"(.</p>"})";
    body += "]";
    m_server->routeApi("block.cfc", Answer::json(body));

    CorvaneService service;
    QSignalSpy spy(&service, &CorvaneService::serviceResult);
    service.getBlocks();
    QVERIFY(FixtureServer::waitFor(spy));

    const ServiceResultEvent event = eventAt(spy, 0);
    QCOMPARE(event.response().value("bytesLoaded").toLongLong(), qint64(body.size()));
    QCOMPARE(event.results().toList().size(), 4000);
    QCOMPARE(event.raw().size(), body.size());
}

void tst_CorvaneService::repeatedHeaderEndsWithTheLaterValue()
{
    // Qt folds a repeated header into one value joined by ", "; the later
    // value is the last part of it.
    m_server->routeApi("label.cfc", Answer::json("[]")
                                        .withHeader("X-ApiDebug-RecordCount", "7")
                                        .withHeader("X-ApiDebug-RecordCount", "0"));
    CorvaneService service;
    QSignalSpy spy(&service, &CorvaneService::serviceResult);
    service.getLabels();
    QVERIFY(FixtureServer::waitFor(spy));

    const QString value = headersOf(eventAt(spy, 0)).value("X-ApiDebug-RecordCount").toString();
    QCOMPARE(value, QString("7, 0"));
}

void tst_CorvaneService::dispatchesEveryStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<int>("items"); // -1: an empty object

    QTest::newRow("201 with a list")
        << 201 << QByteArray(R"([{"id":"1"}])") << QByteArray("application/json") << 1;
    QTest::newRow("204 without a body")
        << 204 << QByteArray() << QByteArray("application/json") << -1;
    QTest::newRow("400 with an error record")
        << 400 << QByteArray(R"({"error":"bad rpp"})") << QByteArray("application/json") << -2;
    QTest::newRow("404 with an HTML page")
        << 404 << QByteArray("<html><body>Not here</body></html>") << QByteArray("text/html") << -1;
    QTest::newRow("500 with a list")
        << 500 << QByteArray(R"([{"id":"1"},{"id":"2"}])") << QByteArray("application/json") << 2;
    QTest::newRow("503 with an empty list")
        << 503 << QByteArray("[]") << QByteArray("application/json") << 0;
}

void tst_CorvaneService::dispatchesEveryStatus()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(int, items);

    m_server->routeApi("page.cfc", Answer::text(body, contentType, status));
    CorvaneService service;
    QSignalSpy spy(&service, &CorvaneService::serviceResult);
    service.getPages();
    QVERIFY(FixtureServer::waitFor(spy));
    QCOMPARE(spy.count(), 1);

    const ServiceResultEvent event = eventAt(spy, 0);
    QCOMPARE(event.type(), CorvaneResultEvent::PAGES_RESULT);
    QCOMPARE(event.status(), status);
    QCOMPARE(event.raw(), QString::fromUtf8(body));
    QCOMPARE(event.response().value("bytesLoaded").toLongLong(), qint64(body.size()));
    if (items >= 0) {
        QCOMPARE(event.results().typeId(), QMetaType::QVariantList);
        QCOMPARE(event.results().toList().size(), items);
    } else if (items == -1) {
        QCOMPARE(event.results().typeId(), QMetaType::QVariantMap);
        QVERIFY(event.results().toMap().isEmpty());
    } else {
        QCOMPARE(event.results().toMap().value("error").toString(), QString("bad rpp"));
    }
}

void tst_CorvaneService::decodesTheBody_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QVariant>("results");

    const QVariantMap empty;
    QTest::newRow("empty list") << QByteArray("[]") << QVariant(QVariantList());
    QTest::newRow("empty body") << QByteArray() << QVariant(empty);
    QTest::newRow("plain text") << QByteArray("Service temporarily unavailable") << QVariant(empty);
    QTest::newRow("HTML page") << QByteArray(
        "<!DOCTYPE html><html><head><title>Error</title></head></html>")
                               << QVariant(empty);
    QTest::newRow("list cut short") << QByteArray(R"([{"id":"P1"},{"id":)") << QVariant(empty);
    QTest::newRow("list after white space") << QByteArray("\r\n\t [{\"id\":\"P1\"}]")
                                            << QVariant(QVariantList{QVariantMap{{"id", "P1"}}});
    QTest::newRow("a record") << QByteArray(R"({"id":"P1"})")
                              << QVariant(QVariantMap{{"id", "P1"}});
    QTest::newRow("non-ASCII text")
        << QByteArray(R"([{"title":"Caf\u00e9 \u2014 \u20ac42"}])")
        << QVariant(QVariantList{
               QVariantMap{{"title", QString::fromUtf8("Caf\u00e9 \u2014 \u20ac42")}}});
}

void tst_CorvaneService::decodesTheBody()
{
    QFETCH(QByteArray, body);
    QFETCH(QVariant, results);

    m_server->routeApi("type.cfc", Answer::json(body));
    CorvaneService service;
    QSignalSpy spy(&service, &CorvaneService::serviceResult);
    service.getTypes();
    QVERIFY(FixtureServer::waitFor(spy));
    QCOMPARE(spy.count(), 1);

    // The body is decoded when first read, by whichever copy reads it.
    const ServiceResultEvent event = eventAt(spy, 0);
    const ServiceResultEvent copy = event;
    QCOMPARE(event.body(), body);
    QCOMPARE(copy.results().typeId(), results.typeId());
    QCOMPARE(copy.results(), results);
    QCOMPARE(event.results(), results);
    QCOMPARE(event.clone().results(), results);
    QCOMPARE(event.raw(), QString::fromUtf8(body));
}

void tst_CorvaneService::givesEachRequestItsOwnRecord()
{
    m_server->routeApi("post.cfc", [](const FixtureServer::Request &request) {
        const QByteArray page = request.value("page").toUtf8();
        return Answer::json("[{\"page\":" + page + "}]").withHeader("X-ApiLimits-Page", page);
    });
    CorvaneService service;
    QSignalSpy spy(&service, &CorvaneService::serviceResult);
    service.getPosts({}, {}, {}, {}, {}, 1, 50);
    service.getPosts({}, {}, {}, {}, {}, 2, 50);
    QVERIFY(FixtureServer::waitFor(spy, 2));
    QCOMPARE(spy.count(), 2);

    QStringList pages;
    for (int i = 0; i < 2; ++i) {
        const ServiceResultEvent event = eventAt(spy, i);
        const QString page = headersOf(event).value("X-ApiLimits-Page").toString();
        QCOMPARE(event.results().toList().at(0).toMap().value("page").toString(), page);
        QVERIFY(event.response().value("url").toString().contains("page=" + page));
        pages.append(page);
    }
    pages.sort();
    QCOMPARE(pages, QStringList({"1", "2"}));
}

void tst_CorvaneService::keepsTheAddressItWasBuiltWith()
{
    CorvaneService early;
    FixtureServer other;
    QVERIFY(other.isListening());
    answerAllEndpoints(other);
    other.useAsApi();
    CorvaneService late;

    QSignalSpy earlySpy(&early, &CorvaneService::serviceResult);
    QSignalSpy lateSpy(&late, &CorvaneService::serviceResult);
    early.getTeachers();
    late.getTeachers();
    QVERIFY(FixtureServer::waitFor(earlySpy));
    QVERIFY(FixtureServer::waitFor(lateSpy));
    QCOMPARE(m_server->requestCount(), 1);
    QCOMPARE(other.requestCount(), 1);
}

void tst_CorvaneService::dispatchesNothingOnIoFailure_data()
{
    QTest::addColumn<Answer>("answer");

    QTest::newRow("body cut short after the headers") << Answer::dropped();
    QTest::newRow("an error status cut short") << [] {
        Answer answer = Answer::dropped("<html>");
        answer.status = 500;
        return answer;
    }();
    QTest::newRow("connection closed before any answer") << Answer::closed();
}

void tst_CorvaneService::dispatchesNothingOnIoFailure()
{
    QFETCH(Answer, answer);

    m_server->routeApi("post.cfc", answer);
    CorvaneService service;
    auto *network = AppContext::instance()->network();
    QVERIFY(network);
    QSignalSpy finished(network, &QNetworkAccessManager::finished);
    QSignalSpy spy(&service, &CorvaneService::serviceResult);

    service.getPosts();
    // The manager reports the reply done; the client's own handling has run
    // by the time control returns here.
    QVERIFY(FixtureServer::waitFor(finished));
    QVERIFY(finished.at(0).at(0).value<QNetworkReply *>() != nullptr);
    // The request went out once: no retry, by the client or the network stack.
    QCOMPARE(m_server->requests(FixtureServer::API_PATH + "post.cfc").size(), 1);
    QCOMPARE(spy.count(), 0);

    // The client keeps no state from the failure: the next answer arrives.
    m_server->routeApi("post.cfc", Answer::json("[]"));
    service.getPosts();
    QVERIFY(FixtureServer::waitFor(spy));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(eventAt(spy, 0).status(), 200);
}

void tst_CorvaneService::dispatchesNothingWhenThePortIsClosed()
{
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    AppContext::instance()->overrideConfig(
        "apiUrl", QStringLiteral("http://127.0.0.1:%1/public/api/v0/").arg(port));

    CorvaneService service;
    QSignalSpy finished(AppContext::instance()->network(), &QNetworkAccessManager::finished);
    QSignalSpy spy(&service, &CorvaneService::serviceResult);
    service.getPosts();
    service.getBlocks();
    QVERIFY(FixtureServer::waitFor(finished, 2));
    QCOMPARE(spy.count(), 0);
}

void tst_CorvaneService::cloneKeepsEveryField_data()
{
    QTest::addColumn<bool>("bubbles");
    QTest::addColumn<bool>("cancelable");

    QTest::newRow("defaults") << false << false;
    QTest::newRow("bubbling") << true << false;
    QTest::newRow("cancelable") << false << true;
}

void tst_CorvaneService::cloneKeepsEveryField()
{
    QFETCH(bool, bubbles);
    QFETCH(bool, cancelable);

    const QVariantMap response{{"status", 404}, {"url", "http://127.0.0.1/x"}};
    const QVariant results = QVariantList{QVariantMap{{"id", "P1"}}};
    const CorvaneResultEvent event(CorvaneResultEvent::LABELS_RESULT, results, response,
                                   "[{\"id\":\"P1\"}]", bubbles, cancelable);
    const ServiceResultEvent copy = event.clone();
    QCOMPARE(copy.type(), QString("labelsResult"));
    QCOMPARE(copy.results(), results);
    QCOMPARE(copy.response(), response);
    QCOMPARE(copy.raw(), QString("[{\"id\":\"P1\"}]"));
    QCOMPARE(copy.body(), QByteArray("[{\"id\":\"P1\"}]"));
    QCOMPARE(copy.bubbles(), bubbles);
    QCOMPARE(copy.cancelable(), cancelable);
    QCOMPARE(copy.status(), 404);
}

QTEST_MAIN(tst_CorvaneService)
#include "tst_CorvaneService.moc"
