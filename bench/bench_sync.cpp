// Storing one content-API answer of posts, and reading one type's posts back:
// our path (JSON decode, PostDAO::process / findByTypeId over QSQLITE) side
// by side with a bare sqlite3 loop doing the same rows on the same file.
//
//   bench_sync [repetitions]
//
// Prints the median of each path and their ratio. Run it from a Release build.

#include "TestStorage.h"

#include "Wendrel.h"
#include "database/Database.h"
#include "database/PostDAO.h"
#include "utils/AppUtil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kStoredPosts = 20000;
constexpr int kAnswerPosts = 500;
constexpr int kTypes = 40; // 500 stored posts per type

const char *const kWords[] = {
    "valdren", "council", "students", "season", "gallery", "morning", "review", "harbour",
    "library", "festival", "science", "weekend", "concert", "practice", "district", "report",
    "teachers", "families", "garden", "project", "award", "journey", "evening", "lecture"};

QString words(int seed, int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += QLatin1Char(' ');
        text += QLatin1String(kWords[(seed * 7 + i * 13) % std::size(kWords)]);
    }
    return text;
}

QString typeId(int n)
{
    return QStringLiteral("0b8f4a10-1c2d-4e3f-8a01-%1").arg(n % kTypes, 12, 10, QLatin1Char('0'));
}

// A post item as the content API sends it, about 2 KB of text.
QJsonObject postItem(int n)
{
    const QString id = QStringLiteral("0b8f4a10-1c2d-4e3f-9b00-%1").arg(n, 12, 10, QLatin1Char('0'));
    QString content;
    while (content.size() < 1200)
        content += QStringLiteral("<p>") + words(n + content.size(), 24) + QStringLiteral(".</p>");
    const QDateTime written = QDateTime(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC).addSecs(n * 3600LL);
    const QString base = QStringLiteral("http://www.example.org/assets/posts/") + id;
    QJsonObject item{
        {"id", id},
        {"type", QJsonObject{{"id", typeId(n)}, {"name", "news"}, {"title", "News"}}},
        {"url", QStringLiteral("http://www.example.org/news/") + id},
        {"date_updated", written.toString(Qt::ISODateWithMs)},
        {"date_written", written.toString(Qt::ISODateWithMs)},
        {"date_display_from", written.toString(Qt::ISODateWithMs)},
        {"date_written_is_all_day", false},
        {"name", QStringLiteral("post-%1").arg(n)},
        {"title", words(n, 6)},
        {"subtitle", words(n + 1, 8)},
        {"byline", QStringLiteral("By ") + words(n + 2, 2)},
        {"content", content},
        {"abstract", words(n + 3, 30)},
        {"files", QJsonArray{QJsonObject{{"name", "report"}, {"title", "Report"},
                                         {"type", "pdf"}, {"url", base + ".pdf"}}}},
        {"youtubes", QJsonArray{}},
        {"image",
         QJsonObject{{"id", id + "-i"},
                     {"abstract", words(n + 4, 5)},
                     {"content", ""},
                     {"sizes",
                      QJsonObject{{"normal", QJsonObject{{"id", id + "-n"}, {"height", 400},
                                                         {"width", 600}, {"url", base + "_n.jpg"}}},
                                  {"thumb", QJsonObject{{"id", id + "-t"}, {"height", 96},
                                                        {"width", 96}, {"url", base + "_t.jpg"}}}}}}},
    };
    if (n % 5 == 0)
        item.insert("date_is_featured", written.toString(Qt::ISODateWithMs));
    return item;
}

QByteArray answer(int first, int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(postItem(first + i));
    return QJsonDocument(items).toJson(QJsonDocument::Compact);
}

// One row's 31 column values as the bare loop binds them.
struct Value
{
    enum Kind { Null, Integer, Text } kind = Null;
    sqlite3_int64 integer = 0;
    std::string text;
};
using Row = std::vector<Value>;

