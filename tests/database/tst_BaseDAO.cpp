#include "FixtureServer.h"
#include "TestClock.h"
#include "TestStorage.h"

#include "com/services/corvane/CorvaneService.h"
#include "core/AppContext.h"
#include "database/BaseDAO.h"
#include "database/Database.h"
#include "database/TypeDAO.h"
#include "platform/Clock.h"
#include "utils/AppUtil.h"
#include "utils/DateUtil.h"

#include "database/Sqlite.h"
#include <QJsonDocument>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

struct Description
{
    QString table;
    QString columns;
    QString columnsList;
    QString orderBy;
    QStringList pk;
    QString findSql;
};

// A store that is nothing but a description, for the generated texts.
class DescribedStore : public BaseDAO
{
public:
    explicit DescribedStore(const Description &d, const QString &resource = QString())
    {
        tableName = d.table;
        columns = d.columns;
        columnsList = d.columnsList;
        orderBy = d.orderBy;
        pkColumns = d.pk;
        findSql = d.findSql;
        construct(resource);
    }

    QStringList texts() const
    {
        return {createSql, deleteSql,   deleteByPkSql, existsByPkSql,
                findSql,   findByPkSql, updateSql};
    }
    QString key() const { return pkColumnsAsParamPair(); }
    static QStringList values(const QString &text) { return quoteList(text); }
};

const QString kTypesColumns = QStringLiteral(
    "id, name, title, parent_id, parent_name, parent_title, singular, plural, content, weight");

// The content types' store over the real client, with its client in reach and
// a compare the test can switch.
class TypeStore : public TypeDAO
{
public:
    using TypeDAO::TypeDAO;

    CorvaneService *client() const { return service(); }
    bool compare(const QVariantMap &item, const QVariantMap &row) override
    {
        return compareTitles && item.value("title") == row.value("title");
    }

    bool compareTitles = false;
};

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

struct Recorded
{
    QString type;
    DAOResult result;
};

QVariantMap typeItem(const QString &id, const QString &title)
{
    return {{"id", id},         {"name", title.toLower()}, {"title", title},
            {"parent_id", "p"}, {"parent_name", "posts"},  {"parent_title", "Posts"},
            {"weight", 1}};
}

QVariantList threeTypes(const QString &suffix = QString())
{
    return {typeItem("t1", "Alpha" + suffix), typeItem("t2", "Beta" + suffix),
            typeItem("t3", "Gamma" + suffix)};
}

QByteArray json(const QVariant &value)
{
    return QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact);
}

} // namespace

Q_DECLARE_METATYPE(Description)

