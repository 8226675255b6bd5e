// Every list query on copies of the seed grown to 1k, 20k, 100k and 500k rows
// in each listed table: the home screen's two queries (recent posts of eleven
// types, featured posts of thirteen), the posts of one label, the child pages
// of one page, the images of one page and the tweets. The chosen label, parent
// and page hold as many rows at every size; the rows added to the tables
// belong to others. The copies are read one after the other in each
// repetition, so a busy machine slows all alike; the lines to watch are the
// 500k copy against the 1k one, which stay near 1 when a query does not grow
// with its table.
//
//   bench_scale [repetitions]
//
// Run it from a Release build.

#include "BenchSupport.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "database/Database.h"
#include "database/ImageDAO.h"
#include "database/PageDAO.h"
#include "database/PostDAO.h"
#include "database/TweetDAO.h"
#include "utils/AppUtil.h"
#include "views/StartPage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The label, the parent page and the gallery page the queries ask for, and
// how many rows each holds at every size.
const char *const kLabel = "bench-label";
const char *const kParent = "bench-parent";
const char *const kGallery = "bench-gallery";
constexpr int kLabelPosts = 200;
constexpr int kChildPages = 20;
constexpr int kGalleryImages = 200;

QString contentTypes(std::initializer_list<int> numbers)
{
    QStringList ids;
    for (int n : numbers)
        ids << QStringLiteral("0b8f4a10-1c2d-4e3f-8a01-%1").arg(n, 12, 10, QLatin1Char('0'));
    return ids.join(QLatin1Char(','));
}

void exec(sqlite3 *db, const std::string &sql)
{
    bench::check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, sql.c_str());
}

int count(sqlite3 *db, const char *table)
{
    sqlite3_stmt *stmt = nullptr;
    const std::string sql = std::string("SELECT count(*) FROM main.") + table;
    bench::check(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), db, "count");
    sqlite3_step(stmt);
    const int n = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return n;
}

// A text as an SQL literal (the benchmark's own names, no quote inside).
std::string quoted(const char *text)
{
    return std::string(1, '\'').append(text).append(1, '\'');
}

// The numbers 1 ... upTo as the table n(i), for an INSERT ... SELECT ... FROM n
// (none when upTo is not above 0).
std::string numbers(int upTo)
{
    const std::string last = std::to_string(upTo);
    return "WITH RECURSIVE n(i) AS (SELECT 1 WHERE " + last
           + " > 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + last + ") ";
}

// Grows the label links, pages, images and tweets of the database file to
// size rows each (the posts are grown by bench::growPosts). Each post gets
// one of a hundred other labels; kLabelPosts posts spread evenly over the
// dates get kLabel too.
void growOthers(const QString &file, int size)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.toStdString());
    }
    exec(db, "BEGIN");
    const int links = size - count(db, "posts_and_labels") - kLabelPosts;
    exec(db, "INSERT OR IGNORE INTO main.posts_and_labels (post_id, label_id) "
             "SELECT id, printf('grown-label-%d', rowid % 100) FROM main.posts LIMIT "
                 + std::to_string(std::max(0, links)));
    exec(db, "INSERT OR IGNORE INTO main.posts_and_labels (post_id, label_id) "
             "SELECT id, '"
                 + std::string(kLabel)
                 + "' FROM (SELECT id, row_number() OVER (ORDER BY date_written DESC) AS n, "
                   "count(*) OVER () AS c FROM main.posts) WHERE n % max(1, c / "
                 + std::to_string(kLabelPosts) + ") = 0 LIMIT " + std::to_string(kLabelPosts));

    // Pages: the parent's children first, then pages of other parents.
    const auto pages = [](const std::string &id, const std::string &parent) {
        return "INSERT INTO main.pages (id, type_id, type_name, type_title, date_order_by, name, "
               "title, display_in_menus, parent_id, parent_title, parent_name, is_parent, "
               "is_child, is_leaf, child_count, steps, path, url) SELECT printf('"
               + id
               + "-%08d', i), 'type', 'page', 'Page', i, printf('page-%08d', i), "
                 "printf('Page %d', i), 1, "
               + parent
               + ", 'Parent', 'parent', 0, 1, 1, 0, 2, "
                 "printf('/parent/page-%08d', i), printf('http://www.example.org/page-%08d', i) "
                 "FROM n";
    };
    exec(db, numbers(kChildPages) + pages("bench-child", quoted(kParent)));
    exec(db, numbers(size - count(db, "pages"))
                 + pages("grown-page", "printf('grown-parent-%d', i / 20)"));

    // Images: the gallery's first, then images of other pages.
    const auto images = [](const std::string &id, const std::string &page) {
        return "INSERT INTO main.images (id, group_id, group_date_order_by, group_title, page_id, "
               "page_title, title, content, weight, sizes_display_url, sizes_original_url) "
               "SELECT printf('"
               + id
               + "-%08d', i), printf('group-%d', i / 10), "
                 "datetime('2024-12-31', printf('-%d hours', i / 10)), 'Group', "
               + page
               + ", 'Gallery', printf('Photo %d', i), '<p>A caption.</p>', i % 10, "
                 "printf('http://www.example.org/photos/%08d_d.jpg', i), "
                 "printf('http://www.example.org/photos/%08d.jpg', i) FROM n";
    };
    exec(db, numbers(kGalleryImages) + images("bench-image", quoted(kGallery)));
    exec(db, numbers(size - count(db, "images"))
                 + images("grown-image", "printf('grown-gallery-%d', i / 100)"));

    exec(db, numbers(size - count(db, "tweets"))
                 + "INSERT INTO main.tweets (id, url, date_created, title, title_as_html, user_id, "
                   "user_name, user_screen_name, profile_image_url, profile_image_url_normal, "
                   "profile_image_url_bigger, is_retweet) "
                   "SELECT printf('%d', 900000000 + i), printf('https://twitter.example.com/s/%d', "
                   "i), datetime('2024-12-31', printf('-%d minutes', i)), "
                   "printf('Tweet number %d about the season', i), "
                   "printf('Tweet number %d about the season', i), 42, 'Valdren Vosk', "
                   "'valdrenvosk', 'http://a0.twimg.example.com/p_normal.png', "
                   "'http://a0.twimg.example.com/p_normal.png', "
                   "'http://a0.twimg.example.com/p_bigger.png', 0 FROM n");
    exec(db, "COMMIT");
    sqlite3_close(db);
}