std::vector<Row> bareRows(const QByteArray &body)
{
    std::vector<Row> rows;
    const QVariantList items = QJsonDocument::fromJson(body).toVariant().toList();
    for (const QVariant &item : items) {
        Row row;
        for (const QVariant &v : PostDAO::columnValues(item.toMap())) {
            Value value;
            if (v.isNull()) {
            } else if (v.typeId() == QMetaType::QString) {
                value.kind = Value::Text;
                value.text = v.toString().toStdString();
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

void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

const char *const kInsert =
    "INSERT INTO main.posts (id, type_id, type_name, type_title, url, date_featured, "
    "date_updated, date_written, date_display_from, date_display_to, date_written_to, "
    "date_written_is_all_day, name, title, subtitle, byline, content, abstract, files_json, "
    "youtubes_json, image_id, image_abstract, image_content, image_normal_id, "
    "image_normal_height, image_normal_url, image_normal_width, image_thumb_id, "
    "image_thumb_height, image_thumb_url, image_thumb_width) VALUES "
    "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

// The plain path: one prepared insert, one transaction.
void bareInsert(sqlite3 *db, const std::vector<Row> &rows)
{
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt *stmt = nullptr;
    check(sqlite3_prepare_v2(db, kInsert, -1, &stmt, nullptr), db, "prepare");
    for (const Row &row : rows) {
        for (int i = 0; i < int(row.size()); ++i) {
            const Value &v = row[i];
            if (v.kind == Value::Text)
                sqlite3_bind_text(stmt, i + 1, v.text.data(), int(v.text.size()), SQLITE_STATIC);
            else if (v.kind == Value::Integer)
                sqlite3_bind_int64(stmt, i + 1, v.integer);
            else
                sqlite3_bind_null(stmt, i + 1);
        }
        check(sqlite3_step(stmt), db, "insert");
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
}

// The plain read: the list columns of one type, newest first.
int bareFindByType(sqlite3 *db, const std::string &type)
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

// The same items mapped and inserted through QSQLITE with one prepared
// statement: what the driver itself costs over the C API.
void qtInsert(QSqlDatabase connection, const QVariantList &items)
{
    connection.transaction();
    QSqlQuery query(connection);
    query.prepare(QString::fromLatin1(kInsert));
    for (const QVariant &item : items) {
        const QVariantList values = PostDAO::columnValues(item.toMap());
        for (int i = 0; i < int(values.size()); ++i)
            query.bindValue(i, values.at(i));
        if (!query.exec())
            throw std::runtime_error("plain Qt insert failed");
    }
    connection.commit();
}

void removeAnswer(sqlite3 *db)
{
    // Back to the 20,000 stored posts; not timed.
    check(sqlite3_exec(db,
                       "DELETE FROM main.posts WHERE id >= '0b8f4a10-1c2d-4e3f-9b00-000100000000';"
                       "DELETE FROM main.app_syncs",
                       nullptr, nullptr, nullptr),
          db, "delete");
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char *what, const std::vector<double> &ours, const std::vector<double> &bare)
{
    const double a = median(ours);
    const double b = median(bare);
    std::printf("%-34s ours %8.2f ms   bare sqlite3 %8.2f ms   ratio %.2fx\n", what, a, b, a / b);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

    TestStorage storage;
    Database *database = Wendrel::instance()->db();
    database->init(QStringLiteral("local.db"), QStringLiteral("assets/database/base.db"),
                   AppUtil::version());
    {
        QSqlQuery clear(database->conn());
        clear.exec(QStringLiteral("DELETE FROM main.posts"));
    }

    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(database->file().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "bench_sync: cannot open %s\n", qPrintable(database->file()));
        return 1;
    }

    std::printf("filling %d posts...\n", kStoredPosts);
    for (int first = 0; first < kStoredPosts; first += 1000)
        bareInsert(db, bareRows(answer(first, 1000)));

    // The answer's ids lie above every stored one, so each run creates 500 rows.
    const int answerFirst = 100000000;
    const QByteArray body = answer(answerFirst, kAnswerPosts);
    const std::vector<Row> rows = bareRows(body);
    std::printf("answer: %d posts, %lld bytes of JSON\n", kAnswerPosts, qint64(body.size()));

    std::vector<double> ours, bare, decode, qtLoop;
    PostDAO dao;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QVariant decoded = QJsonDocument::fromJson(body).toVariant();
        decode.push_back(timer.nsecsElapsed() / 1e6);
        dao.process(decoded);
        ours.push_back(timer.nsecsElapsed() / 1e6);
        removeAnswer(db);

        timer.restart();
        bareInsert(db, rows);
        bare.push_back(timer.nsecsElapsed() / 1e6);
        removeAnswer(db);

        timer.restart();
        qtInsert(database->conn(), decoded.toList());
        qtLoop.push_back(timer.nsecsElapsed() / 1e6);
        removeAnswer(db);
    }
    report("store 500 posts into 20,000", ours, bare);
    std::printf("  of ours, JSON decode alone: %.2f ms\n", median(decode));
    report("  mapping + one QSqlQuery insert", qtLoop, bare);

    ours.clear();
    bare.clear();
    PostDAO reader;
    reader.setMode(reader.LIST_BY_TYPE_MODE);
    reader.setTypeId(typeId(7));
    int found = 0;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        found = int(reader.find().size());
        ours.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        bareFindByType(db, typeId(7).toStdString());
        bare.push_back(timer.nsecsElapsed() / 1e6);
    }
    report(qPrintable(QStringLiteral("findByTypeId, %1 of 20,000 rows").arg(found)), ours, bare);

    sqlite3_close(db);
    return 0;
}
