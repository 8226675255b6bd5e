// A web answer through a store's sync into a real database file. The input
// is one byte choosing the store (its top bit: record mode), one byte
// choosing a write that fails as a full disk would (0: none), then the
// answer body; a NUL byte splits it into a first and a second answer (a
// lone answer is given twice). The first is synced without a failure, the
// second with it, then once more without. After each sync the file must
// pass its integrity check; a sync that completes has every row it wrote
// present and its sync record saying how many items it took; a sync that
// fails has left every table as it was.
#include "TestStorage.h"

#include "com/services/ServiceClient.h"
#include "com/services/ServiceRequest.h"
#include "com/services/ServiceResultEvent.h"
#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/flickr/FlickrResultEvent.h"
#include "com/services/flickr/FlickrService.h"
#include "com/services/twitter/TwitterResultEvent.h"
#include "com/services/youtube/YouTubeResultEvent.h"
#include "com/services/youtube/YouTubeService.h"
#include "core/AppContext.h"
#include "database/BaseDAO.h"
#include "database/BlockDAO.h"
#include "database/DAOEvent.h"
#include "database/Database.h"
#include "database/FlickrDAO.h"
#include "database/ImageDAO.h"
#include "database/LabelDAO.h"
#include "database/PageDAO.h"
#include "database/PagePostTypeDAO.h"
#include "database/PostDAO.h"
#include "database/TeacherDAO.h"
#include "database/TweetDAO.h"
#include "database/TypeDAO.h"
#include "database/YouTubePlaylistDAO.h"
#include "database/YouTubeVideoDAO.h"
#include "utils/AppUtil.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QVariantMap>

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The body read as each client reads it for its event's results; nothing
// when the client would end the request as failed.
using Reader = std::function<std::optional<QVariant>(const QByteArray &body)>;

std::optional<QVariant> corvane(const QByteArray &body)
{
    return ServiceRequest::decode(body).value_or(QVariant(QVariantMap()));
}

std::optional<QVariant> twitter(const QByteArray &body)
{
    return ServiceRequest::decode(body);
}

std::optional<QVariant> flickr(const QByteArray &body)
{
    const std::optional<QVariant> answer = ServiceRequest::decode(body);
    return answer ? std::optional<QVariant>(FlickrService::photosOf(*answer)) : std::nullopt;
}

Reader youTube(QVariantList (*scrub)(const QVariant &))
{
    return [scrub](const QByteArray &body) -> std::optional<QVariant> {
        const std::optional<QVariant> answer = ServiceRequest::decode(body);
        if (!answer)
            return std::nullopt;
        const QVariant feed = answer->toMap().value(QStringLiteral("feed"));
        return feed.isValid() && !feed.isNull() ? QVariant(scrub(*answer)) : *answer;
    };
}

struct Store
{
    std::function<BaseDAO *()> make;
    QString resultType;
    Reader read;
};

const std::vector<Store> &stores()
{
    static const std::vector<Store> all{
        {[] { return new PostDAO; }, CorvaneResultEvent::POSTS_RESULT, corvane},
        {[] { return new PageDAO; }, CorvaneResultEvent::PAGES_RESULT, corvane},
        {[] { return new PagePostTypeDAO; }, CorvaneResultEvent::PAGE_POST_TYPES_RESULT, corvane},
        {[] { return new TeacherDAO; }, CorvaneResultEvent::TEACHERS_RESULT, corvane},
        {[] { return new TypeDAO; }, CorvaneResultEvent::TYPES_RESULT, corvane},
        {[] { return new BlockDAO; }, CorvaneResultEvent::BLOCKS_RESULT, corvane},
        {[] { return new LabelDAO; }, CorvaneResultEvent::LABELS_RESULT, corvane},
        {[] { return new ImageDAO; }, CorvaneResultEvent::IMAGES_RESULT, corvane},
        {[] { return new FlickrDAO; }, FlickrResultEvent::PUBLIC_PHOTOS_RESULT, flickr},
        {[] { return new YouTubePlaylistDAO; }, YouTubeResultEvent::PLAYLISTS_RESULT,
         youTube(&YouTubeService::playlistsScrubResults)},
        {[] { return new YouTubeVideoDAO; }, YouTubeResultEvent::VIDEOS_RESULT,
         youTube(&YouTubeService::videosScrubResults)},
        {[] { return new TweetDAO; }, TwitterResultEvent::TWEETS_RESULT, twitter},
    };
    return all;
}

[[noreturn]] void broken(const char *what, const std::string &detail = std::string())
{
    std::fprintf(stderr, "fuzz_store: %s %s\n", what, detail.c_str());
    std::abort();
}