class tst_BaseDAO : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestStorage> m_storage;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<FixtureServer> m_server;
    QList<Recorded> m_events;

    SqliteConnection &conn() const { return AppContext::instance()->db()->conn(); }

    void exec(const QString &text)
    {
        SqliteStatement query(conn());
        QVERIFY2(query.exec(text), qPrintable(query.lastError().text()));
    }

    QVariant scalar(const QString &text, const QVariantMap &binds = {})
    {
        SqliteStatement query(conn());
        query.prepare(text);
        for (auto it = binds.begin(); it != binds.end(); ++it)
            query.bindValue(":" + it.key(), it.value());
        if (!query.exec() || !query.next())
            return QVariant();
        return query.value(0);
    }

    int count(const QString &table) { return scalar("SELECT COUNT(*) FROM main." + table).toInt(); }

    QVariant syncRow(const QString &resource, const QString &column)
    {
        return scalar("SELECT " + column + " FROM main.app_syncs WHERE resource = :resource",
                      {{"resource", resource}});
    }

    void record(BaseDAO &dao)
    {
        connect(&dao, &BaseDAO::daoEvent, this, [this](const DAOEvent &event) {
            m_events.append({event.type(), event.result()});
        });
    }

    QStringList recordedTypes() const
    {
        QStringList types;
        for (const Recorded &event : m_events)
            types.append(event.type);
        return types;
    }

    // Sends one sync and waits until the store's client has its answer.
    void syncAndWait(TypeStore &store)
    {
        QSignalSpy answered(store.client(), &CorvaneService::serviceResult);
        store.sync();
        QVERIFY(FixtureServer::waitFor(answered));
    }

    // One stored type, synced five minutes before now; the store's events are
    // recorded from then on. Answers the sync record's date.
    QVariant syncOneTypeFiveMinutesAgo(TypeStore &store)
    {
        answerTypes(json(QVariantList{typeItem("t1", "Alpha")}));
        syncAndWait(store);
        const QVariant syncedAt = syncRow("types", "date_updated");
        m_clock->advance(5 * 60000);
        record(store);
        return syncedAt;
    }

    void answerTypes(const QByteArray &body, int status = 200)
    {
        m_server->routeApi("type.cfc", FixtureServer::Answer::json(body, status));
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<DAOEvent>();
        qRegisterMetaType<ServiceResultEvent>();
    }

    void init()
    {
        m_events.clear();
        m_storage = std::make_unique<TestStorage>();
        m_clock = std::make_unique<TestClock>(QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC));
        AppContext::instance()->db()->init("local.db", "assets/database/base.db",
                                           AppUtil::version());
        QVERIFY(conn().isOpen());
        exec("DELETE FROM main.types");
        exec("DELETE FROM main.app_syncs");
        m_server = std::make_unique<FixtureServer>();
        QVERIFY(m_server->isListening());
        m_server->useAsApi();
    }

    void cleanup()
    {
        m_server.reset();
        m_clock.reset();
        m_storage.reset();
    }

    // --- description and generated texts ---------------------------------

    void generatedSql_data()
    {
        QTest::addColumn<Description>("description");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("types")
            << Description{"types",
                           kTypesColumns,
                           "id, name, title, parent_title, content",
                           "parent_title, title",
                           {},
                           {}}
            << QStringList{
                   "INSERT INTO main.types (id, name, title, parent_id, parent_name, parent_title, "
                   "singular, plural, content, weight) VALUES (:id,:name,:title,:parent_id,"
                   ":parent_name,:parent_title,:singular,:plural,:content,:weight);",
                   "DELETE FROM main.types",
                   "DELETE FROM main.types WHERE id = :id",
                   "SELECT rowid FROM main.types WHERE id = :id",
                   "SELECT rowid, id, name, title, parent_title, content FROM main.types ORDER BY "
                   "parent_title, title",
                   "SELECT rowid, id, name, title, parent_id, parent_name, parent_title, singular, "
                   "plural, content, weight FROM main.types WHERE id = :id",
                   "UPDATE main.types SET name = :name, title = :title, parent_id = :parent_id, "
                   "parent_name = :parent_name, parent_title = :parent_title, singular = "
                   ":singular, plural = :plural, content = :content, weight = :weight WHERE id = "
                   ":id"};

        const QString pptColumns = "page_id, page_name, page_title, type_id, type_name, "
                                   "type_title, group_id, group_title, url";
        QTest::newRow("two-column key sets both key columns")
            << Description{"pages_and_post_types", pptColumns, pptColumns, "page_title",
                           {"page_id", "type_id"}, {}}
            << QStringList{
                   "INSERT INTO main.pages_and_post_types (" + pptColumns
                       + ") VALUES (:page_id,:page_name,:page_title,:type_id,:type_name,"
                         ":type_title,:group_id,:group_title,:url);",
                   "DELETE FROM main.pages_and_post_types",
                   "DELETE FROM main.pages_and_post_types WHERE page_id = :page_id AND type_id = "
                   ":type_id",
                   "SELECT rowid FROM main.pages_and_post_types WHERE page_id = :page_id AND "
                   "type_id = :type_id",
                   "SELECT rowid, " + pptColumns
                       + " FROM main.pages_and_post_types ORDER BY page_title",
                   "SELECT rowid, " + pptColumns
                       + " FROM main.pages_and_post_types WHERE page_id = :page_id AND type_id = "
                         ":type_id",
                   "UPDATE main.pages_and_post_types SET page_id = :page_id, page_name = "
                   ":page_name, page_title = :page_title, type_id = :type_id, type_name = "
                   ":type_name, type_title = :type_title, group_id = :group_id, group_title = "
                   ":group_title, url = :url WHERE page_id = :page_id AND type_id = :type_id"};

        QTest::newRow("three-column key with id keeps group and page in the update")
            << Description{"blocks", "id, group_id, page_id, title", "id, title",
                           "title",  {"id", "group_id", "page_id"},  {}}
            << QStringList{
                   "INSERT INTO main.blocks (id, group_id, page_id, title) VALUES "
                   "(:id,:group_id,:page_id,:title);",
                   "DELETE FROM main.blocks",
                   "DELETE FROM main.blocks WHERE id = :id AND group_id = :group_id AND page_id = "
                   ":page_id",
                   "SELECT rowid FROM main.blocks WHERE id = :id AND group_id = :group_id AND "
                   "page_id = :page_id",
                   "SELECT rowid, id, title FROM main.blocks ORDER BY title",
                   "SELECT rowid, id, group_id, page_id, title FROM main.blocks WHERE id = :id AND "
                   "group_id = :group_id AND page_id = :page_id",
                   "UPDATE main.blocks SET group_id = :group_id, page_id = :page_id, title = "
                   ":title WHERE id = :id AND group_id = :group_id AND page_id = :page_id"};

        QTest::newRow("a text the subclass sets is kept")
            << Description{"types", "id, name", "id, name",
                           "name",  {},         "SELECT rowid, id FROM main.types WHERE weight > 0"}
            << QStringList{"INSERT INTO main.types (id, name) VALUES (:id,:name);",
                           "DELETE FROM main.types",
                           "DELETE FROM main.types WHERE id = :id",
                           "SELECT rowid FROM main.types WHERE id = :id",
                           "SELECT rowid, id FROM main.types WHERE weight > 0",
                           "SELECT rowid, id, name FROM main.types WHERE id = :id",
                           "UPDATE main.types SET name = :name WHERE id = :id"};
    }

    void generatedSql()
    {
        QFETCH(Description, description);
        QFETCH(QStringList, expected);
        const DescribedStore store(description);
        const QStringList texts = store.texts();
        QCOMPARE(texts.size(), expected.size());
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(texts.at(i), expected.at(i));
    }

    void defaults_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no key") << QString() << "types";
        QTest::newRow("empty key") << ""
                                   << "types";
        QTest::newRow("own key") << "home-types"
                                 << "home-types";
    }

    void defaults()
    {
        QFETCH(QString, resource);
        QFETCH(QString, expected);
        DescribedStore store({"types", kTypesColumns, "id", "title", {}, {}}, resource);
        QCOMPARE(store.resource(), expected);
        QCOMPARE(store.syncHelper()->resource(), expected);
        QCOMPARE(store.mode(), BaseDAO::LIST_MODE);
        QCOMPARE(store.key(), "id = :id");
        QCOMPARE(store.limit(), 500);
        QCOMPARE(store.syncCount(), 50);
        QCOMPARE(store.syncPage(), 1);
        QCOMPARE(store.syncContent(), false);
        QVERIFY(!store.id().isValid());
    }

    void quoteList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("blank after comma") << "7, 8" << QStringList{"7", "8"};
        QTest::newRow("one id") << "12" << QStringList{"12"};
        QTest::newRow("mixed blanks") << "1, 2,3" << QStringList{"1", "2", "3"};
        QTest::newRow("blanks inside") << " a b ,c" << QStringList{"ab", "c"};
        QTest::newRow("empty pieces kept") << "a,,b," << QStringList{"a", "", "b", ""};
    }

    void quoteList()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, values);
        QCOMPARE(DescribedStore::values(text), values);
    }

    // --- results and events ----------------------------------------------

    void resultCounts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("affected");
        QTest::addColumn<QList<int>>("expected"); // affected, created, updated, deleted, processed
        QTest::newRow("create") << DAOResult::CREATE << 1 << QList<int>{1, 1, 0, 0, 1};
        QTest::newRow("update") << DAOResult::UPDATE << 1 << QList<int>{1, 0, 1, 0, 1};
        QTest::newRow("update of nothing") << DAOResult::UPDATE << 0 << QList<int>{0, 0, 0, 0, 1};
        QTest::newRow("delete of three") << DAOResult::DELETE << 3 << QList<int>{3, 0, 0, 3, 3};
    }

    void resultCounts()
    {
        QFETCH(QString, kind);
        QFETCH(int, affected);
        QFETCH(QList<int>, expected);
        const DAOResult result(kind, {affected, QVariant()});
        QCOMPARE((QList<int>{result.rowsAffected, result.rowsCreated, result.rowsUpdated,
                             result.rowsDeleted, result.rowsProcessed}),
                 expected);
        QVERIFY(result.lastResult().has_value());
        QCOMPARE(result.lastResult()->rowsAffected, affected);
    }

    void resultMerge()
    {
        DAOResult total;
        QVERIFY(!total.lastResult().has_value());
        QCOMPARE(total.rowsProcessed, 0);
        total.merge(DAOResult(DAOResult::CREATE, {1, 5}));
        total.merge(DAOResult(DAOResult::UPDATE, {1, QVariant()}));
        QCOMPARE(total.rowsAffected, 2);
        QCOMPARE(total.rowsCreated, 1);
        QCOMPARE(total.rowsUpdated, 1);
        QCOMPARE(total.rowsProcessed, 2);
        QVERIFY(total.lastResult().has_value());
        // A merged result without a statement takes that "none" too.
        DAOResult unchanged;
        unchanged.rowsProcessed = 1;
        total.merge(unchanged);
        QCOMPARE(total.rowsProcessed, 3);
        QVERIFY(!total.lastResult().has_value());
    }

    void eventTypes_data()
    {
        QTest::addColumn<QString>("singular");
        QTest::addColumn<QString>("plural");
        QTest::addColumn<QStringList>("constants");
        using E = DAOEvent;
        QTest::newRow("block") << "block"
                               << "blocks"
                               << QStringList{E::BLOCK_CREATE, E::BLOCK_UPDATE, E::BLOCKS_DELETE,
                                              E::BLOCKS_PROCESS_COMPLETE, E::BLOCKS_SYNC_COMPLETE};
        QTest::newRow("flickrPhoto")
            << "flickrPhoto"
            << "flickrPhotos"
            << QStringList{E::FLICKR_PHOTO_CREATE, E::FLICKR_PHOTO_UPDATE, E::FLICKR_PHOTOS_DELETE,
                           E::FLICKR_PHOTOS_PROCESS_COMPLETE, E::FLICKR_PHOTOS_SYNC_COMPLETE};
        QTest::newRow("image") << "image"
                               << "images"
                               << QStringList{E::IMAGE_CREATE, E::IMAGE_UPDATE, E::IMAGES_DELETE,
                                              E::IMAGES_PROCESS_COMPLETE, E::IMAGES_SYNC_COMPLETE};
        QTest::newRow("label") << "label"
                               << "labels"
                               << QStringList{E::LABEL_CREATE, E::LABEL_UPDATE, E::LABELS_DELETE,
                                              E::LABELS_PROCESS_COMPLETE, E::LABELS_SYNC_COMPLETE};
        QTest::newRow("page") << "page"
                              << "pages"
                              << QStringList{E::PAGE_CREATE, E::PAGE_UPDATE, E::PAGES_DELETE,
                                             E::PAGES_PROCESS_COMPLETE, E::PAGES_SYNC_COMPLETE};
        QTest::newRow("pagePostType")
            << "pagePostType"
            << "pagePostTypes"
            << QStringList{E::PAGE_POST_TYPE_CREATE, E::PAGE_POST_TYPE_UPDATE,
                           E::PAGE_POST_TYPES_DELETE, E::PAGE_POST_TYPES_PROCESS_COMPLETE,
                           E::PAGE_POST_TYPES_SYNC_COMPLETE};
        QTest::newRow("post") << "post"
                              << "posts"
                              << QStringList{E::POST_CREATE, E::POST_UPDATE, E::POSTS_DELETE,
                                             E::POSTS_PROCESS_COMPLETE, E::POSTS_SYNC_COMPLETE};
        QTest::newRow("tweet") << "tweet"
                               << "tweets"
                               << QStringList{E::TWEET_CREATE, E::TWEET_UPDATE, E::TWEETS_DELETE,
                                              E::TWEETS_PROCESS_COMPLETE, E::TWEETS_SYNC_COMPLETE};
        QTest::newRow("teacher") << "teacher"
                                 << "teachers"
                                 << QStringList{E::TEACHER_CREATE, E::TEACHER_UPDATE,
                                                E::TEACHERS_DELETE, E::TEACHERS_PROCESS_COMPLETE,
                                                E::TEACHERS_SYNC_COMPLETE};
        QTest::newRow("type") << "type"
                              << "types"
                              << QStringList{E::TYPE_CREATE, E::TYPE_UPDATE, E::TYPES_DELETE,
                                             E::TYPES_PROCESS_COMPLETE, E::TYPES_SYNC_COMPLETE};
    }

    void eventTypes()
    {
        QFETCH(QString, singular);
        QFETCH(QString, plural);
        QFETCH(QStringList, constants);
        QCOMPARE(constants,
                 (QStringList{singular + "Create", singular + "Update", plural + "Delete",
                              plural + "ProcessComplete", plural + "SyncComplete"}));
    }

    void eventCopy()
    {
        DAOResult result;
        result.rowsCreated = 2;
        const DAOEvent plain(DAOEvent::POSTS_SYNC_COMPLETE, result);
        QVERIFY(!plain.bubbles());
        QVERIFY(!plain.cancelable());
        const DAOEvent flagged(DAOEvent::POST_CREATE, result, true, true);
        const DAOEvent copy = flagged;
        QCOMPARE(copy.type(), DAOEvent::POST_CREATE);
        QCOMPARE(copy.result().rowsCreated, 2);
        QVERIFY(copy.bubbles());
        QVERIFY(copy.cancelable());
    }

    // --- the sync flow over the real client ------------------------------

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
        QVERIFY(pragma.exec(limit.arg(scalar("PRAGMA page_count").toInt())));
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

QTEST_MAIN(tst_BaseDAO)
#include "tst_BaseDAO.moc"
