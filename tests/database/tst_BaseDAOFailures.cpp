#include "BaseStoreHarness.h"
#include "SmallDisk.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <cmath>
#include <stdexcept>

namespace {

// A table whose title may not be null, so one bad item fails mid-batch.
class StrictStore : public BaseDAO
{
public:
    StrictStore()
    {
        tableName = QStringLiteral("strict_items");
        columns = QStringLiteral("id, title");
        columnsList = columns;
        orderBy = QStringLiteral("id");
        processCompleteEvent = QStringLiteral("strictItemsProcessComplete");
        syncCompleteEvent = QStringLiteral("strictItemsSyncComplete");
        construct();
    }
};

} // namespace

// How the base store fails: answers that bring nothing to store, a database
// that cannot be written, and batches rolled back whole.
class tst_BaseDAOFailures : public QObject, private BaseStoreHarness
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTypes(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // --- a sync that fails ---------------------------------------------------

    // Every way a request brings nothing to store ends in the one failure
    // event, with nothing written and the sync record as it was.
    void answerThatIsNotStored_data()
    {
        using Answer = FixtureServer::Answer;
        QTest::addColumn<Answer>("answer");
        QTest::newRow("404 with items") << Answer::json(json(threeTypes()), 404);
        QTest::newRow("500 with items") << Answer::json(json(threeTypes()), 500);
        QTest::newRow("201 with items") << Answer::json(json(threeTypes()), 201);
        QTest::newRow("connection closed") << Answer::closed();
        QTest::newRow("body cut short") << Answer::dropped(json(threeTypes()).left(40));
        QTest::newRow("never answered") << Answer::unanswered();
    }

    void answerThatIsNotStored()
    {
        QFETCH(FixtureServer::Answer, answer);
        const QString timeout = AppContext::instance()->setting("requestTimeout");
        AppContext::instance()->overrideSetting("requestTimeout", "500");
        const auto restore = qScopeGuard(
            [&timeout] { AppContext::instance()->overrideSetting("requestTimeout", timeout); });
        TypeStore store;
        const QVariant syncedAt = syncOneTypeFiveMinutesAgo(store);

        m_server->routeApi("type.cfc", answer);
        store.sync();
        QVERIFY(store.isSyncing());
        QTRY_VERIFY_WITH_TIMEOUT(!m_events.isEmpty(), 10000);

        QVERIFY(!store.isSyncing());
        QCOMPARE(recordedTypes(), QStringList{"typesSyncFailed"});
        QCOMPARE(store.syncFailedEventType(), QStringLiteral("typesSyncFailed"));
        QCOMPARE(m_events.first().result.rowsProcessed, 0);
        QCOMPARE(count("types"), 1);
        QCOMPARE(syncRow("types", "date_updated"), syncedAt);
        QCOMPARE(syncRow("types", "rows_processed").toInt(), 1);
        QCOMPARE(store.syncHelper()->age(), 5.0);
    }

    void unwritableDatabaseFailsTheSync_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only") << "PRAGMA query_only = ON"
                                   << "readonly";
        QTest::newRow("disk full") << "PRAGMA max_page_count = %1"
                                   << "full";
    }

    // A sync whose answer cannot be written ends as a failed one, says why,
    // and leaves the table and the sync record as they were.
    void unwritableDatabaseFailsTheSync()
    {
        QFETCH(QString, limit);
        QFETCH(QString, reason);
        TypeStore store;
        const QVariant syncedAt = syncOneTypeFiveMinutesAgo(store);

        // Items too large for the pages the file already has.
        QVariantList large;
        for (const char *id : {"t2", "t3", "t4"})
            large.append(typeItem(id, QString(20000, QLatin1Char('x'))));
        answerTypes(json(large));
        SqliteStatement pragma(AppContext::instance()->db()->conn());
        // The disk's limit is the pages the file has now.
        const QString statement = limit.contains(QLatin1String("%1"))
                                      ? limit.arg(scalar("PRAGMA page_count").toInt())
                                      : limit;
        QVERIFY(pragma.exec(statement));
        const auto lift = qScopeGuard([] {
            SqliteStatement undo(AppContext::instance()->db()->conn());
            undo.exec("PRAGMA query_only = OFF");
            undo.exec("PRAGMA max_page_count = 1073741823");
        });
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression("types: the answer could not be stored: .*" + reason));
        store.sync();
        QTRY_VERIFY_WITH_TIMEOUT(!m_events.isEmpty(), 10000);

        QVERIFY(!store.isSyncing());
        QCOMPARE(recordedTypes(), QStringList{"typesSyncFailed"});
        QCOMPARE(count("types"), 1);
        QCOMPARE(syncRow("types", "date_updated"), syncedAt);
        QCOMPARE(store.syncHelper()->age(), 5.0);
    }

    // A database on a disk that takes no writes is read; a sync on it fails
    // as any unwritable one does.
    void readOnlyFolderFailsTheSync()
    {
        SMALL_DISK(disk, m_storage->storageDirectory(), 4 * 1024 * 1024);
        {
            Database seeded;
            seeded.init("local.db", "assets/database/base.db", AppUtil::version());
        }
        QVERIFY(disk.setReadOnly(true));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("is read-only: its content is shown"));
        AppContext::instance()->db()->init("local.db", "assets/database/base.db",
                                           AppUtil::version());
        QVERIFY(AppContext::instance()->db()->isReadOnly());
        const int types = count("types");
        QVERIFY(types > 0);
        TypeStore store;
        record(store);
        answerTypes(json(threeTypes()));

        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression("types: the answer could not be stored: .*readonly"));
        store.sync();
        QTRY_VERIFY_WITH_TIMEOUT(!m_events.isEmpty(), 10000);

        QCOMPARE(recordedTypes(), QStringList{"typesSyncFailed"});
        QCOMPARE(count("types"), types);
        QCOMPARE(count("app_syncs"), 0);
    }

    // A sync whose statements find tables of another shape fails, and marks
    // the file: the next start keeps it aside and the sync then stores.
    void damagedFileFoundBySyncIsReplacedNextStart()
    {
        exec("DROP TABLE main.types");
        exec("CREATE TABLE main.types (id TEXT PRIMARY KEY, label TEXT)");
        TypeStore store;
        record(store);
        answerTypes(json(threeTypes()));
        const QString file = AppContext::instance()->db()->file();

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is damaged .*has no column named"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("types: the answer could not be stored"));
        store.sync();
        QTRY_VERIFY_WITH_TIMEOUT(!m_events.isEmpty(), 10000);
        QCOMPARE(recordedTypes(), QStringList{"typesSyncFailed"});
        QVERIFY(QFileInfo::exists(file + ".suspect"));

        AppContext::instance()->db()->init("local.db", "assets/database/base.db",
                                           AppUtil::version());
        QVERIFY(QFileInfo::exists(file + ".damaged"));
        exec("DELETE FROM main.types");
        TypeStore again;
        record(again);
        m_events.clear();
        again.sync();
        QTRY_VERIFY_WITH_TIMEOUT(!m_events.isEmpty(), 10000);
        QCOMPARE(recordedTypes().last(), QStringLiteral("typesSyncComplete"));
        QCOMPARE(count("types"), 3);
    }

    // --- a batch that fails --------------------------------------------------

    void failedBatchIsRolledBack()
    {
        exec("CREATE TABLE main.strict_items (id TEXT PRIMARY KEY, title TEXT NOT NULL)");
        StrictStore store;
        record(store);
        const QVariantList bad{QVariantMap{{"id", "a"}, {"title", "A"}}, QVariantMap{{"id", "b"}},
                               QVariantMap{{"id", "c"}, {"title", "C"}}};
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, store.process(bad));
        QVERIFY(m_events.isEmpty());
        QCOMPARE(count("strict_items"), 0);
        QCOMPARE(count("app_syncs"), 0);
        QVERIFY(std::isnan(store.syncHelper()->age()));

        // The next batch begins a transaction of its own and commits.
        store.process(QVariantList{QVariantMap{{"id", "d"}, {"title", "D"}}});
        QCOMPARE(m_events.size(), 2);
        QCOMPARE(m_events.last().result.rowsCreated, 1);
        QCOMPARE(count("strict_items"), 1);
        QCOMPARE(syncRow("strict_items", "rows_processed").toInt(), 1);
    }

    void failedSyncRecordRollsTheItemsBack()
    {
        TypeStore store;
        exec("CREATE TRIGGER main.no_syncs BEFORE INSERT ON app_syncs "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        record(store);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, store.process(threeTypes()));
        // Per-row events went out while the batch ran; no completion event did.
        QCOMPARE(recordedTypes(), (QStringList{DAOEvent::TYPE_CREATE, DAOEvent::TYPE_CREATE,
                                               DAOEvent::TYPE_CREATE}));
        QCOMPARE(count("types"), 0);
        QVERIFY(std::isnan(store.syncHelper()->age()));
        QCOMPARE(store.syncHelper()->rowsProcessed(), 0);

        exec("DROP TRIGGER main.no_syncs");
        store.process(threeTypes());
        QCOMPARE(count("types"), 3);
        QCOMPARE(store.syncHelper()->age(), 0.0);
    }
};

QTEST_MAIN(tst_BaseDAOFailures)
#include "tst_BaseDAOFailures.moc"