// A connection of its own on the application's file, for setting up and
// judging; it runs only while the store is idle.
class Judge
{
public:
    explicit Judge(const QString &file)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr)
            != SQLITE_OK)
            broken("open", sqlite3_errmsg(m_db));
        sqlite3_busy_timeout(m_db, 5000);
        // Its own writes set the scene only; they need not reach the disk.
        exec("PRAGMA main.synchronous = OFF");
        for (const std::string &table :
             texts("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                   "AND name NOT LIKE 'sqlite_%' AND name <> 'app_versions'"))
            m_tables.push_back(table);
        exec("CREATE TABLE main.fuzz_budget (n INTEGER); INSERT INTO main.fuzz_budget VALUES (-1);"
             "CREATE TABLE main.fuzz_written (tbl TEXT, key TEXT);");
        // Every write counts down the budget; the one that finds it spent
        // fails as a full disk would. Every row written is logged by its key.
        for (const std::string &table : m_tables) {
            const std::string key = keyOf(table, "NEW.");
            for (const char *kind : {"INSERT", "UPDATE"}) {
                const std::string name = table + "_" + kind;
                exec("CREATE TRIGGER main.fuzz_stop_" + name + " BEFORE " + kind + " ON " + table
                     + " WHEN (SELECT n FROM main.fuzz_budget) = 0"
                       " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;"
                     + "CREATE TRIGGER main.fuzz_log_" + name + " AFTER " + kind + " ON " + table
                     + " BEGIN UPDATE fuzz_budget SET n = n - 1 WHERE n > 0;"
                       " INSERT INTO fuzz_written VALUES ('"
                     + table + "', json_array(" + key + ")); END;");
            }
        }
    }

    void exec(const std::string &sql)
    {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            broken("exec", sql + ": " + (error ? error : ""));
    }

    // Each row's values, separated by a unit separator; typed, each value
    // carries its storage class too.
    std::vector<std::string> texts(const std::string &sql, bool typed = false)
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            broken("prepare", sql + ": " + sqlite3_errmsg(m_db));
        std::vector<std::string> rows;
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                if (i > 0)
                    row += '\x1f';
                if (typed)
                    row += std::to_string(sqlite3_column_type(statement, i)) + ':';
                const auto *text =
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
                if (text)
                    row.append(text, size_t(sqlite3_column_bytes(statement, i)));
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        if (step != SQLITE_DONE)
            broken("step", sql + ": " + sqlite3_errmsg(m_db));
        return rows;
    }

    std::string one(const std::string &sql)
    {
        const std::vector<std::string> rows = texts(sql);
        return rows.empty() ? std::string() : rows.front();
    }

    // Everything the stores keep, row by row.
    std::string contents()
    {
        std::string all;
        for (const std::string &table : m_tables) {
            all += table + '\n';
            for (const std::string &row :
                 texts("SELECT * FROM main." + table + " ORDER BY rowid", true))
                all += row + '\n';
        }
        return all;
    }

    void empty()
    {
        std::string sql = "BEGIN;";
        for (const std::string &table : m_tables)
            sql += "DELETE FROM main." + table + ';';
        exec(sql + "COMMIT;");
    }

    // The write that fails: the budget-th from now (0: none); the log of
    // rows written starts afresh.
    void failAt(int budget)
    {
        exec("UPDATE main.fuzz_budget SET n = " + std::to_string(budget > 0 ? budget - 1 : -1)
             + "; DELETE FROM main.fuzz_written;");
    }

    void failNone() { exec("UPDATE main.fuzz_budget SET n = -1"); }

    // Keys logged by this sync whose row is not in its table.
    std::vector<std::string> missingRows()
    {
        std::vector<std::string> missing;
        for (const std::string &table : m_tables) {
            const std::string key = keyOf(table);
            for (const std::string &row :
                 texts("SELECT key FROM main.fuzz_written w WHERE tbl = '" + table
                       + "' AND NOT EXISTS (SELECT 1 FROM main." + table + " WHERE json_array("
                       + key + ") = w.key)"))
                missing.push_back(table + ' ' + row);
        }
        return missing;
    }

private:
    // The table's key columns as a list ("prefix.a, prefix.b").
    std::string keyOf(const std::string &table, const std::string &prefix = std::string())
    {
        std::string key;
        for (const std::string &column :
             texts("SELECT name FROM pragma_table_info('" + table + "') WHERE pk > 0 ORDER BY pk"))
            key += (key.empty() ? "" : ", ") + prefix + column;
        return key;
    }

    sqlite3 *m_db = nullptr;
    std::vector<std::string> m_tables;
};

struct Outcome
{
    bool completed = false;
    bool failed = false;
    // Whether the answer was a list with items: only such a batch records
    // a sync (an empty list in record mode deletes, and records none).
    bool batch = false;
    DAOResult result;
};

