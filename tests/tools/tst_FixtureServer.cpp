#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureDataSet.h"
#include "FixtureServer.h"
#include "core/AppContext.h"

namespace {

struct Reply
{
    int status = 0;
    QByteArray body;
    QNetworkReply *raw = nullptr;

    QJsonArray items() const { return QJsonDocument::fromJson(body).array(); }
    QByteArray header(const QByteArray &name) const { return raw->rawHeader(name); }
};

QString postsPath()
{
    return FixtureServer::API_PATH + QStringLiteral("post.cfc");
}

QString type(int n)
{
    return AppContext::instance()->contentType(n);
}

} // namespace

class tst_FixtureServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void recordsTheQueryInWireOrder();
    void answersUnknownPathsWith404();
    void servesFixedRoutesFromARoutesFile();
    void refusesAFolderWithoutRoutes();

    void everyEndpointAnswersAList_data();
    void everyEndpointAnswersAList();

    void everyContentTypeHasPosts_data();
    void everyContentTypeHasPosts();

    void selectsPosts_data();
    void selectsPosts();

    void liftsTheMatchingFeature();

    void leavesOutHeavyFieldsUnlessIncluded_data();
    void leavesOutHeavyFieldsUnlessIncluded();

    void pagesThroughTheSelection_data();
    void pagesThroughTheSelection();

    void postsCarryTheirNestedRecords();

private:
    Reply get(const QString &pathAndQuery);

    FixtureServer m_server;
    QNetworkAccessManager m_network;
    QList<QNetworkReply *> m_replies;
};

void tst_FixtureServer::initTestCase()
{
    QVERIFY(m_server.isListening());
    FixtureDataSet data(FixtureDataSet::fixturesDirectory());
    QVERIFY2(data.load(), qPrintable(data.error()));
    QVERIFY(data.paths().contains(postsPath()));
    data.install(m_server);
}

void tst_FixtureServer::cleanup()
{
    qDeleteAll(m_replies);
    m_replies.clear();
    m_server.clearRequests();
}

Reply tst_FixtureServer::get(const QString &pathAndQuery)
{
    QNetworkReply *reply =
        m_network.get(QNetworkRequest(QUrl(m_server.url().toString() + pathAndQuery.mid(1))));
    m_replies.append(reply);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished() && !FixtureServer::waitFor(finished))
        return {};
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
            reply};
}

void tst_FixtureServer::recordsTheQueryInWireOrder()
{
    QSignalSpy served(&m_server, &FixtureServer::requestServed);
    get("/public/api/v0/post.cfc?z=1&a=&z=2&flag&name=Halvik%20%26%20Rask");
    QCOMPARE(served.count(), 1);
    QCOMPARE(m_server.requestCount(), 1);

    const FixtureServer::Request request = m_server.lastRequest();
    QCOMPARE(request.path, postsPath());
    const FixtureServer::Pairs expected{
        {"z", "1"}, {"a", ""}, {"z", "2"}, {"flag", QString()}, {"name", "Halvik & Rask"}};
    QCOMPARE(request.query, expected);
    QCOMPARE(request.keys(), QStringList({"z", "a", "z", "flag", "name"}));
    QCOMPARE(request.value("z"), QString("1"));
    QVERIFY(!request.value("a").isNull());
    QVERIFY(request.value("missing").isNull());
    QCOMPARE(served.at(0).at(0).value<FixtureServer::Request>().path, postsPath());
}

void tst_FixtureServer::answersUnknownPathsWith404()
{
    const Reply reply = get("/public/api/v0/nowhere.cfc?method=get");
    QCOMPARE(reply.status, 404);
    QVERIFY(QJsonDocument::fromJson(reply.body).isObject());
    QCOMPARE(m_server.requests("/public/api/v0/nowhere.cfc").size(), 1);
}

