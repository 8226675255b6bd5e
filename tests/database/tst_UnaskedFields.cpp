#include "PageStoreHarness.h"

#include "database/PostDAO.h"
#include "database/TypeDAO.h"

// A request names in "inc" the heavy fields (abstract, byline, content) its
// answer is to carry. A field it did not ask for is missing from the answer,
// and a list sync must not take that for an empty value: offline, the stored
// body is all the reader has.
class tst_UnaskedFields : public QObject, PageStoreHarness
{
    Q_OBJECT

    static constexpr const char *kLabel = "0b8f4a10-1c2d-4e3f-8a08-000000000001";
    static constexpr const char *kPost = "5db75df0-5cd7-5921-885e-0c377ab2a919";

    // How many posts hold a value in the column.
    static int filled(const QString &column)
    {
        return select(QStringLiteral("SELECT count(*) AS n FROM main.posts WHERE %1 IS NOT NULL")
                          .arg(column))
            .first()
            .toMap()
            .value("n")
            .toInt();
    }

    static QVariantMap storedPost(const QString &id)
    {
        return select(QStringLiteral("SELECT byline, content, abstract, title FROM main.posts "
                                     "WHERE id = '%1'")
                          .arg(id))
            .value(0)
            .toMap();
    }

private slots:
    void initTestCase() { qRegisterMetaType<DAOEvent>(); }
    // The seed's posts stay: they are what a list sync must not wipe.
    void init() { setUp({}); }
    void cleanup() { tearDown(); }

    void seededBodiesSurviveAListSync_data()
    {
        QTest::addColumn<QString>("mode");
        // The list mode's answer is read from its bytes, the label mode's
        // decoded (it also writes each post's label link).
        QTest::newRow("list") << PostDAO::LIST_MODE;
        QTest::newRow("by label") << PostDAO::LIST_BY_LABEL_MODE;
    }

    void seededBodiesSurviveAListSync()
    {
        QFETCH(QString, mode);
        const QVariantList before = select("SELECT id, byline, content, abstract FROM main.posts "
                                           "ORDER BY id");
        QVERIFY(filled("content") > 0);
        QVERIFY(filled("byline") > 0);
        const qsizetype posts = fixture("posts.json").size();
        // The content API's own selection: heavy fields only when asked.
        const QJsonArray items = fixture("posts.json");
        const QJsonObject rules{{"select", QJsonObject{{"label_id", "labels.id"}}},
                                {"heavy", QJsonArray{"abstract", "byline", "content"}}};
        m_server->routeApi("post.cfc", [items, rules](const FixtureServer::Request &request) {
            return FixtureDataSet::answerList(items, rules, request);
        });

        PostDAO dao;
        dao.setMode(mode);
        dao.setLabelId(kLabel);
        dao.setSyncCount(500);
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::POSTS_SYNC_COMPLETE);
        QCOMPARE(m_server->lastRequest().value("inc"), "abstract");

        const DAOResult result = lastResult(events);
        // Every answered post is stored already, and so is every label link.
        QCOMPARE(result.rowsUpdated, mode == PostDAO::LIST_MODE ? int(posts) : 14);
        QCOMPARE(result.rowsCreated, 0);
        QCOMPARE(select("SELECT id, byline, content, abstract FROM main.posts ORDER BY id"),
                 before);
    }

    void askedFieldsOnly_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("syncContent");
        QTest::addColumn<QByteArray>("fields"); // of the answer's one item
        QTest::addColumn<QVariant>("content"); // stored afterwards
        QTest::addColumn<QVariant>("byline");

        const QVariant kept = QStringLiteral("Stored body");
        const QVariant keptByline = QStringLiteral("Stored byline");
        const QVariant none;
        const QVariant sent = QStringLiteral("New body");
        for (const QString &mode : {PostDAO::LIST_BY_TYPE_MODE, PostDAO::LIST_BY_LABEL_MODE}) {
            const QByteArray tag = mode.toUtf8() + ": ";
            QTest::newRow(tag + "not asked, absent")
                << mode << false << QByteArray() << kept << keptByline;
            QTest::newRow(tag + "not asked, null")
                << mode << false << QByteArray(R"(, "content": null, "byline": "")") << kept
                << keptByline;
            QTest::newRow(tag + "not asked, sent anyway")
                << mode << false << QByteArray(R"(, "content": "New body")") << sent << keptByline;
            QTest::newRow(tag + "asked, absent") << mode << true << QByteArray() << none << none;
            QTest::newRow(tag + "asked, null")
                << mode << true << QByteArray(R"(, "content": null, "byline": "")") << none << none;
            QTest::newRow(tag + "asked, sent")
                << mode << true << QByteArray(R"(, "content": "New body")") << sent << none;
        }
    }

    void askedFieldsOnly()
    {
        QFETCH(QString, mode);
        QFETCH(bool, syncContent);
        QFETCH(QByteArray, fields);
        QFETCH(QVariant, content);
        QFETCH(QVariant, byline);
        exec(QStringLiteral("UPDATE main.posts SET content = 'Stored body', byline = 'Stored "
                            "byline', abstract = 'Stored abstract' WHERE id = '%1'")
                 .arg(kPost));
        m_server->routeApi(
            "post.cfc",
            FixtureServer::Answer::json(R"([{"id": ")" + QByteArray(kPost)
                                        + R"(", "title": "New title", "abstract": "New abstract")"
                                        + fields + "}]"));

        PostDAO dao;
        dao.setMode(mode);
        dao.setTypeId("t");
        dao.setLabelId("l");
        dao.setSyncContent(syncContent);
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::POSTS_SYNC_COMPLETE);

        QCOMPARE(lastResult(events).rowsUpdated, 1);
        const QVariantMap row = storedPost(kPost);
        QCOMPARE(row.value("title"), "New title");
        QCOMPARE(row.value("abstract"), "New abstract");
        QCOMPARE(row.value("content").isNull(), content.isNull());
        QCOMPARE(row.value("content").toString(), content.toString());
        QCOMPARE(row.value("byline").isNull(), byline.isNull());
        QCOMPARE(row.value("byline").toString(), byline.toString());
    }

    // A type request never asks for content: a record sync leaves the
    // stored one.
    void typeContentSurvivesASync()
    {
        exec("INSERT INTO main.types (id, name, title, content) "
             "VALUES ('ty1', 'one', 'One', 'Stored')");
        m_server->routeApi("type.cfc", FixtureServer::Answer::json(
                                           R"([{"id": "ty1", "name": "one", "title": "Uno"}])"));
        TypeDAO dao;
        dao.setMode(dao.RECORD_MODE);
        dao.setId("ty1");
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::TYPES_SYNC_COMPLETE);
        QCOMPARE(lastResult(events).rowsUpdated, 1);
        QCOMPARE(select("SELECT title, content FROM main.types WHERE id = 'ty1'"),
                 (QVariantList{QVariantMap{{"title", "Uno"}, {"content", "Stored"}}}));
    }
};

QTEST_MAIN(tst_UnaskedFields)
#include "tst_UnaskedFields.moc"