struct Query
{
    const char *label; // the line per size
    const char *summary; // the 500k-against-1k line
    std::function<int()> run;
};

// Each query's store set up as its screen sets it up; each answers its rows.
std::vector<Query> queries()
{
    return {
        {"home screen's two queries", "home-queries-500k-vs-1k",
         [] {
             PostDAO recent(StartPage::RECENT_RESOURCE);
             recent.setLimit(StartPage::RECENT_LIMIT);
             recent.setMode(PostDAO::LIST_BY_TYPE_MODE);
             recent.setTypeId(contentTypes({1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}));
             PostDAO featured(StartPage::FEATURED_RESOURCE);
             featured.setLimit(StartPage::FEATURED_LIMIT);
             featured.setMode(PostDAO::LIST_FEATURED_BY_TYPE_MODE);
             featured.setTypeId(contentTypes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
             return int(recent.find().size() + featured.find().size());
         }},
        {"posts by label", "label-500k-vs-1k",
         [] {
             PostDAO posts;
             posts.setMode(PostDAO::LIST_BY_LABEL_MODE);
             posts.setLabelId(QLatin1String(kLabel));
             return int(posts.find().size());
         }},
        {"pages by parent", "pages-500k-vs-1k",
         [] {
             PageDAO pages;
             pages.setMode(PageDAO::LIST_BY_PARENT_MODE);
             pages.setParentId(QLatin1String(kParent));
             return int(pages.find().size());
         }},
        {"images by page", "images-500k-vs-1k",
         [] {
             ImageDAO images;
             images.setMode(ImageDAO::LIST_BY_PAGE_MODE);
             images.setPageId(QLatin1String(kGallery));
             return int(images.find().size());
         }},
        {"tweets", "tweets-500k-vs-1k",
         [] {
             TweetDAO tweets;
             return int(tweets.find().size());
         }},
    };
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int repetitions = bench::repetitions(argc, argv);

    TestStorage storage;
    Database *database = bench::openSeedCopy();
    const QString seed = database->file();

    const std::vector<int> sizes{1000, 20000, 100000, 500000};
    std::vector<QString> names;
    for (int size : sizes) {
        const QString name = QStringLiteral("grown-%1.db").arg(size);
        QFile::copy(seed, storage.storagePath(name));
        QFile::setPermissions(storage.storagePath(name), QFile::ReadOwner | QFile::WriteOwner);
        bench::growPosts(storage.storagePath(name), size);
        growOthers(storage.storagePath(name), size);
        names.push_back(name);
    }

    const std::vector<Query> all = queries();
    // times[query][size]: one value per repetition.
    std::vector<std::vector<std::vector<double>>> times(
        all.size(), std::vector<std::vector<double>>(sizes.size()));
    std::vector<std::vector<int>> found(all.size(), std::vector<int>(sizes.size()));
    for (int r = 0; r < repetitions; ++r) {
        for (size_t s = 0; s < sizes.size(); ++s) {
            database->init(names[s], QStringLiteral("assets/database/base.db"), AppUtil::version());
            for (size_t q = 0; q < all.size(); ++q) {
                all[q].run(); // warm the page cache: start-up is measured elsewhere
                QElapsedTimer timer;
                timer.start();
                found[q][s] = all[q].run();
                times[q][s].push_back(timer.nsecsElapsed() / 1e6);
            }
        }
    }
    for (size_t q = 0; q < all.size(); ++q) {
        for (size_t s = 0; s < sizes.size(); ++s) {
            const bench::Spread t = bench::spread(times[q][s]);
            std::printf("%-26s at %7d rows: %8.3f ms (%.3f-%.3f), %d rows\n", all[q].label,
                        sizes[s], t.median, t.low, t.high, found[q][s]);
        }
    }
    for (size_t q = 0; q < all.size(); ++q)
        bench::summary(all[q].summary, times[q].back(), times[q].front());
    return 0;
}