void tst_FixtureServer::servesFixedRoutesFromARoutesFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir(dir.path()).mkdir("social");
    QFile body(dir.filePath("social/timeline.json"));
    QVERIFY(body.open(QIODevice::WriteOnly));
    body.write(R"([{"id":1}])");
    body.close();
    QFile routes(dir.filePath("social/routes.json"));
    QVERIFY(routes.open(QIODevice::WriteOnly));
    routes.write(R"({"routes": [
        {"path": "/timeline.json", "file": "timeline.json", "headers": {"X-Rate": "150"}},
        {"path": "/down", "body": "<html>down</html>", "status": 503, "contentType": "text/html"},
        {"path": "/inline", "json": {"ok": true}, "status": 201}
    ]})");
    routes.close();

    FixtureDataSet data(dir.path());
    QVERIFY2(data.load(), qPrintable(data.error()));
    QCOMPARE(data.paths(), QStringList({"/timeline.json", "/down", "/inline"}));
    FixtureServer server;
    data.install(server);

    QNetworkAccessManager network;
    const auto fetch = [&](const QString &path) {
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(server.url().toString() + path)));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        FixtureServer::waitFor(finished);
        reply->deleteLater();
        return reply;
    };
    QNetworkReply *timeline = fetch("timeline.json");
    QCOMPARE(timeline->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(timeline->readAll(), QByteArray(R"([{"id":1}])"));
    QCOMPARE(timeline->rawHeader("X-Rate"), QByteArray("150"));
    QNetworkReply *down = fetch("down");
    QCOMPARE(down->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);
    QCOMPARE(down->rawHeader("Content-Type"), QByteArray("text/html"));
    QCOMPARE(down->readAll(), QByteArray("<html>down</html>"));
    QNetworkReply *inline_ = fetch("inline");
    QCOMPARE(inline_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
    QCOMPARE(QJsonDocument::fromJson(inline_->readAll()).object().value("ok").toBool(), true);
}

void tst_FixtureServer::refusesAFolderWithoutRoutes()
{
    QTemporaryDir dir;
    FixtureDataSet empty(dir.path());
    QVERIFY(!empty.load());
    QVERIFY(!empty.error().isEmpty());
    FixtureDataSet missing(dir.filePath("gone"));
    QVERIFY(!missing.load());
}

void tst_FixtureServer::everyEndpointAnswersAList_data()
{
    QTest::addColumn<QString>("file");
    for (const char *file : {"block.cfc", "image.cfc", "label.cfc", "page.cfc",
                             "page_post_type.cfc", "post.cfc", "teacher.cfc", "type.cfc"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

void tst_FixtureServer::everyEndpointAnswersAList()
{
    QFETCH(QString, file);
    const Reply reply =
        get(FixtureServer::API_PATH + file + "?method=get&id=&name=&page=1&rpp=500");
    QCOMPARE(reply.status, 200);
    QVERIFY(QJsonDocument::fromJson(reply.body).isArray());
    QVERIFY(!reply.items().isEmpty());
}

void tst_FixtureServer::everyContentTypeHasPosts_data()
{
    QTest::addColumn<int>("n");
    for (int n = 1; n <= 13; ++n)
        QTest::addRow("type %d", n) << n;
}

void tst_FixtureServer::everyContentTypeHasPosts()
{
    QFETCH(int, n);
    const Reply reply = get(postsPath() + "?method=get&type_id=" + type(n) + "&rpp=500");
    QCOMPARE(reply.status, 200);
    const QJsonArray items = reply.items();
    QVERIFY2(items.size() >= 3 && items.size() <= 8, qPrintable(QString::number(items.size())));
    for (const QJsonValue &item : items)
        QCOMPARE(item["type"]["id"].toString(), type(n));
}

void tst_FixtureServer::selectsPosts_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("count");

    const QString housing = "0b8f4a10-1c2d-4e3f-8a03-000000000001";
    QTest::newRow("all posts") << "method=get&type_id=&label_id=&is_featured=false" << 55;
    QTest::newRow("two types") << "type_id=" + type(1) + "," + type(3) << 10;
    QTest::newRow("two types with a blank") << "type_id=" + type(1) + ",%20" + type(3) << 10;
    QTest::newRow("an unknown type") << "type_id=0b8f4a10-0000-0000-0000-000000000000" << 0;
    QTest::newRow("a label") << "label_id=" + housing << 3;
    QTest::newRow("featured") << "is_featured=true" << 15;
    QTest::newRow("featured of one type") << "is_featured=true&type_id=" + type(1) << 3;
    QTest::newRow("a feature") << "feature=leader" << 3;
    QTest::newRow("two features") << "feature=leader,three-years" << 6;
    QTest::newRow("feature and type") << "feature=home&type_id=" + type(10) << 1;
    QTest::newRow("by name") << "name=the-budget-is-a-moral-document" << 1;
}

void tst_FixtureServer::selectsPosts()
{
    QFETCH(QString, query);
    QFETCH(int, count);

    const Reply reply = get(postsPath() + "?" + query);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.items().size(), count);
    QCOMPARE(reply.header("X-ApiLimits-RowTotal"), QByteArray::number(count));
}

void tst_FixtureServer::liftsTheMatchingFeature()
{
    const QJsonArray items = get(postsPath() + "?feature=leader&inc=").items();
    QCOMPARE(items.size(), 3);
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        QCOMPARE(item["feature_name"].toString(), QString("leader"));
        bool found = false;
        for (const QJsonValue &feature : item["features"].toArray()) {
            if (feature["name"] != "leader")
                continue;
            found = true;
            QCOMPARE(item["date_is_featured"], feature["date_featured"]);
            QCOMPARE(item["date_is_featured_to"], feature["date_featured_to"]);
        }
        QVERIFY(found);
    }
    // Without a feature selector nothing is lifted.
    const QJsonArray plain = get(postsPath() + "?type_id=" + type(1)).items();
    for (const QJsonValue &item : plain)
        QVERIFY(!item.toObject().contains("feature_name"));
}

void tst_FixtureServer::leavesOutHeavyFieldsUnlessIncluded_data()
{
    QTest::addColumn<QString>("inc");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    QTest::newRow("none") << "" << QStringList() << QStringList({"abstract", "byline", "content"});
    QTest::newRow("abstract") << "abstract" << QStringList({"abstract"})
                              << QStringList({"byline", "content"});
    QTest::newRow("all three") << "abstract,byline,content"
                               << QStringList({"abstract", "byline", "content"}) << QStringList();
}

void tst_FixtureServer::leavesOutHeavyFieldsUnlessIncluded()
{
    QFETCH(QString, inc);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    const QJsonArray items = get(postsPath() + "?type_id=" + type(1) + "&inc=" + inc).items();
    QVERIFY(!items.isEmpty());
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        QVERIFY(item.contains("title"));
        for (const QString &field : present)
            QVERIFY2(item.contains(field), qPrintable(field));
        for (const QString &field : absent)
            QVERIFY2(!item.contains(field), qPrintable(field));
    }
}

