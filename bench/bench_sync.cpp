// Storing one content-API answer, and reading one type's posts back: our path
// (the client's JSON decode, then the store reading the answer's text into
// its rows / findByTypeId over our SQLite layer) side by side with a bare
// sqlite3 loop doing the same rows on the same file (the read: a kept
// statement making the same row maps the store gives). Three answers are
// stored: 500 posts into 20,000, 500 pages into 2,000 and 500 images into
// 10,000.
//
//   bench_sync [repetitions] [posts|pages|images|all] [tag]
//
// A table name as second argument stores only that answer (for a profile).
// With a tag (where the database lives: "tmpfs", "disk"), each answer also
// gets one summary line "TABLE-TAG ... ratio X", and the read "find-by-type".
// The paths run interleaved, one repetition after the other, so a busy
// machine slows both alike. Each line gives the median and the range of each
// path, the ratio of the medians and the range of the per-repetition ratios.
// Run it from a Release build.

#include "BenchAnswers.h"
#include "BenchSupport.h"
#include "TestStorage.h"

#include "com/services/ServiceRequest.h"
#include "core/AppContext.h"
#include "database/Database.h"
#include "database/ImageDAO.h"
#include "database/PageDAO.h"
#include "database/PostDAO.h"
#include "utils/AppUtil.h"

#include "database/Sqlite.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace bench;

constexpr int kAnswerItems = 500;
// Answer items are numbered from here, above every stored one, so each run
// creates its rows anew.
constexpr int kAnswerFirst = 100000000;

// One row's column values as the bare loop binds them.
struct Value
{
    enum Kind { Null, Integer, Real, Text } kind = Null;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string text;
};
using Row = std::vector<Value>;
using Mapping = std::function<QVariantList(const QVariantMap &)>;

std::vector<Row> bareRows(const QByteArray &body, const Mapping &mapping)
{
    std::vector<Row> rows;
    const QVariantList items = QJsonDocument::fromJson(body).toVariant().toList();
    for (const QVariant &item : items) {
        Row row;
        for (const QVariant &v : mapping(item.toMap())) {
            Value value;
            if (v.isNull()) {
            } else if (v.typeId() == QMetaType::QString) {
                value.kind = Value::Text;
                value.text = v.toString().toStdString();
            } else if (v.typeId() == QMetaType::Double) {
                value.kind = Value::Real;
                value.real = v.toDouble();
            } else {
                value.kind = Value::Integer;
                value.integer = v.toLongLong();
            }
            row.push_back(std::move(value));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

QString insertText(const QString &table, const QString &columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.split(QStringLiteral(", ")).size(); ++i)
        marks.append(QStringLiteral("?"));
    return QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
        .arg(table, columns, marks.join(QLatin1Char(',')));
}

// The plain path: one prepared insert, one transaction.
void bareInsert(sqlite3 *db, const std::string &insert, const std::vector<Row> &rows)
{
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt *stmt = nullptr;
    check(sqlite3_prepare_v2(db, insert.c_str(), -1, &stmt, nullptr), db, "prepare");
    for (const Row &row : rows) {
        for (int i = 0; i < int(row.size()); ++i) {
            const Value &v = row[i];
            if (v.kind == Value::Text)
                sqlite3_bind_text(stmt, i + 1, v.text.data(), int(v.text.size()), SQLITE_STATIC);
            else if (v.kind == Value::Integer)
                sqlite3_bind_int64(stmt, i + 1, v.integer);
            else if (v.kind == Value::Real)
                sqlite3_bind_double(stmt, i + 1, v.real);
            else
                sqlite3_bind_null(stmt, i + 1);
        }
        check(sqlite3_step(stmt), db, "insert");
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
}

// The plain read of one type's list as the store gives it: the newest 500
// posts' list columns, each row a map from column name to value (text as
// QString, a null as a null text). The statement is prepared once and kept,
// and the keys are put in order once.
class BareTypeList
{
public:
    explicit BareTypeList(sqlite3 *db)
    {
        check(sqlite3_prepare_v2(db,
                                 "SELECT rowid, id, type_title, date_written, name, title, "
                                 "subtitle, byline, content, abstract, url, image_normal_url "
                                 "FROM main.posts WHERE type_id = ?1 "
                                 "ORDER BY date_written DESC, rowid DESC LIMIT ?2",
                                 -1, &m_stmt, nullptr),
              db, "prepare");
        for (int i = 0; i < sqlite3_column_count(m_stmt); ++i)
            m_columns.push_back({QString::fromUtf8(sqlite3_column_name(m_stmt, i)), i});
        std::sort(m_columns.begin(), m_columns.end());
    }
    ~BareTypeList() { sqlite3_finalize(m_stmt); }
    BareTypeList(const BareTypeList &) = delete;
    BareTypeList &operator=(const BareTypeList &) = delete;

    QVariantList find(const QByteArray &type, int limit)
    {
        sqlite3_reset(m_stmt);
        sqlite3_bind_text(m_stmt, 1, type.constData(), int(type.size()), SQLITE_STATIC);
        sqlite3_bind_int(m_stmt, 2, limit);
        QVariantList rows;
        while (sqlite3_step(m_stmt) == SQLITE_ROW) {
            QVariantMap row;
            for (const auto &[name, i] : m_columns)
                row.insert(row.cend(), name, value(i));
            rows.append(row);
        }
        return rows;
    }

private:
    QVariant value(int i) const
    {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(m_stmt, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_stmt, i);
        case SQLITE_NULL:
            return QVariant(QMetaType::fromType<QString>());
        default:
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)),
                                     sqlite3_column_bytes(m_stmt, i));
        }
    }

    sqlite3_stmt *m_stmt = nullptr;
    std::vector<std::pair<QString, int>> m_columns;
};

