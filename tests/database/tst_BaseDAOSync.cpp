#include "BaseStoreHarness.h"

#include "core/Clock.h"
#include "utils/DateUtil.h"

#include <QTest>

// The base store's sync over the real client and the real file: new and known
// items, list and record modes, deletes, name lookup and affiliations.
class tst_BaseDAOSync : public QObject, private BaseStoreHarness
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTypes(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void syncOfNewItems()
    {
        TypeStore store;
        record(store);

        // A second connection sees only what is committed.
        SqliteConnection observer;
        QVERIFY(observer.open(AppContext::instance()->db()->file()));
        QList<int> committedDuringBatch;
        connect(&store, &BaseDAO::daoEvent, this, [&](const DAOEvent &event) {
            if (event.type() != DAOEvent::TYPE_CREATE)
                return;
            SqliteStatement query(observer);
            query.exec("SELECT COUNT(*) FROM main.types");
            committedDuringBatch.append(query.next() ? query.value(0).toInt() : -1);
        });

        answerTypes(json(threeTypes()));
        syncAndWait(store);

        QCOMPARE(recordedTypes(),
                 (QStringList{DAOEvent::TYPE_CREATE, DAOEvent::TYPE_CREATE, DAOEvent::TYPE_CREATE,
                              DAOEvent::TYPES_PROCESS_COMPLETE, DAOEvent::TYPES_SYNC_COMPLETE}));
        QCOMPARE(committedDuringBatch, (QList<int>{0, 0, 0}));
        for (const Recorded &complete : m_events.mid(3)) {
            QCOMPARE(complete.result.rowsCreated, 3);
            QCOMPARE(complete.result.rowsAffected, 3);
            QCOMPARE(complete.result.rowsProcessed, 3);
            QCOMPARE(complete.result.rowsUpdated, 0);
        }
        QCOMPARE(count("types"), 3);
        QCOMPARE(syncRow("types", "rows_processed").toInt(), 3);
        QCOMPARE(Database::fromStoredDate(syncRow("types", "date_updated")),
                 DateUtil::localToUTC(Clock::now()));
        QCOMPARE(store.syncHelper()->age(), 0.0);
        QCOMPARE(store.syncHelper()->rowsProcessed(), 3);

        // The rows read back by column name, rowid first among them.
        store.setLimit(2);
        const QVariantList rows = store.findAll();
        QCOMPARE(rows.size(), 2);
        const QVariantMap first = rows.first().toMap();
        QCOMPARE(first.keys(),
                 (QStringList{"content", "id", "name", "parent_title", "rowid", "title"}));
        QCOMPARE(first.value("title").toString(), "Alpha");
    }

    void syncOfKnownItems()
    {
        TypeStore store;
        answerTypes(json(threeTypes()));
        syncAndWait(store);
        m_clock->advance(60000);
        record(store);

        answerTypes(json(threeTypes(" (new)")));
        syncAndWait(store);

        QCOMPARE(recordedTypes(),
                 (QStringList{DAOEvent::TYPE_UPDATE, DAOEvent::TYPE_UPDATE, DAOEvent::TYPE_UPDATE,
                              DAOEvent::TYPES_PROCESS_COMPLETE, DAOEvent::TYPES_SYNC_COMPLETE}));
        const DAOResult done = m_events.last().result;
        QCOMPARE(done.rowsCreated, 0);
        QCOMPARE(done.rowsUpdated, 3);
        QCOMPARE(done.rowsAffected, 3);
        QCOMPARE(count("types"), 3);
        QCOMPARE(scalar("SELECT title FROM main.types WHERE id = 't2'").toString(), "Beta (new)");
        QCOMPARE(store.syncHelper()->age(), 0.0);
    }

    // A server that sends more than the page it was asked for: the first
    // page's worth is stored, the rest ignored, and the log says so.
    void answerLargerThanItsPage()
    {
        TypeStore store;
        store.setSyncCount(2);
        record(store);
        answerTypes(json(threeTypes()));

        QTest::ignoreMessage(QtWarningMsg,
                             "types: the answer holds 3 items where 2 were asked for; the rest "
                             "is ignored");
        syncAndWait(store);

        QCOMPARE(recordedTypes(),
                 (QStringList{DAOEvent::TYPE_CREATE, DAOEvent::TYPE_CREATE,
                              DAOEvent::TYPES_PROCESS_COMPLETE, DAOEvent::TYPES_SYNC_COMPLETE}));
        QCOMPARE(m_events.last().result.rowsProcessed, 2);
        QCOMPARE(scalar("SELECT group_concat(id) FROM (SELECT id FROM main.types ORDER BY id)")
                     .toString(),
                 "t1,t2");
        QCOMPARE(store.syncHelper()->rowsProcessed(), 2);
    }

    void emptyOrShapelessAnswer_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("deleted");
        QTest::newRow("list mode, empty list") << BaseDAO::LIST_MODE << QByteArray("[]") << 0;
        QTest::newRow("list mode, not JSON") << BaseDAO::LIST_MODE << QByteArray("<html>") << 0;
        QTest::newRow("list mode, a record")
            << BaseDAO::LIST_MODE << QByteArray("{\"id\":\"t1\"}") << 0;
        QTest::newRow("record mode, not JSON") << BaseDAO::RECORD_MODE << QByteArray("oops") << 0;
        QTest::newRow("record mode, empty list") << BaseDAO::RECORD_MODE << QByteArray("[]") << 1;
        QTest::newRow("list mode, a list cut short")
            << BaseDAO::LIST_MODE << QByteArray("[{\"id\":\"t1\"},") << 0;
        QTest::newRow("record mode, empty list after white space")
            << BaseDAO::RECORD_MODE << QByteArray(" \n[]") << 1;
    }

    void emptyOrShapelessAnswer()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, body);
        QFETCH(int, deleted);
        {
            TypeStore filler;
            answerTypes(json(threeTypes()));
            syncAndWait(filler);
        }
        const QVariant syncedAt = syncRow("types", "date_updated");
        m_clock->advance(60000);

        TypeStore store;
        store.setMode(mode);
        store.setId("t2");
        record(store);
        answerTypes(body);
        syncAndWait(store);

        QStringList expected;
        if (deleted)
            expected.append(DAOEvent::TYPES_DELETE);
        expected << DAOEvent::TYPES_PROCESS_COMPLETE << DAOEvent::TYPES_SYNC_COMPLETE;
        QCOMPARE(recordedTypes(), expected);
        const DAOResult done = m_events.last().result;
        QCOMPARE(done.rowsDeleted, deleted);
        QCOMPARE(done.rowsAffected, deleted);
        QCOMPARE(done.rowsCreated, 0);
        QCOMPARE(done.rowsUpdated, 0);
        QCOMPARE(count("types"), 3 - deleted);
        // Nothing that brought no items counts as a sync.
        QCOMPARE(syncRow("types", "date_updated"), syncedAt);
        QCOMPARE(store.syncHelper()->age(), 1.0);
    }

    void recordModeUnchangedWritesNothing()
    {
        {
            TypeStore filler;
            answerTypes(json(threeTypes()));
            syncAndWait(filler);
        }
        TypeStore store;
        store.setMode(store.RECORD_MODE);
        store.setId("t1");
        store.compareTitles = true;
        record(store);
        QVariantMap item = typeItem("t1", "Alpha");
        item.insert("content", "changed, but the store's compare looks at titles only");
        answerTypes(json(QVariantList{item}));
        syncAndWait(store);

        QCOMPARE(recordedTypes(),
                 (QStringList{DAOEvent::TYPES_PROCESS_COMPLETE, DAOEvent::TYPES_SYNC_COMPLETE}));
        const DAOResult done = m_events.last().result;
        QCOMPARE(done.rowsProcessed, 1);
        QCOMPARE(done.rowsAffected, 0);
        QVERIFY(scalar("SELECT content FROM main.types WHERE id = 't1'").isNull());

        // A differing record is updated.
        m_events.clear();
        answerTypes(json(QVariantList{typeItem("t1", "Alpha 2")}));
        syncAndWait(store);
        QCOMPARE(recordedTypes().first(), DAOEvent::TYPE_UPDATE);
        QCOMPARE(m_events.last().result.rowsUpdated, 1);
    }

    void recordModeAdoptsTheCreatedId_data()
    {
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absent") << QVariant() << "t9";
        QTest::newRow("empty") << QVariant("") << "t9";
        QTest::newRow("zero") << QVariant(0) << "t9";
        QTest::newRow("set") << QVariant("t9") << "t9";
    }

    void recordModeAdoptsTheCreatedId()
    {
        QFETCH(QVariant, id);
        QFETCH(QString, expected);
        TypeStore store;
        store.setMode(store.RECORD_MODE);
        store.setId(id);
        record(store);
        store.process(QVariantList{typeItem("t9", "Omega")});
        QCOMPARE(recordedTypes().first(), DAOEvent::TYPE_CREATE);
        QCOMPARE(m_events.last().result.rowsCreated, 1);
        QCOMPARE(store.id().toString(), expected);
        QCOMPARE(store.find().size(), 1);
    }

    void updateOfMissingRowSendsNoEvent()
    {
        TypeStore store;
        record(store);
        const DAOResult result = store.update(typeItem("nowhere", "Nobody"));
        QCOMPARE(result.rowsUpdated, 0);
        QCOMPARE(result.rowsAffected, 0);
        QCOMPARE(result.rowsProcessed, 1);
        QVERIFY(m_events.isEmpty());
    }

    void deleteEvents()
    {
        TypeStore store;
        store.process(threeTypes());
        record(store);
        store.setId("missing");
        QCOMPARE(store.deleteById().rowsDeleted, 0);
        QVERIFY(m_events.isEmpty());
        store.setFlush(false);
        QCOMPARE(count("types"), 3);
        store.setFlush(true);
        QCOMPARE(count("types"), 0);
        QCOMPARE(recordedTypes(), QStringList{DAOEvent::TYPES_DELETE});
        QCOMPARE(m_events.first().result.rowsDeleted, 3);
    }

    void nameLooksUpTheId()
    {
        TypeStore store;
        store.process(threeTypes());
        store.setName("BETA");
        QCOMPARE(store.id().toString(), "t2");
        store.setName("no such name");
        QCOMPARE(store.id().toString(), "t2");
        store.setId("t3");
        // The same name again runs no lookup.
        store.setName("no such name");
        QCOMPARE(store.id().toString(), "t3");
        store.setName("alpha");
        QCOMPARE(store.id().toString(), "t1");
    }

    void affiliation()
    {
        exec("DELETE FROM main.posts_and_labels");
        TypeStore store;
        const DAOResult first =
            store.affiliationCreate("posts_and_labels", "post_id", "p1", "label_id", "l1");
        QCOMPARE(first.rowsCreated, 1);
        QVERIFY(store.affiliationExists("posts_and_labels", "post_id", "p1", "label_id", "l1"));
        QVERIFY(!store.affiliationExists("posts_and_labels", "post_id", "p1", "label_id", "l2"));
        const DAOResult again =
            store.affiliationCreate("posts_and_labels", "post_id", "p1", "label_id", "l1");
        QCOMPARE(again.rowsCreated, 0);
        QCOMPARE(again.rowsAffected, 0);
        QCOMPARE(again.rowsProcessed, 1);
        QCOMPARE(count("posts_and_labels"), 1);
        QCOMPARE(
            scalar("SELECT label_id FROM main.posts_and_labels WHERE post_id = 'p1'").toString(),
            "l1");
    }
};

QTEST_MAIN(tst_BaseDAOSync)
#include "tst_BaseDAOSync.moc"