void tst_FixtureServer::pagesThroughTheSelection_data()
{
    QTest::addColumn<int>("rpp");
    QTest::addColumn<QList<int>>("sizes");

    QTest::newRow("rpp 2") << 2 << QList<int>{2, 2, 1, 0};
    QTest::newRow("rpp 5") << 5 << QList<int>{5, 0};
    QTest::newRow("rpp 50") << 50 << QList<int>{5};
}

void tst_FixtureServer::pagesThroughTheSelection()
{
    QFETCH(int, rpp);
    QFETCH(QList<int>, sizes);

    const QString base = postsPath() + "?type_id=" + type(1) + "&rpp=" + QString::number(rpp);
    const QJsonArray all = get(postsPath() + "?type_id=" + type(1)).items();
    QJsonArray joined;
    for (int page = 1; page <= sizes.size(); ++page) {
        const Reply reply = get(base + "&page=" + QString::number(page));
        const QJsonArray items = reply.items();
        QCOMPARE(items.size(), sizes.at(page - 1));
        QCOMPARE(reply.header("X-ApiLimits-Page"), QByteArray::number(page));
        QCOMPARE(reply.header("X-ApiLimits-Rpp"), QByteArray::number(rpp));
        QCOMPARE(reply.header("X-ApiLimits-RowTotal"), QByteArray::number(all.size()));
        QCOMPARE(reply.header("X-ApiDebug-RecordCount"), QByteArray::number(items.size()));
        for (const QJsonValue &item : items)
            joined.append(item);
    }
    QCOMPARE(joined, all);
}

void tst_FixtureServer::postsCarryTheirNestedRecords()
{
    const QJsonArray items = get(postsPath() + "?inc=abstract,byline,content").items();
    int pictures = 0;
    int videosWithIdOnly = 0;
    int files = 0;
    QString previous;
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        QCOMPARE(item["id"].toString().size(), 36);
        QVERIFY(!item["title"].toString().isEmpty());
        QVERIFY(item["content"].toString().startsWith('<'));
        // Newest first, in the SQLite date form.
        const QString written = item["date_written"].toString();
        QVERIFY(QDateTime::fromString(written, "yyyy-MM-dd HH:mm:ss").isValid());
        QVERIFY(previous.isEmpty() || written <= previous);
        previous = written;
        if (!item["image"]["sizes"]["normal"]["url"].toString().isEmpty())
            ++pictures;
        const QJsonArray videos = item["youtubes"].toArray();
        if (!videos.isEmpty() && !videos.at(0).toObject().contains("image_normal_url"))
            ++videosWithIdOnly;
        for (const QJsonValue &file : item["files"].toArray()) {
            QVERIFY(!file["url"].toString().isEmpty());
            ++files;
        }
    }
    QVERIFY(pictures >= 3);
    QVERIFY(videosWithIdOnly >= 1);
    QVERIFY(files >= 1);
}

QTEST_MAIN(tst_FixtureServer)
#include "tst_FixtureServer.moc"