// A leaner plain read, for reference: each column copied into a
// std::string, the statement prepared anew each time.
int bareFindByTypeStrings(sqlite3 *db, const std::string &type)
{
    sqlite3_stmt *stmt = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT rowid, id, type_title, date_written, name, title, subtitle, "
                             "byline, content, abstract, url, image_normal_url FROM main.posts "
                             "WHERE type_id IN (?) ORDER BY date_written DESC",
                             -1, &stmt, nullptr),
          db, "prepare");
    sqlite3_bind_text(stmt, 1, type.data(), int(type.size()), SQLITE_STATIC);
    int count = 0;
    std::vector<std::string> row(12);
    while (sqlite3_step(stmt) == SQLITE_ROW && count < 500) {
        for (int i = 0; i < 12; ++i) {
            const unsigned char *text = sqlite3_column_text(stmt, i);
            row[i].assign(text ? reinterpret_cast<const char *>(text) : "");
        }
        ++count;
    }
    sqlite3_finalize(stmt);
    return count;
}

// The same items mapped and inserted through our SQLite layer with one
// prepared statement: what the layer costs over the C API.
void layerInsert(SqliteConnection &connection, const QString &insert, const Mapping &mapping,
                 const QVariantList &items)
{
    connection.transaction();
    SqliteStatement query(connection);
    query.prepare(insert);
    for (const QVariant &item : items) {
        const QVariantList values = mapping(item.toMap());
        for (int i = 0; i < int(values.size()); ++i)
            query.bindValue(i + 1, values.at(i));
        if (!query.exec())
            throw std::runtime_error("plain layer insert failed");
    }
    connection.commit();
}

