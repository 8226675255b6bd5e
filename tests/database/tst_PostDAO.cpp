#include "FixtureServer.h"
#include "TestClock.h"
#include "TestStorage.h"

#include "com/services/corvane/CorvaneService.h"
#include "core/AppContext.h"
#include "database/Database.h"
#include "database/PostDAO.h"
#include "utils/AppUtil.h"

#include "database/Sqlite.h"
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// JSON written with single quotes, so the test tables stay readable.
QByteArray quoted(const char *text)
{
    return QByteArray(text).replace('\'', '"');
}

QVariantMap parse(const char *json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(quoted(json), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON: %s", json);
    return document.toVariant().toMap();
}

QByteArray json(const QVariant &value)
{
    return QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact);
}

QVariantMap post(const QString &id, const QString &typeId, const QString &written,
                 const QVariant &featured = QVariant())
{
    QVariantMap item{
        {"id", id},
        {"type", QVariantMap{{"id", typeId}, {"name", "n-" + typeId}, {"title", "Type " + typeId}}},
        {"name", id},
        {"title", "Title " + id},
        {"date_written", written}};
    if (featured.isValid())
        item.insert("date_is_featured", featured);
    return item;
}

QStringList ids(const QVariantList &rows)
{
    QStringList list;
    for (const QVariant &row : rows)
        list.append(row.toMap().value("id").toString());
    return list;
}

} // namespace

class tst_PostDAO : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestStorage> m_storage;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<FixtureServer> m_server;

    SqliteConnection &conn() const { return AppContext::instance()->db()->conn(); }

    void exec(const QString &text)
    {
        SqliteStatement query(conn());
        QVERIFY2(query.exec(text), qPrintable(query.lastError().text()));
    }

    QList<QVariantList> select(const QString &text)
    {
        SqliteStatement query(conn());
        QList<QVariantList> rows;
        if (!query.exec(text))
            return rows;
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.columnCount(); ++i)
                row.append(query.value(i));
            rows.append(row);
        }
        return rows;
    }

    // The stored row of one post, all columns.
    QVariantMap stored(const QString &id)
    {
        PostDAO reader;
        reader.setMode(reader.RECORD_MODE);
        reader.setId(id);
        const QVariantList rows = reader.find();
        return rows.isEmpty() ? QVariantMap() : rows.first().toMap();
    }

    // Posts of three types written a day apart; p4 and p5 are featured.
    void storeSample()
    {
        PostDAO dao;
        dao.process(QVariantList{
            post("p1", "A", "2024-01-01T08:00:00.000Z"),
            post("p2", "B", "2024-01-02T08:00:00.000Z"),
            post("p3", "C", "2024-01-03T08:00:00.000Z"),
            post("p4", "A", "2024-01-04T08:00:00.000Z", "2024-02-01T00:00:00.000Z"),
            post("p5", "B", "2024-01-05T08:00:00.000Z", "2024-02-03T00:00:00.000Z"),
            post("p6", "C", "2024-01-06T08:00:00.000Z", "2024-02-02T00:00:00.000Z"),
        });
    }

    // Syncs and waits for the store's completion event.
    void syncAndWait(PostDAO &dao)
    {
        QSignalSpy done(&dao, &BaseDAO::daoEvent);
        dao.sync();
        QVERIFY(FixtureServer::waitFor(done, 2));
    }

