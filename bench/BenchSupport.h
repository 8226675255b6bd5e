#pragma once

// What the benchmarks share: medians of paired runs, the one summary line
// per measure that scripts/bench collects, and a seed copy grown to many posts.

#include "com/services/JsonAnswer.h"
#include "com/services/ServiceResultEvent.h"
#include "com/services/corvane/CorvaneService.h"
#include "core/AppContext.h"
#include "database/Database.h"
#include "utils/AppUtil.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// An answer's body as the client holds it: with the room the JSON reader
// reads past its end.
inline QByteArray receivedBody(const QByteArray &text)
{
    QByteArray body;
    body.reserve(text.size() + JsonAnswer::PADDING);
    body.append(text);
    return body;
}

// The content-API client's event for a completed answer of up to 500 items,
// made as the client makes it.
inline ServiceResultEvent answerEvent(const QString &type, const QByteArray &body)
{
    const QVariantMap response{
        {QStringLiteral("status"), 200},
        {QStringLiteral("url"), QStringLiteral("http://127.0.0.1/post.cfc?method=get&rpp=500")},
        {QStringLiteral("bytesLoaded"), qint64(body.size())}};
    return ServiceResultEvent::fromBody(type, body, &CorvaneService::decode, response);
}

struct Spread
{
    double median;
    double low;
    double high;
};

inline Spread spread(std::vector<double> values)
{
    if (values.empty())
        return {0, 0, 0};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

// The first argument: how many paired runs (9 unless given).
inline int repetitions(int argc, char *argv[])
{
    return argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
}

// "NAME ours X ms  base Y ms  ratio Z": the ratio of the medians of paired
// runs, as scripts/bench reads it.
inline void summary(const char *name, const std::vector<double> &ours,
                    const std::vector<double> &base, const char *unit = "ms")
{
    const Spread a = spread(ours);
    const Spread b = spread(base);
    std::printf("%s ours %.2f %s  base %.2f %s  (%zu paired runs)  ratio %.2f\n", name, a.median,
                unit, b.median, unit, ours.size(), b.median > 0 ? a.median / b.median : 0.0);
    std::fflush(stdout);
}

// The application's database, opened on a fresh copy of the seed as
// "local.db" in the (test) storage.
inline Database *openSeedCopy()
{
    Database *database = AppContext::instance()->db();
    database->init(QStringLiteral("local.db"), QStringLiteral("assets/database/base.db"),
                   AppUtil::version());
    return database;
}

inline void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Adds posts to the database file until it holds total of them: older than
// every seed post, spread over the thirteen content types, every 40th one
// featured, each with about 900 characters of content.
inline void growPosts(const QString &file, int total)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.toStdString());
    }
    sqlite3_stmt *count = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT count(*) FROM main.posts", -1, &count, nullptr), db,
          "count");
    sqlite3_step(count);
    const int have = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    const char *grow =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        "INSERT INTO main.posts (id, type_id, type_name, type_title, url, date_featured, "
        "date_updated, date_written, date_written_is_all_day, name, title, subtitle, byline, "
        "content, abstract, files_json, youtubes_json, image_normal_url, image_thumb_url) "
        "SELECT printf('grown-%08d', i), printf('0b8f4a10-1c2d-4e3f-8a01-%012d', 1 + i % 13), "
        "'news', 'News', printf('http://www.example.org/news/grown-%08d', i), "
        "CASE WHEN i % 40 = 0 THEN datetime('2024-12-31', printf('-%d minutes', i)) END, "
        "datetime('2024-12-31', printf('-%d minutes', i)), "
        "datetime('2024-12-31', printf('-%d minutes', i)), 0, printf('grown-%08d', i), "
        "printf('Grown post %d of the archive', i), 'An older post kept for reading offline', "
        "'By the newsroom', printf('<p>%d</p>', i) || ?2, ?3, '[]', '[]', "
        "printf('http://www.example.org/assets/posts/grown-%08d_n.jpg', i), "
        "printf('http://www.example.org/assets/posts/grown-%08d_t.jpg', i) FROM n";
    const std::string content = [] {
        std::string text;
        while (text.size() < 900)
            text += "<p>The council met in the library on a quiet evening to review the season "
                    "and the students' projects.</p>";
        return text;
    }();
    const std::string abstract = content.substr(3, 160);
    sqlite3_stmt *insert = nullptr;
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    check(sqlite3_prepare_v2(db, grow, -1, &insert, nullptr), db, "prepare grow");
    sqlite3_bind_int(insert, 1, std::max(0, total - have));
    sqlite3_bind_text(insert, 2, content.data(), int(content.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert, 3, abstract.data(), int(abstract.size()), SQLITE_STATIC);
    if (total > have)
        check(sqlite3_step(insert), db, "grow");
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

} // namespace bench