// The store's own statements (existence test, then insert) run through the
// sqlite3 C API with UTF-8 text: what the store's work costs without its
// statement bookkeeping and row records.
void cApiStore(sqlite3 *db, const std::string &exists, const std::string &create,
               const std::vector<int> &keyIndexes, const Mapping &mapping,
               const QVariantList &items)
{
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt *test = nullptr;
    sqlite3_stmt *insert = nullptr;
    check(sqlite3_prepare_v2(db, exists.c_str(), -1, &test, nullptr), db, "prepare");
    check(sqlite3_prepare_v2(db, create.c_str(), -1, &insert, nullptr), db, "prepare");
    std::vector<QByteArray> texts;
    auto bindValue = [&texts](sqlite3_stmt *stmt, int position, const QVariant &v) {
        if (v.isNull()) {
            sqlite3_bind_null(stmt, position);
        } else if (v.typeId() == QMetaType::QString) {
            texts.push_back(v.toString().toUtf8());
            sqlite3_bind_text(stmt, position, texts.back().constData(), int(texts.back().size()),
                              SQLITE_STATIC);
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(stmt, position, v.toDouble());
        } else {
            sqlite3_bind_int64(stmt, position, v.toLongLong());
        }
    };
    for (const QVariant &item : items) {
        const QVariantList values = mapping(item.toMap());
        texts.clear();
        texts.reserve(values.size() + keyIndexes.size());
        for (int k = 0; k < int(keyIndexes.size()); ++k)
            bindValue(test, k + 1, values.at(keyIndexes[k]));
        const int found = sqlite3_step(test);
        check(found, db, "exists");
        sqlite3_reset(test);
        if (found == SQLITE_ROW)
            continue;
        for (int i = 0; i < int(values.size()); ++i)
            bindValue(insert, i + 1, values.at(i));
        check(sqlite3_step(insert), db, "insert");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(test);
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
}

// A store with its description and mapping in reach of the benchmark.
template<typename Store>
class Open : public Store
{
public:
    using Store::columns;
    using Store::columnValues;
    using Store::createSql;
    using Store::existsByPkSql;
    using Store::pkColumns;
    using Store::serviceEventResult;
    using Store::serviceResultHandler;
    using Store::tableName;
};

struct Case
{
    const char *label;
    int stored;
    std::function<QJsonObject(int)> item;
    std::unique_ptr<BaseDAO> store;
    // Hands the store a completed answer as its client's signal does.
    std::function<void(const QByteArray &body)> deliver;
    QString table;
    QString columns;
    Mapping mapping;
    QString idFloor; // every answer id is at least this
    // The store's existence test and insert, and its key columns' positions.
    std::string exists;
    std::string create;
    std::vector<int> keyIndexes;
};

template<typename Store>
Case makeCase(const char *label, int stored, std::function<QJsonObject(int)> item,
              const char *idGroup)
{
    auto store = std::make_unique<Open<Store>>();
    Open<Store> *open = store.get();
    Case c{label,
           stored,
           std::move(item),
           nullptr,
           [open](const QByteArray &body) {
               open->serviceResultHandler(bench::answerEvent(open->serviceEventResult, body));
           },
           open->tableName,
           open->columns,
           [open](const QVariantMap &entry) { return open->columnValues(entry); },
           guid(idGroup, kAnswerFirst),
           open->existsByPkSql.toStdString(),
           open->createSql.toStdString(),
           {}};
    const QStringList names = open->columns.split(QStringLiteral(", "));
    for (const QString &key : open->pkColumns)
        c.keyIndexes.push_back(int(names.indexOf(key)));
    c.store = std::move(store);
    return c;
}

QByteArray answer(const Case &c, int first, int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(c.item(first + i));
    return QJsonDocument(items).toJson(QJsonDocument::Compact);
}

void removeAnswer(sqlite3 *db, const Case &c)
{
    // Back to the stored rows; not timed.
    const std::string text = QStringLiteral("DELETE FROM main.%1 WHERE id >= '%2';"
                                            "DELETE FROM main.app_syncs")
                                 .arg(c.table, c.idFloor)
                                 .toStdString();
    check(sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr), db, "delete");
}

void report(const char *what, const std::vector<double> &ours, const std::vector<double> &bare)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < ours.size(); ++i)
        ratios.push_back(ours[i] / bare[i]);
    const Spread a = spread(ours);
    const Spread b = spread(bare);
    const Spread r = spread(ratios);
    std::printf("%-34s ours %7.2f ms (%.2f-%.2f)   bare sqlite3 %7.2f ms (%.2f-%.2f)   "
                "ratio %.2fx (per run %.2f-%.2f)\n",
                what, a.median, a.low, a.high, b.median, b.low, b.high, a.median / b.median, r.low,
                r.high);
}

// The rows already stored before the answer comes; not timed. Kept out of
// line so a profile tells it from the timed inserts.
[[gnu::noinline]] void fill(const Case &c, sqlite3 *db, const std::string &insert)
{
    for (int first = 0; first < c.stored; first += 1000)
        bareInsert(db, insert,
                   bareRows(answer(c, first, std::min(1000, c.stored - first)), c.mapping));
}