Outcome sync(BaseDAO &store, const Store &kind, const QByteArray &body)
{
    Outcome outcome;
    const QMetaObject::Connection listening =
        QObject::connect(&store, &BaseDAO::daoEvent, [&outcome](const DAOEvent &event) {
            if (event.type().endsWith(QLatin1String("SyncComplete"))) {
                outcome.completed = true;
                outcome.result = event.result();
            } else if (event.type().endsWith(QLatin1String("SyncFailed"))) {
                outcome.failed = true;
            }
        });
    // The store hears its own client's event, as after a request.
    ServiceClient *client = store.findChild<ServiceClient *>();
    if (!client)
        broken("store without a client");
    const QVariantMap response{{QStringLiteral("status"), 200},
                               {QStringLiteral("bytesLoaded"), qint64(body.size())}};
    const QString raw = QString::fromUtf8(body);
    const std::optional<QVariant> results = kind.read(body);
    outcome.batch =
        results && results->typeId() == QMetaType::QVariantList && !results->toList().isEmpty();
    if (results)
        // As a client sends it: the bytes as received, read when first asked.
        emit client->serviceResult(ServiceResultEvent::fromBody(
            kind.resultType, body, [results](const QByteArray &) { return *results; }, response));
    else
        emit client->serviceFailed(ServiceResultEvent(kind.resultType, QVariant(), response, raw));
    QObject::disconnect(listening);
    if (outcome.completed == outcome.failed)
        broken("a sync must end once");
    return outcome;
}

void judge(Judge &db, BaseDAO &store, const Outcome &outcome, const std::string &before,
           const std::string &recordBefore)
{
    if (db.one("PRAGMA main.integrity_check") != "ok")
        broken("integrity check failed");
    const std::string record = db.one("SELECT rows_processed FROM main.app_syncs WHERE resource = '"
                                      + store.resource().toStdString() + "'");
    if (outcome.failed) {
        if (db.contents() != before)
            broken("a failed sync changed the tables");
        if (std::to_string(store.syncHelper()->rowsProcessed()) != (record.empty() ? "0" : record))
            broken("the sync record in memory is not the stored one");
        return;
    }
    const DAOResult &result = outcome.result;
    const bool recorded = outcome.batch && result.rowsProcessed > 0;
    if (recorded && record != std::to_string(result.rowsProcessed))
        broken("the sync record does not count the items", record);
    if (!recorded && record != recordBefore)
        broken("a sync that stored no item changed the sync record");
    const std::vector<std::string> missing = db.missingRows();
    if (!missing.empty())
        broken("a row written is missing:", missing.front());
    const std::string written =
        db.one("SELECT count(*) FROM main.fuzz_written WHERE tbl <> 'app_syncs'");
    if (written != std::to_string(result.rowsCreated + result.rowsUpdated))
        broken("rows written and counted differ:",
               written + " written, " + std::to_string(result.rowsCreated) + " created, "
                   + std::to_string(result.rowsUpdated) + " updated");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_store";
    static char *argv[] = {name, nullptr};
    // Made once and kept to the end: destroyed at exit they would outlive
    // the globals of the libraries they clean up after.
    static const auto *app = new QCoreApplication(argc, argv);
    Q_UNUSED(app);
    // A failed write is told in a warning each time; the oracle judges it.
    static const QtMessageHandler quiet =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    Q_UNUSED(quiet);
    static TestStorage &storage = *new TestStorage;
    // Its folder holds a database; it goes at exit, ahead of Qt's globals.
    static const int removed =
        std::atexit([] { QDir(QFileInfo(storage.storageDirectory()).path()).removeRecursively(); });
    Q_UNUSED(removed);
    static Judge &db = *[] {
        AppContext::instance()->db()->init(QStringLiteral("local.db"),
                                           QStringLiteral("assets/database/base.db"),
                                           AppUtil::version());
        return new Judge(AppContext::instance()->db()->file());
    }();

    if (size < 2)
        return -1;
    const Store &kind = stores().at(data[0] % 0x80 % stores().size());
    const bool recordMode = data[0] & 0x80;
    const int budget = data[1];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray first = split < 0 ? bytes : bytes.left(split);
    const QByteArray second = split < 0 ? bytes : bytes.mid(split + 1);

    db.empty();
    const std::unique_ptr<BaseDAO> store(kind.make());
    if (recordMode)
        store->setMode(BaseDAO::RECORD_MODE);
    const std::string resource = store->resource().toStdString();
    const auto syncAndJudge = [&](const QByteArray &body, int failAt) {
        db.failAt(failAt);
        const std::string before = db.contents();
        const std::string record =
            db.one("SELECT rows_processed FROM main.app_syncs WHERE resource = '" + resource + "'");
        const Outcome outcome = sync(*store, kind, body);
        db.failNone();
        judge(db, *store, outcome, before, record);
        return outcome;
    };
    const Outcome plain = syncAndJudge(first, 0);
    const bool readable = kind.read(second).has_value();
    syncAndJudge(second, budget);
    // Nothing is left open by a failure: the same answer goes in after it.
    const Outcome again = syncAndJudge(second, 0);
    if (readable && again.failed)
        broken("an answer failed without a failing write");
    if (kind.read(first).has_value() && plain.failed)
        broken("an answer failed without a failing write");
    return 0;
}