private slots:
    void initTestCase() { qRegisterMetaType<DAOEvent>(); }

    void init()
    {
        m_storage = std::make_unique<TestStorage>();
        m_clock = std::make_unique<TestClock>(QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC));
        AppContext::instance()->db()->init("local.db", "assets/database/base.db",
                                           AppUtil::version());
        QVERIFY(conn().isOpen());
        exec("DELETE FROM main.posts");
        exec("DELETE FROM main.posts_and_features");
        exec("DELETE FROM main.posts_and_labels");
        exec("DELETE FROM main.app_syncs");
        m_server = std::make_unique<FixtureServer>();
        QVERIFY(m_server->isListening());
        m_server->useAsApi();
        m_server->routeApi("post.cfc", FixtureServer::Answer::json("[]"));
    }

    void cleanup()
    {
        m_server.reset();
        m_clock.reset();
        m_storage.reset();
    }

    // --- item to columns ---------------------------------------------------

    void mapping_data()
    {
        QTest::addColumn<QVariantMap>("item");
        QTest::addColumn<QVariantMap>("expected");
        const QVariant null;
        const QString host = AppContext::instance()->setting("videoThumbnailHost");

        QTest::newRow("full item") << parse(
            "{"
            "'id': 'p1', 'type': {'id': 't1', 'name': 'news', 'title': 'News'},"
            "'url': 'http://www.example.org/news/p1', 'date_is_featured': '2024-02-01T00:00:00Z',"
            "'date_updated': '2024-01-02', 'date_written': '2024-01-01T08:00:00.000Z',"
            "'date_display_from': '2024-01-01', 'date_display_to': '2024-12-31',"
            "'date_written_to': '2024-01-01T09:00:00Z', 'date_written_is_all_day': true,"
            "'name': 'first', 'title': 'First', 'subtitle': 'Sub', 'byline': 'By',"
            "'content': '<p>Body</p>', 'abstract': 'Short',"
            "'files': [{'name': 'f', 'title': 'F', 'type': 'pdf', 'url': 'http://x/f.pdf'}],"
            "'youtubes': [{'id': 'vid1'}],"
            "'image': {'id': 'i1', 'abstract': 'Alt', 'content': 'Caption', 'sizes': {"
            "'normal': {'id': 'n1', 'height': 400, 'width': 600, 'url': 'http://x/n.jpg'},"
            "'thumb': {'id': 't1', 'height': 96, 'width': 96, 'url': 'http://x/t.jpg'}}}}")
                                   << QVariantMap{{"id", "p1"},
                                                  {"type_id", "t1"},
                                                  {"type_name", "news"},
                                                  {"type_title", "News"},
                                                  {"url", "http://www.example.org/news/p1"},
                                                  {"date_featured", "2024-02-01T00:00:00Z"},
                                                  {"date_updated", "2024-01-02"},
                                                  {"date_written", "2024-01-01T08:00:00.000Z"},
                                                  {"date_display_from", "2024-01-01"},
                                                  {"date_display_to", "2024-12-31"},
                                                  {"date_written_to", "2024-01-01T09:00:00Z"},
                                                  {"date_written_is_all_day", 1},
                                                  {"name", "first"},
                                                  {"title", "First"},
                                                  {"subtitle", "Sub"},
                                                  {"byline", "By"},
                                                  {"content", "<p>Body</p>"},
                                                  {"abstract", "Short"},
                                                  {"files_json", "[{'name':'f','title':'F','type':'"
                                                                 "pdf','url':'http://x/f.pdf'}]"},
                                                  {"youtubes_json", "[{'id':'vid1'}]"},
                                                  {"image_id", "i1"},
                                                  {"image_abstract", "Alt"},
                                                  {"image_content", "Caption"},
                                                  {"image_normal_id", "n1"},
                                                  {"image_normal_height", 400},
                                                  {"image_normal_url", "http://x/n.jpg"},
                                                  {"image_normal_width", 600},
                                                  {"image_thumb_id", "t1"},
                                                  {"image_thumb_height", 96},
                                                  {"image_thumb_url", "http://x/t.jpg"},
                                                  {"image_thumb_width", 96}};

        QTest::newRow("bare item")
            << parse("{'id': 'p2'}")
            << QVariantMap{{"type_id", null},          {"type_name", null},
                           {"type_title", null},       {"title", null},
                           {"date_written", null},     {"date_written_is_all_day", 0},
                           {"files_json", null},       {"youtubes_json", null},
                           {"image_id", null},         {"image_normal_url", null},
                           {"image_thumb_width", null}};

        QTest::newRow("empty, zero and false become null")
            << parse(
                   "{"
                   "'id': 'p3', 'title': '', 'subtitle': false, 'byline': 0, 'content': null,"
                   "'date_written_is_all_day': false, 'type': {'id': 't1', 'name': '', 'title': 0},"
                   "'image': {'id': '', 'sizes': {'normal': {'id': 'n', 'height': 0, 'width': 0, "
                   "'url': ''}}}}")
            << QVariantMap{{"title", null},
                           {"subtitle", null},
                           {"byline", null},
                           {"content", null},
                           {"date_written_is_all_day", 0},
                           {"type_id", "t1"},
                           {"type_name", null},
                           {"type_title", null},
                           {"image_id", null},
                           {"image_normal_id", "n"},
                           {"image_normal_height", null},
                           {"image_normal_width", null},
                           {"image_normal_url", null}};

        QTest::newRow("nested records of the wrong kind")
            << parse("{"
                     "'id': 'p4', 'type': 'news', 'image': ['i1'], 'title': {'text': 'T'},"
                     "'subtitle': ['S'], 'files': 'report.pdf', 'youtubes': {'id': 'vid'}}")
            << QVariantMap{{"type_id", null},
                           {"type_name", null},
                           {"type_title", null},
                           {"image_id", null},
                           {"image_normal_url", null},
                           {"title", null},
                           {"subtitle", null},
                           {"files_json", "'report.pdf'"},
                           {"youtubes_json", "{'id':'vid'}"}};

        QTest::newRow("sizes without renditions")
            << parse("{"
                     "'id': 'p5', 'image': {'id': 'i5', 'sizes': {'thumb': {'id': 't5', 'url': "
                     "'http://x/t5.jpg'}}}}")
            << QVariantMap{{"image_id", "i5"},         {"image_normal_id", null},
                           {"image_normal_url", null}, {"image_normal_height", null},
                           {"image_thumb_id", "t5"},   {"image_thumb_url", "http://x/t5.jpg"}};

        QTest::newRow("image without sizes")
            << parse("{'id': 'p6', 'image': {'id': 'i6', 'sizes': null}}")
            << QVariantMap{{"image_id", "i6"}, {"image_normal_id", null}, {"image_thumb_id", null}};

        QTest::newRow("empty arrays")
            << parse("{'id': 'p7', 'files': [], 'youtubes': []}")
            << QVariantMap{
                   {"files_json", "[]"}, {"youtubes_json", "[]"}, {"image_normal_url", null}};

        QTest::newRow("files key holding null")
            << parse("{'id': 'p8', 'files': null}") << QVariantMap{{"files_json", "null"}};

        QTest::newRow("own picture wins over the video's")
            << parse("{'id': 'p9',"
                     "'image': {'sizes': {'normal': {'url': 'http://x/own.jpg'}}},"
                     "'youtubes': [{'id': 'vid', 'image_normal_url': 'http://x/video.jpg'}]}")
            << QVariantMap{{"image_normal_url", "http://x/own.jpg"}};

        QTest::newRow("video picture") << parse("{'id': 'p10',"
                                                "'youtubes': [{'id': 'vid', 'image_normal_url': "
                                                "'http://x/video.jpg'}, {'id': 'other'}]}")
                                       << QVariantMap{{"image_normal_url", "http://x/video.jpg"}};

        QTest::newRow("video id only")
            << parse("{'id': 'p11', 'youtubes': [{'id': 'abc123'}]}")
            << QVariantMap{{"image_normal_url", QString("http://%1/vi/abc123/0.jpg").arg(host)}};

        QTest::newRow("empty video picture falls to the id")
            << parse("{'id': 'p12',"
                     "'youtubes': [{'id': 'abc123', 'image_normal_url': ''}]}")
            << QVariantMap{{"image_normal_url", QString("http://%1/vi/abc123/0.jpg").arg(host)}};

        QTest::newRow("video id that is no text")
            << parse("{'id': 'p13', 'youtubes': [{'id': 42}]}")
            << QVariantMap{{"image_normal_url", null}};

        QTest::newRow("first video not a record")
            << parse("{'id': 'p14', 'youtubes': ['abc123']}")
            << QVariantMap{{"image_normal_url", null}, {"youtubes_json", "['abc123']"}};
    }

    void mapping()
    {
        QFETCH(QVariantMap, item);
        QFETCH(QVariantMap, expected);
        PostDAO dao;
        dao.process(QVariantList{item});
        const QVariantMap row = stored(item.value("id").toString());
        QCOMPARE(row.size(), 32); // rowid and the 31 columns
        QVERIFY(row.contains("rowid"));
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const QVariant actual = row.value(it.key());
            if (it.value().isNull())
                QVERIFY2(actual.isNull(), qPrintable(it.key() + " = " + actual.toString()));
            else if (it.key().endsWith("_json"))
                QCOMPARE(actual.toString(), QString(it.value().toString()).replace('\'', '"'));
            else
                QCOMPARE(actual.toString(), it.value().toString());
        }
    }

    void columnValuesFollowTheColumnOrder()
    {
        const QVariantList values = PostDAO::columnValues(post("p1", "A", "2024-01-01"));
        QCOMPARE(values.size(), 31);
        QCOMPARE(values.at(0).toString(), "p1");
        QCOMPARE(values.at(1).toString(), "A");
        QCOMPARE(values.at(7).toString(), "2024-01-01");
        QCOMPARE(values.at(13).toString(), "Title p1");
    }

    // --- finders -----------------------------------------------------------

    void findByType_data()
    {
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one type") << "A" << 500 << QStringList{"p4", "p1"};
        QTest::newRow("two types") << "A,B" << 500 << QStringList{"p5", "p4", "p2", "p1"};
        QTest::newRow("two types, blank after comma")
            << "A, B" << 500 << QStringList{"p5", "p4", "p2", "p1"};
        QTest::newRow("capped") << "A,B,C" << 3 << QStringList{"p6", "p5", "p4"};
        QTest::newRow("unknown type") << "Z" << 500 << QStringList{};
        QTest::newRow("unset") << "" << 500 << QStringList{};
    }

    void findByType()
    {
        QFETCH(QString, typeId);
        QFETCH(int, limit);
        QFETCH(QStringList, expected);
        storeSample();
        PostDAO dao;
        dao.setMode(dao.LIST_BY_TYPE_MODE);
        dao.setTypeId(typeId);
        dao.setLimit(limit);
        const QVariantList rows = dao.find();
        QCOMPARE(ids(rows), expected);
        if (!rows.isEmpty()) {
            QCOMPARE(rows.first().toMap().keys(),
                     (QStringList{"abstract", "byline", "content", "date_written", "id",
                                  "image_normal_url", "name", "rowid", "subtitle", "title",
                                  "type_title", "url"}));
        }
    }

    void findFeatured_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("featured") << PostDAO::LIST_FEATURED_MODE << "" << 500
                                  << QStringList{"p5", "p6", "p4"};
        QTest::newRow("featured, capped")
            << PostDAO::LIST_FEATURED_MODE << "" << 2 << QStringList{"p5", "p6"};
        QTest::newRow("featured of types")
            << PostDAO::LIST_FEATURED_BY_TYPE_MODE << "A, C" << 500 << QStringList{"p6", "p4"};
        QTest::newRow("featured of unset types")
            << PostDAO::LIST_FEATURED_BY_TYPE_MODE << "" << 500 << QStringList{};
        QTest::newRow("all posts")
            << PostDAO::LIST_MODE << "" << 4 << QStringList{"p6", "p5", "p4", "p3"};
        QTest::newRow("unknown mode lists all") << "elsewhere"
                                                << "" << 2 << QStringList{"p6", "p5"};
    }

    void findFeatured()
    {
        QFETCH(QString, mode);
        QFETCH(QString, typeId);
        QFETCH(int, limit);
        QFETCH(QStringList, expected);
        storeSample();
        PostDAO dao;
        dao.setMode(mode);
        dao.setTypeId(typeId);
        dao.setLimit(limit);
        QCOMPARE(ids(dao.find()), expected);
    }

    void findByLabel()
    {
        storeSample();
        exec("INSERT INTO main.posts_and_labels VALUES ('p1', 'L1'), ('p3', 'L1'), ('p3', 'L2'), "
             "('p5', 'L2')");
        PostDAO dao;
        dao.setMode(dao.LIST_BY_LABEL_MODE);
        QVERIFY(dao.find().isEmpty());
        dao.setLabelId("L1");
        QCOMPARE(ids(dao.find()), (QStringList{"p3", "p1"}));
        // One row per affiliation: p3 carries both labels.
        dao.setLabelId("L1, L2");
        QCOMPARE(ids(dao.find()), (QStringList{"p5", "p3", "p3", "p1"}));
        QVERIFY(dao.find().first().toMap().contains("rowid"));
    }

    void findByFeatureWindow_data()
    {
        QTest::addColumn<QVariant>("from");
        QTest::addColumn<QVariant>("to");
        QTest::addColumn<bool>("listed");
        // Now is 2024-03-01 12:00 UTC.
        QTest::newRow("open, no end") << QVariant("2024-02-01T00:00:00Z") << QVariant() << true;
        QTest::newRow("open, end ahead")
            << QVariant("2024-02-01 00:00:00") << QVariant("2024-04-01 00:00:00") << true;
        QTest::newRow("starts later") << QVariant("2024-03-02T00:00:00Z") << QVariant() << false;
        QTest::newRow("ended") << QVariant("2024-02-01T00:00:00Z")
                               << QVariant("2024-02-28T00:00:00Z") << false;
        QTest::newRow("no start") << QVariant() << QVariant() << false;
    }

    void findByFeatureWindow()
    {
        QFETCH(QVariant, from);
        QFETCH(QVariant, to);
        QFETCH(bool, listed);
        PostDAO dao;
        dao.setMode(dao.LIST_BY_FEATURE_MODE);
        dao.setFeature("home");
        QVariantMap item = post("p1", "A", "2024-01-01T08:00:00.000Z");
        item.insert("feature_name", "home");
        if (from.isValid())
            item.insert("date_is_featured", from);
        if (to.isValid())
            item.insert("date_is_featured_to", to);
        dao.process(QVariantList{item});
        const QVariantList rows = dao.find();
        QCOMPARE(rows.size(), listed ? 1 : 0);
        if (listed) {
            const QVariantMap row = rows.first().toMap();
            QCOMPARE(row.value("feature").toString(), "home");
            QCOMPARE(row.value("date_featured"), from);
            QCOMPARE(row.keys(), (QStringList{"abstract", "byline", "content", "date_featured",
                                              "date_featured_to", "date_written", "feature", "id",
                                              "image_normal_url", "name", "rowid", "subtitle",
                                              "title", "type_title", "url"}));
        }
    }

    void findByFeatureOrderAndSelectors()
    {
        PostDAO dao;
        dao.setMode(dao.LIST_BY_FEATURE_MODE);
        QVERIFY(dao.find().isEmpty());
        auto featured = [](const QString &id, const QString &feature, const QString &from) {
            QVariantMap item = post(id, "A", "2024-01-01T08:00:00.000Z");
            item.insert("feature_name", feature);
            item.insert("date_is_featured", from);
            return item;
        };
        dao.process(QVariantList{featured("p1", "home", "2024-02-01T00:00:00Z"),
                                 featured("p2", "home", "2024-02-03T00:00:00Z"),
                                 featured("p3", "sports", "2024-02-02T00:00:00Z")});
        dao.setFeature("home");
        QCOMPARE(ids(dao.find()), (QStringList{"p2", "p1"}));
        dao.setFeature("home, sports");
        QCOMPARE(ids(dao.find()), (QStringList{"p2", "p3", "p1"}));
    }

    // --- affiliation writes --------------------------------------------------

    void featureSyncKeepsOneRowWithTheLatestDates()
    {
        PostDAO dao;
        dao.setMode(dao.LIST_BY_FEATURE_MODE);
        dao.setFeature("home");
        QVariantMap item = post("p1", "A", "2024-01-01T08:00:00.000Z");
        item.insert("feature_name", "home");
        item.insert("date_is_featured", "2024-02-01T00:00:00Z");
        item.insert("date_is_featured_to", "2024-05-01T00:00:00Z");

        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        dao.process(QVariantList{item});
        // The post and its affiliation each count as created; the affiliation sends no event.
        QCOMPARE(events.size(), 3);
        QCOMPARE(events.at(0).at(0).value<DAOEvent>().type(), DAOEvent::POST_CREATE);
        DAOResult done = events.at(2).at(0).value<DAOEvent>().result();
        QCOMPARE(done.rowsCreated, 2);
        QCOMPARE(done.rowsProcessed, 2);

        item.insert("date_is_featured", "2024-02-10T00:00:00Z");
        item.remove("date_is_featured_to");
        events.clear();
        dao.process(QVariantList{item});
        done = events.last().at(0).value<DAOEvent>().result();
        QCOMPARE(done.rowsUpdated, 1);
        QCOMPARE(done.rowsCreated, 1);

        const QList<QVariantList> rows = select("SELECT post_id, feature, date_featured, "
                                                "date_featured_to FROM main.posts_and_features");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().at(2).toString(), "2024-02-10T00:00:00Z");
        QVERIFY(rows.first().at(3).isNull());
    }

    void labelSyncWritesTheAffiliationOnce()
    {
        PostDAO dao;
        dao.setMode(dao.LIST_BY_LABEL_MODE);
        dao.setLabelId("L1,L2");
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        dao.process(QVariantList{post("p1", "A", "2024-01-01")});
        DAOResult done = events.last().at(0).value<DAOEvent>().result();
        QCOMPARE(done.rowsCreated, 2);

        events.clear();
        dao.process(QVariantList{post("p1", "A", "2024-01-01")});
        done = events.last().at(0).value<DAOEvent>().result();
        QCOMPARE(done.rowsCreated, 0);
        QCOMPARE(done.rowsUpdated, 1);
        QCOMPARE(done.rowsProcessed, 2);

        // The label text is stored as one value, unsplit.
        const QList<QVariantList> rows =
            select("SELECT post_id, label_id FROM main.posts_and_labels");
        QCOMPARE(rows, (QList<QVariantList>{{"p1", "L1,L2"}}));
    }

    void itemsWithoutTheirKeyAreSkipped_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("storedIds");
        const QByteArray p1 = json(QVariantList{post("p1", "A", "2024-01-01")});
        const QByteArray mixed = "[{}, 7, {\"title\":\"no id\"}, {\"id\":null}, " + p1.mid(1);
        for (const QString &mode :
             {BaseDAO::LIST_MODE, PostDAO::LIST_BY_LABEL_MODE, PostDAO::LIST_BY_FEATURE_MODE}) {
            QTest::addRow("%s, empty records", qPrintable(mode))
                << mode << QByteArray("[{},{}]") << QStringList();
            QTest::addRow("%s, numbers", qPrintable(mode))
                << mode << QByteArray("[1,2,3]") << QStringList();
            QTest::addRow("%s, mixed", qPrintable(mode)) << mode << mixed << QStringList{"p1"};
        }
    }

    // Rows keyed on null could never be found or replaced again, nor their
    // affiliations.
    void itemsWithoutTheirKeyAreSkipped()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, storedIds);
        m_server->routeApi("post.cfc", FixtureServer::Answer::json(body));
        PostDAO dao;
        dao.setMode(mode);
        dao.setLabelId("L1");
        dao.setFeature("news");
        syncAndWait(dao);

        QStringList postIds;
        for (const QVariantList &row : select("SELECT id FROM main.posts"))
            postIds.append(row.value(0).toString());
        QCOMPARE(postIds, storedIds);
        QCOMPARE(select("SELECT COUNT(*) FROM main.posts_and_labels WHERE post_id IS NULL"),
                 (QList<QVariantList>{{0}}));
        QCOMPARE(select("SELECT COUNT(*) FROM main.posts_and_features WHERE post_id IS NULL"),
                 (QList<QVariantList>{{0}}));
    }

    // --- record mode ---------------------------------------------------------

    void recordCompare_data()
    {
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<bool>("written");
        // Fields of the item as first stored, over the usual ones.
        QTest::addColumn<QVariantMap>("first");
        const auto row = [](const char *name, const QVariantMap &changes, bool written) {
            QTest::newRow(name) << changes << written << QVariantMap();
        };
        row("title differs", {{"title", "New title"}}, true);
        row("content differs", {{"content", "<p>new</p>"}}, true);
        row("byline differs", {{"byline", "Someone else"}}, true);
        row("only an empty subtitle", {{"subtitle", ""}}, false);
        row("title missing", {{"title", QVariant()}}, false);
        row("other fields only", {{"abstract", "changed"}, {"url", "x"}}, false);
        row("same values", {{"title", "Title p1"}}, false);
        // Stored cut, the same long texts again are no change.
        const QString body = QStringLiteral("<p>long</p>").repeated(30000);
        const QString title = QStringLiteral("Long title ").repeated(300);
        QTest::newRow("same texts past their cut")
            << QVariantMap() << false << QVariantMap{{"content", body}, {"title", title}};
        QTest::newRow("texts differing past their cut only")
            << QVariantMap{{"content", body + "<p>more</p>"}, {"title", title + "more"}} << false
            << QVariantMap{{"content", body}, {"title", title}};
    }

    void recordCompare()
    {
        QFETCH(QVariantMap, changes);
        QFETCH(bool, written);
        QFETCH(QVariantMap, first);
        QVariantMap item = post("p1", "A", "2024-01-01");
        item.insert("subtitle", "Sub");
        item.insert("byline", "By");
        item.insert("content", "<p>old</p>");
        item.insert(first);
        {
            PostDAO filler;
            filler.process(QVariantList{item});
        }
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            if (it.value().isValid())
                item.insert(it.key(), it.value());
            else
                item.remove(it.key());
        }
        PostDAO dao;
        dao.setMode(dao.RECORD_MODE);
        dao.setId("p1");
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        dao.process(QVariantList{item});
        const DAOResult done = events.last().at(0).value<DAOEvent>().result();
        QCOMPARE(done.rowsProcessed, 1);
        QCOMPARE(done.rowsUpdated, written ? 1 : 0);
        QCOMPARE(done.rowsAffected, written ? 1 : 0);
        QCOMPARE(events.size(), written ? 3 : 2);
    }

    // --- requests ------------------------------------------------------------

    void requests_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("syncContent");
        QTest::addColumn<QVariantMap>("expected"); // query keys that carry values
        QTest::addColumn<bool>("hasFeature");
        QTest::addColumn<int>("pageAfter");

        const QString all = "abstract,byline,content";
        QTest::newRow("list") << PostDAO::LIST_MODE << false
                              << QVariantMap{{"inc", "abstract"},
                                             {"page", "3"},
                                             {"rpp", "20"},
                                             {"is_featured", "false"}}
                              << false << 2;
        QTest::newRow("list with content")
            << PostDAO::LIST_MODE << true << QVariantMap{{"inc", all}, {"page", "3"}} << false << 2;
        QTest::newRow("by type") << PostDAO::LIST_BY_TYPE_MODE << false
                                 << QVariantMap{{"type_id", "A, B"}, {"label_id", ""},
                                                {"id", ""},          {"name", ""},
                                                {"inc", "abstract"}, {"page", "3"},
                                                {"rpp", "20"}}
                                 << false << 2;
        QTest::newRow("by label") << PostDAO::LIST_BY_LABEL_MODE << true
                                  << QVariantMap{{"label_id", "L1"}, {"type_id", ""}, {"inc", all}}
                                  << false << 2;
        QTest::newRow("by feature")
            << PostDAO::LIST_BY_FEATURE_MODE << false
            << QVariantMap{{"feature", "home"}, {"inc", "abstract"}, {"is_featured", "false"}}
            << true << 2;
        QTest::newRow("featured") << PostDAO::LIST_FEATURED_MODE << false
                                  << QVariantMap{{"is_featured", "true"},
                                                 {"inc", all},
                                                 {"type_id", ""}}
                                  << false << 2;
        QTest::newRow("featured by type")
            << PostDAO::LIST_FEATURED_BY_TYPE_MODE << false
            << QVariantMap{{"is_featured", "true"}, {"inc", all}, {"type_id", "A, B"}} << false
            << 2;
        QTest::newRow("record") << PostDAO::RECORD_MODE << false
                                << QVariantMap{{"id", "p1"},    {"inc", all},
                                               {"page", "1"},   {"rpp", "500"},
                                               {"type_id", ""}, {"is_featured", "false"}}
                                << false << 3;
    }

    void requests()
    {
        QFETCH(QString, mode);
        QFETCH(bool, syncContent);
        QFETCH(QVariantMap, expected);
        QFETCH(bool, hasFeature);
        QFETCH(int, pageAfter);
        PostDAO dao;
        dao.setMode(mode);
        dao.setTypeId("A, B");
        dao.setLabelId("L1");
        dao.setFeature("home");
        dao.setId("p1");
        dao.setSyncContent(syncContent);
        dao.setSyncPage(3);
        dao.setSyncCount(20);
        syncAndWait(dao);

        QCOMPARE(m_server->requestCount(), 1);
        const FixtureServer::Request request = m_server->lastRequest();
        QCOMPARE(request.path, FixtureServer::API_PATH + "post.cfc");
        QCOMPARE(request.value("method"), "get");
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(request.value(it.key()), it.value().toString());
        QCOMPARE(request.hasKey("feature"), hasFeature);
        QCOMPARE(dao.syncPage(), pageAfter);
    }

    void syncPageStepsDownToOne()
    {
        PostDAO dao;
        dao.setSyncPage(3);
        QStringList pages;
        for (int i = 0; i < 3; ++i) {
            syncAndWait(dao);
            pages.append(m_server->lastRequest().value("page"));
        }
        QCOMPARE(pages, (QStringList{"3", "2", "1"}));
        QCOMPARE(dao.syncPage(), 1);
    }

    void unsetSelectorSendsNothing_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("by type") << PostDAO::LIST_BY_TYPE_MODE;
        QTest::newRow("by label") << PostDAO::LIST_BY_LABEL_MODE;
        QTest::newRow("by feature") << PostDAO::LIST_BY_FEATURE_MODE;
        QTest::newRow("featured by type") << PostDAO::LIST_FEATURED_BY_TYPE_MODE;
        QTest::newRow("record") << PostDAO::RECORD_MODE;
    }

    void unsetSelectorSendsNothing()
    {
        QFETCH(QString, mode);
        PostDAO idle;
        idle.setMode(mode);
        idle.setSyncPage(2);
        idle.sync();
        QCOMPARE(idle.syncPage(), 2);

        // A request sent after it is the only one that arrives.
        PostDAO other;
        other.setTypeId("marker");
        other.setMode(other.LIST_BY_TYPE_MODE);
        syncAndWait(other);
        QCOMPARE(m_server->requestCount(), 1);
        QCOMPARE(m_server->lastRequest().value("type_id"), "marker");
    }

    // --- the whole road over the real client ---------------------------------

    void syncStoresTheAnswer()
    {
        const QVariantList answer{post("p1", "A", "2024-01-01T08:00:00.000Z"),
                                  post("p2", "B", "2024-01-02T08:00:00.000Z")};
        m_server->routeApi("post.cfc", FixtureServer::Answer::json(json(answer)));
        PostDAO dao("home-posts-recent");
        dao.setMode(dao.LIST_BY_TYPE_MODE);
        dao.setTypeId("A,B");
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        dao.sync();
        QVERIFY(FixtureServer::waitFor(events, 4));
        QCOMPARE(events.at(2).at(0).value<DAOEvent>().type(), DAOEvent::POSTS_PROCESS_COMPLETE);
        const DAOEvent done = events.at(3).at(0).value<DAOEvent>();
        QCOMPARE(done.type(), DAOEvent::POSTS_SYNC_COMPLETE);
        QCOMPARE(done.result().rowsCreated, 2);
        QCOMPARE(ids(dao.find()), (QStringList{"p2", "p1"}));
        QCOMPARE(dao.syncHelper()->resource(), "home-posts-recent");
        QCOMPARE(dao.syncHelper()->rowsProcessed(), 2);
        QCOMPARE(select("SELECT resource FROM main.app_syncs"),
                 (QList<QVariantList>{{"home-posts-recent"}}));
    }

    void listenersDestroyStopsListening()
    {
        m_server->routeApi("post.cfc",
                           FixtureServer::Answer::json(json(QVariantList{post("p1", "A", "x")})));
        PostDAO dao;
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        dao.listenersDestroy();
        dao.sync();
        // A second store's answer arrives after the first one's.
        PostDAO witness;
        QSignalSpy witnessed(&witness, &BaseDAO::daoEvent);
        QVERIFY(m_server->waitForRequests(1));
        witness.sync();
        QVERIFY(FixtureServer::waitFor(witnessed, 3));
        QVERIFY(events.isEmpty());
    }
};

QTEST_MAIN(tst_PostDAO)
#include "tst_PostDAO.moc"