void runStore(Case &c, sqlite3 *db, int repetitions, const QString &tag)
{
    const std::string insert = insertText(c.table, c.columns).toStdString();
    fill(c, db, insert);

    const QByteArray body = answer(c, kAnswerFirst, kAnswerItems);
    const std::vector<Row> rows = bareRows(body, c.mapping);
    SqliteConnection &connection = AppContext::instance()->db()->conn();

    // The body as the client holds it when the answer is complete.
    const QByteArray received = receivedBody(body);
    std::vector<double> ours, bare, decode, parse, fromText, layerLoop, cApi;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QJsonDocument parsed = QJsonDocument::fromJson(body);
        parse.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        const QVariant decoded = ServiceRequest::decode(body).value_or(QVariant());
        decode.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        // What the app does with an answer: the client makes its event of
        // the body, and the store's result handler takes it.
        c.deliver(received);
        ours.push_back(timer.nsecsElapsed() / 1e6);
        removeAnswer(db, c);

        timer.restart();
        bareInsert(db, insert, rows);
        bare.push_back(timer.nsecsElapsed() / 1e6);
        removeAnswer(db, c);

        timer.restart();
        c.store->processAnswer(body);
        fromText.push_back(timer.nsecsElapsed() / 1e6);
        removeAnswer(db, c);

        timer.restart();
        layerInsert(connection, QString::fromStdString(insert), c.mapping, decoded.toList());
        layerLoop.push_back(timer.nsecsElapsed() / 1e6);
        removeAnswer(db, c);

        timer.restart();
        cApiStore(db, c.exists, c.create, c.keyIndexes, c.mapping, decoded.toList());
        cApi.push_back(timer.nsecsElapsed() / 1e6);
        removeAnswer(db, c);
    }
    const QString label = QStringLiteral("store %1 %2 into %3")
                              .arg(kAnswerItems)
                              .arg(QLatin1String(c.label))
                              .arg(QLocale(QLocale::English).toString(c.stored));
    std::printf("answer: %d %s, %lld bytes of JSON\n", kAnswerItems, c.label, qint64(body.size()));
    report(qPrintable(label), ours, bare);
    const Spread d = spread(decode);
    const Spread p = spread(parse);
    std::printf("  the answer decoded to values (not on the store's path, for reference): "
                "%.2f ms (%.2f-%.2f); Qt's JSON parse alone (QJsonDocument): %.2f ms "
                "(%.2f-%.2f)\n",
                d.median, d.low, d.high, p.median, p.low, p.high);
    report("  the store from the answer's text", fromText, bare);
    report("  mapping + one SqliteStatement insert", layerLoop, bare);
    report("  mapping + store's SQL via C API", cApi, bare);
    if (!tag.isEmpty())
        summary(qPrintable(QStringLiteral("%1-%2").arg(c.table, tag)), ours, bare);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int repetitions = bench::repetitions(argc, argv);

    TestStorage storage;
    Database *database = bench::openSeedCopy();
    {
        SqliteStatement clear(database->conn());
        for (const char *table : {"posts", "pages", "images", "app_syncs"})
            clear.exec(QStringLiteral("DELETE FROM main.") + QLatin1String(table));
    }

    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(database->file().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "bench_sync: cannot open %s\n", qPrintable(database->file()));
        return 1;
    }
    {
        // The bare loop commits as the store's connection does.
        SqliteStatement pragma(database->conn());
        pragma.exec(QStringLiteral("PRAGMA main.synchronous"));
        const int level = pragma.next() ? pragma.value(0).toInt() : 2;
        const std::string same = "PRAGMA main.synchronous = " + std::to_string(level);
        check(sqlite3_exec(db, same.c_str(), nullptr, nullptr, nullptr), db, "pragma");
        pragma.exec(QStringLiteral("PRAGMA main.journal_mode"));
        std::printf("journal_mode %s, synchronous %d\n",
                    pragma.next() ? qPrintable(pragma.value(0).toString()) : "?", level);
    }

    std::vector<Case> cases;
    cases.push_back(makeCase<PostDAO>("posts", 20000, postItem, "9b00"));
    cases.push_back(makeCase<PageDAO>("pages", 2000, pageItem, "8a02"));
    cases.push_back(makeCase<ImageDAO>("images", 10000, imageItem, "8a09"));
    QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (only == QLatin1String("all"))
        only.clear();
    const QString tag = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    for (Case &c : cases) {
        if (only.isEmpty() || only == c.table)
            runStore(c, db, repetitions, tag);
    }

    std::vector<double> ours, bare, strings;
    PostDAO reader;
    reader.setMode(reader.LIST_BY_TYPE_MODE);
    reader.setTypeId(typeId(7));
    BareTypeList plain(db);
    const QByteArray type = typeId(7).toUtf8();
    if (plain.find(type, reader.limit()) != reader.find()) {
        std::fprintf(stderr, "bench_sync: the bare read gives other rows than the store\n");
        return 1;
    }
    int found = 0;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        found = int(reader.find().size());
        ours.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        plain.find(type, reader.limit());
        bare.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        bareFindByTypeStrings(db, type.toStdString());
        strings.push_back(timer.nsecsElapsed() / 1e6);
    }
    report(qPrintable(QStringLiteral("findByTypeId, %1 of 20,000 rows").arg(found)), ours, bare);
    report("  against std::string columns, re-prepared", ours, strings);
    if (!tag.isEmpty())
        summary("find-by-type", ours, bare);

    sqlite3_close(db);
    return 0;
}
