#include "TestDevice.h"
#include "TestStorage.h"

#include "core/AppContext.h"
#include "database/Database.h"
#include "platform/FileSystem.h"
#include "utils/AppUtil.h"

#include "database/Sqlite.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {
const QString DB_FILE = QStringLiteral("local.db");
const QString DB_SOURCE = QStringLiteral("assets/database/base.db");
const QString SEED = QStringLiteral(":/assets/database/base.db");
const char *const kCompanions[] = {"-wal", "-shm", "-journal"};

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A database file's pages below its 100-byte header: opening a copy switches
// it to the write-ahead log, which rewrites the header's journal fields only.
QByteArray pagesOf(const QString &path)
{
    return contents(path).mid(100);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Runs one statement with named values; answers the first column of every row.
QVariantList run(SqliteConnection &db, const QString &sql, const QVariantMap &values = {})
{
    SqliteStatement query(db);
    if (!query.prepare(sql))
        qFatal("prepare failed: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bindValue(it.key(), it.value());
    if (!query.exec())
        qFatal("exec failed: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    QVariantList column;
    while (query.next())
        column.append(query.value(0));
    return column;
}

int rowCount(SqliteConnection &db, const QString &table)
{
    return run(db, QStringLiteral("SELECT COUNT(*) FROM main.") + table).value(0).toInt();
}

// The row count of every table.
QMap<QString, int> rowCounts(SqliteConnection &db)
{
    QMap<QString, int> counts;
    const QVariantList tables =
        run(db, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name "
                               "NOT LIKE 'sqlite_%'"));
    for (const QVariant &table : tables)
        counts.insert(table.toString(), rowCount(db, table.toString()));
    return counts;
}

// The packaged seed's own row counts, read from a copy of it on a connection
// of its own.
QMap<QString, int> seedRowCounts()
{
    static const QMap<QString, int> counts = [] {
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("seed.db"));
        if (!dir.isValid() || !QFile::copy(SEED, copy))
            qFatal("cannot copy the packaged seed");
        QMap<QString, int> result;
        {
            SqliteConnection db;
            if (!db.open(copy, true))
                qFatal("cannot open the packaged seed: %s", qPrintable(db.lastError().text()));
            result = rowCounts(db);
        }
        return result;
    }();
    return counts;
}

QVariantList postTitle(SqliteConnection &db, const QString &id)
{
    return run(db, QStringLiteral("SELECT title FROM main.posts WHERE id = :id"),
               {{QStringLiteral(":id"), id}});
}

// What a reader leaves behind after using the database: a synced post (an id
// the seed does not hold) and its sync record.
void addSyncedRows(SqliteConnection &db)
{
    run(db, QStringLiteral("INSERT INTO main.posts (id, title) VALUES (:id, :title)"),
        {{QStringLiteral(":id"), QStringLiteral("p1")},
         {QStringLiteral(":title"), QStringLiteral("Synced")}});
    run(db,
        QStringLiteral("INSERT OR REPLACE INTO main.app_syncs VALUES (:date_updated, :resource, "
                       ":rows_processed)"),
        {{QStringLiteral(":date_updated"), QStringLiteral("2024-01-01T10:00:00.000Z")},
         {QStringLiteral(":resource"), QStringLiteral("posts")},
         {QStringLiteral(":rows_processed"), 1}});
}

// A reader's first start: fresh storage, the seed copied and opened.
struct FirstStart
{
    FirstStart() { db.init(DB_FILE, DB_SOURCE, AppUtil::version()); }

    TestStorage storage;
    Database db;
};
} // namespace

class tst_Database : public QObject
{
    Q_OBJECT

private slots:
    void firstStartCopiesSeed();
    void copyIsWritable();
    void currentFileStays();
    void outdatedFileIsReplaced_data();
    void outdatedFileIsReplaced();
    void damagedFileIsKeptAside_data();
    void damagedFileIsKeptAside();
    void missingSeedThrows();
    void openFailureThrows();
    void location_data();
    void location();
    void iPhoneCleanupOnlyOnReseed();
    void tableExistsIsExact_data();
    void tableExistsIsExact();
    void versionCheck_data();
    void versionCheck();

    void seedTables_data();
    void seedTables();
    void seedHoldsTheKnownTables();
    void seedDateColumns_data();
    void seedDateColumns();
    void seedHoldsRunningVersion();
    void seedSyncKeyIsUnique();
    void seedListQueriesUseIndexes_data();
    void seedListQueriesUseIndexes();
    void seedIsPlainSingleFile();

    void journalIsWriteAheadLog();
    void replacedFileTakesItsLog_data();
    void replacedFileTakesItsLog();

    void applicationOwnsDatabase();
};

void tst_Database::firstStartCopiesSeed()
{
    TestStorage storage;
    Database db;
    QVERIFY(!QFile::exists(storage.storagePath(DB_FILE)));

    db.init(DB_FILE, DB_SOURCE, AppUtil::version());

    QCOMPARE(db.file(), storage.storagePath(DB_FILE));
    QVERIFY(db.conn().isOpen());
    QCOMPARE(pagesOf(db.file()), pagesOf(SEED));
    // Exactly the seed's rows, with its version and no sync recorded.
    QCOMPARE(rowCounts(db.conn()), seedRowCounts());
    QCOMPARE(rowCount(db.conn(), QStringLiteral("app_versions")), 1);
    QCOMPARE(rowCount(db.conn(), QStringLiteral("app_syncs")), 0);
}

void tst_Database::copyIsWritable()
{
    FirstStart start;
    Database &db = start.db;

    QVERIFY(QFileInfo(db.file()).permissions() & QFileDevice::WriteOwner);
    addSyncedRows(db.conn());
    QCOMPARE(rowCount(db.conn(), QStringLiteral("posts")),
             seedRowCounts().value(QStringLiteral("posts")) + 1);
    QCOMPARE(postTitle(db.conn(), QStringLiteral("p1")), QVariantList{QStringLiteral("Synced")});
}

void tst_Database::currentFileStays()
{
    TestStorage storage;
    {
        Database db;
        db.init(DB_FILE, DB_SOURCE, AppUtil::version());
        addSyncedRows(db.conn());
    }
    Database db;
    db.init(DB_FILE, DB_SOURCE, AppUtil::version());

    QVERIFY(db.hasSchema());
    // The seed's rows and what the reader added, nothing lost or copied anew.
    QMap<QString, int> expected = seedRowCounts();
    ++expected[QStringLiteral("posts")];
    ++expected[QStringLiteral("app_syncs")];
    QCOMPARE(rowCounts(db.conn()), expected);
    QCOMPARE(postTitle(db.conn(), QStringLiteral("p1")), QVariantList{QStringLiteral("Synced")});
}

void tst_Database::outdatedFileIsReplaced_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("version");

    QTest::newRow("an update") << QString() << QStringLiteral("9.9.9");
    QTest::newRow("version row gone")
        << QStringLiteral("DELETE FROM main.app_versions") << AppUtil::version();
    QTest::newRow("version table gone")
        << QStringLiteral("DROP TABLE main.app_versions") << AppUtil::version();
    QTest::newRow("version of another build")
        << QStringLiteral("UPDATE main.app_versions SET version = '0.9.0'") << AppUtil::version();
}

void tst_Database::outdatedFileIsReplaced()
{
    QFETCH(QString, change);
    QFETCH(QString, version);
    TestStorage storage;
    {
        Database db;
        db.init(DB_FILE, DB_SOURCE, AppUtil::version());
        addSyncedRows(db.conn());
        if (!change.isEmpty())
            run(db.conn(), change);
    }
    Database db;
    db.init(DB_FILE, DB_SOURCE, version);

    QVERIFY(db.conn().isOpen());
    QCOMPARE(pagesOf(db.file()), pagesOf(SEED));
    // Exactly the seed's rows: the synced post and its sync record are gone.
    QCOMPARE(rowCounts(db.conn()), seedRowCounts());
    QCOMPARE(postTitle(db.conn(), QStringLiteral("p1")), QVariantList());
    QCOMPARE(rowCount(db.conn(), QStringLiteral("app_syncs")), 0);
}

void tst_Database::damagedFileIsKeptAside_data()
{
    QTest::addColumn<QString>("damage");

    QTest::newRow("empty file") << QStringLiteral("empty");
    QTest::newRow("random bytes") << QStringLiteral("random");
    QTest::newRow("foreign header") << QStringLiteral("header");
    QTest::newRow("cut short") << QStringLiteral("truncated");
    QTest::newRow("table gone under a current version") << QStringLiteral("DROP TABLE main.posts");
}

// The damaged file moves aside, numbered after any kept before; the reader
// goes on with the seed, and the bookmarks file is not touched.
void tst_Database::damagedFileIsKeptAside()
{
    QFETCH(QString, damage);
    TestStorage storage;
    const QString file = storage.storagePath(DB_FILE);
    if (damage == QLatin1String("empty")) {
        writeFile(file, QByteArray());
    } else if (damage == QLatin1String("random")) {
        QByteArray bytes(4096, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919 + 13) % 251);
        writeFile(file, bytes);
    } else if (damage == QLatin1String("header")) {
        writeFile(file, QByteArray("SQLite format 3").append('\0').append(QByteArray(100, '\xff')));
    } else {
        {
            Database db;
            db.init(DB_FILE, DB_SOURCE, AppUtil::version());
            addSyncedRows(db.conn());
            if (damage != QLatin1String("truncated"))
                run(db.conn(), damage);
        }
        if (damage == QLatin1String("truncated")) {
            const QByteArray whole = contents(file);
            writeFile(file, whole.left(whole.size() / 2));
        }
    }
    const QByteArray damaged = contents(file);
    const QByteArray earlier("kept from an earlier start");
    writeFile(file + QStringLiteral(".damaged"), earlier);
    const QByteArray bookmarks("bookmarks as they were");
    writeFile(storage.storagePath(QStringLiteral("bookmarks.file")), bookmarks);

    Database db;
    db.init(DB_FILE, DB_SOURCE, AppUtil::version());

    QVERIFY(db.conn().isOpen());
    QCOMPARE(rowCounts(db.conn()), seedRowCounts());
    QCOMPARE(contents(file + QStringLiteral(".damaged")), earlier);
    QCOMPARE(contents(file + QStringLiteral(".damaged.2")), damaged);
    QCOMPARE(contents(storage.storagePath(QStringLiteral("bookmarks.file"))), bookmarks);
}

void tst_Database::missingSeedThrows()
{
    TestStorage storage;
    Database db;

    QVERIFY_THROWS_EXCEPTION(
        std::runtime_error,
        db.init(DB_FILE, QStringLiteral("assets/database/none.db"), AppUtil::version()));

    QVERIFY(!db.conn().isOpen());
    QVERIFY(!QFile::exists(storage.storagePath(DB_FILE)));
    QVERIFY(QDir(storage.storageDirectory()).isEmpty());
}

void tst_Database::openFailureThrows()
{
    TestStorage storage;
    QVERIFY(QDir().mkpath(storage.storagePath(DB_FILE)));
    Database db;

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, db.init(DB_FILE, DB_SOURCE, AppUtil::version()));

    QVERIFY(!db.conn().isOpen());
    QVERIFY(QFileInfo(storage.storagePath(DB_FILE)).isDir());
}

void tst_Database::location_data()
{
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("inCaches");

    QTest::newRow("iPhone") << "ios 6.1"
                            << "iPhone OS 6.1" << true;
    QTest::newRow("iPad") << "ios 6.1"
                          << "iPad OS 6.1" << false;
    QTest::newRow("iPhone word not first") << "ios 6.1"
                                           << "Apple iPhone" << false;
    QTest::newRow("iPhone with suffix") << "ios 6.1"
                                        << "iPhone5 OS" << false;
    QTest::newRow("iPhone word on Android") << "and 4.2"
                                            << "iPhone OS 6.1" << false;
    QTest::newRow("desktop") << "lin 6.1"
                             << "Debian GNU/Linux 12" << false;
}

void tst_Database::location()
{
    QFETCH(QString, runtime);
    QFETCH(QString, description);
    QFETCH(bool, inCaches);
    TestStorage storage;
    TestDevice device;
    device.setOs(runtime, description);
    const QString caches = storage.userPath(QStringLiteral("Library/Caches/") + DB_FILE);
    const QString inStorage = storage.storagePath(DB_FILE);
    // A file in the place the device does not use is someone else's: only an
    // iPhone's reseed clears the private storage copy.
    writeFile(inCaches ? inStorage : caches, QByteArrayLiteral("left behind"));

    QCOMPARE(FileSystem::localFilePath(DB_FILE), inCaches ? caches : inStorage);
    QCOMPARE(FileSystem::localFilesInUserCaches(), inCaches);

    Database db;
    db.init(DB_FILE, DB_SOURCE, AppUtil::version());

    QCOMPARE(db.file(), inCaches ? caches : inStorage);
    QCOMPARE(pagesOf(db.file()), pagesOf(SEED));
    if (inCaches)
        QVERIFY(!QFile::exists(inStorage));
    else
        QCOMPARE(contents(caches), QByteArrayLiteral("left behind"));
}

void tst_Database::iPhoneCleanupOnlyOnReseed()
{
    TestStorage storage;
    TestDevice device;
    device.setOs(QStringLiteral("ios 6.1"), QStringLiteral("iPhone OS 6.1"));
    {
        Database db;
        db.init(DB_FILE, DB_SOURCE, AppUtil::version());
    }
    writeFile(storage.storagePath(DB_FILE), QByteArrayLiteral("left behind"));

    Database db;
    db.init(DB_FILE, DB_SOURCE, AppUtil::version());

    QVERIFY(db.hasSchema());
    QCOMPARE(contents(storage.storagePath(DB_FILE)), QByteArrayLiteral("left behind"));
}

void tst_Database::tableExistsIsExact_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");

    QTest::newRow("posts") << "posts" << true;
    QTest::newRow("app_syncs") << "app_syncs" << true;
    QTest::newRow("other case") << "Posts" << false;
    QTest::newRow("prefix") << "post" << false;
    QTest::newRow("schema-qualified") << "main.posts" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_Database::tableExistsIsExact()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    TestStorage storage;
    Database db;
    QVERIFY(!db.tableExists(QStringLiteral("posts")));
    db.init(DB_FILE, DB_SOURCE, AppUtil::version());
    db.schemaLoad();

    QCOMPARE(db.tableExists(name), exists);
}

void tst_Database::versionCheck_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("holds");

    QTest::newRow("running version") << AppUtil::version() << true;
    QTest::newRow("other version") << "0.0.1" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("quote in version") << "1.0.0' OR '1'='1" << false;
}

void tst_Database::versionCheck()
{
    QFETCH(QString, version);
    QFETCH(bool, holds);
    FirstStart start;
    Database &db = start.db;
    db.schemaLoad();

    QCOMPARE(db.versionCheck(version), holds);
}

void tst_Database::seedTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("key");

    const auto split = [](const char *text) {
        return QString::fromLatin1(text).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    };
    QTest::newRow("app_versions") << "app_versions" << split("version") << QStringList();
    QTest::newRow("app_syncs") << "app_syncs" << split("date_updated, resource, rows_processed")
                               << split("resource");
    QTest::newRow("posts")
        << "posts"
        << split("id, type_id, type_name, type_title, url, date_featured, date_updated, "
                 "date_written, date_display_from, date_display_to, date_written_to, "
                 "date_written_is_all_day, name, title, subtitle, byline, content, abstract, "
                 "files_json, youtubes_json, image_id, image_abstract, image_content, "
                 "image_normal_id, image_normal_height, image_normal_url, image_normal_width, "
                 "image_thumb_id, image_thumb_height, image_thumb_url, image_thumb_width")
        << split("id");
    QTest::newRow("posts_and_features")
        << "posts_and_features" << split("post_id, feature, date_featured, date_featured_to")
        << split("post_id, feature");
    QTest::newRow("posts_and_labels")
        << "posts_and_labels" << split("post_id, label_id") << split("post_id, label_id");
    QTest::newRow("pages")
        << "pages"
        << split("id, type_id, type_name, type_title, date_order_by, name, title, "
                 "display_in_menus, parent_id, parent_title, parent_name, redirect_id, "
                 "redirect_name, redirect_url, is_parent, is_child, is_leaf, child_count, steps, "
                 "path, url")
        << split("id");
    QTest::newRow("pages_and_post_types")
        << "pages_and_post_types"
        << split("page_id, page_name, page_title, type_id, type_name, type_title, group_id, "
                 "group_title, url")
        << split("page_id, type_id");
    QTest::newRow("teachers")
        << "teachers"
        << split("id, name, title, name_last, name_first, name_full, email, url, image_id, "
                 "image_abstract, image_content, image_normal_id, image_normal_height, "
                 "image_normal_url, image_normal_width, image_thumb_id, image_thumb_height, "
                 "image_thumb_url, image_thumb_width")
        << split("id");
    QTest::newRow("types")
        << "types"
        << split("id, name, title, parent_id, parent_name, parent_title, singular, plural, "
                 "content, weight")
        << split("id");
    QTest::newRow("blocks")
        << "blocks"
        << split("id, group_id, group_date_order_by, group_name, group_title, page_id, "
                 "page_name, page_title, date_updated, name, title, content, url, weight, "
                 "image_original_id, image_original_size, image_original_height, "
                 "image_original_width, image_original_url, image_thumb_id, image_thumb_height, "
                 "image_thumb_width, image_thumb_url, image_context_id, image_context_height, "
                 "image_context_width, image_context_url, image_display_id, "
                 "image_display_height, image_display_width, image_display_url, "
                 "image_gallery_id, image_gallery_height, image_gallery_width, "
                 "image_gallery_url")
        << split("id, group_id, page_id");
    QTest::newRow("labels")
        << "labels"
        << split("id, name, title, type_id, type_name, type_title, group_id, "
                 "group_date_order_by, group_name, group_title, page_id, page_name, page_title, "
                 "singular, plural, content, abstract")
        << split("id, group_id, page_id");
    QTest::newRow("images")
        << "images"
        << split("id, group_id, group_date_order_by, group_name, group_title, page_id, "
                 "page_name, page_title, date_featured, date_updated, filename, title, content, "
                 "abstract, weight, sizes_original_id, sizes_original_size, "
                 "sizes_original_height, sizes_original_width, sizes_original_url, "
                 "sizes_thumb_id, sizes_thumb_height, sizes_thumb_width, sizes_thumb_url, "
                 "sizes_context_id, sizes_context_height, sizes_context_width, "
                 "sizes_context_url, sizes_display_id, sizes_display_height, "
                 "sizes_display_width, sizes_display_url, sizes_gallery_id, "
                 "sizes_gallery_height, sizes_gallery_width, sizes_gallery_url")
        << split("id, group_id, page_id");
    QTest::newRow("flickr_photos")
        << "flickr_photos"
        << split("id, owner, owner_name, secret, server, farm, date_taken, title, description, "
                 "height, width, url, url_share")
        << split("id");
    QTest::newRow("youtube_playlists")
        << "youtube_playlists"
        << split("id, date_published, date_updated, author, title, description, image_height, "
                 "image_url, image_width, video_count")
        << split("id");
    QTest::newRow("youtube_videos")
        << "youtube_videos"
        << split("id, playlist_id, date_published, date_updated, author, title, description, "
                 "keywords, duration, image_height, image_url, image_width, rating_average, "
                 "rating_num_raters, favorite_count, view_count, position")
        << split("id, playlist_id");
    QTest::newRow("tweets")
        << "tweets"
        << split("id, url, date_created, title, title_as_html, user_id, user_name, "
                 "user_screen_name, in_reply_to_user_id, in_reply_to_screen_name, "
                 "profile_image_url, profile_image_url_normal, profile_image_url_bigger, "
                 "is_retweet, retweet_user_id, retweet_user_name, retweet_screen_name")
        << split("id");
}

// The start-up check takes a file that holds these tables for whole
// without reading the seed.
void tst_Database::seedHoldsTheKnownTables()
{
    FirstStart start;
    QStringList tables;
    for (const QVariant &name :
         run(start.db.conn(),
             QStringLiteral(
                 "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                 "'sqlite_%'")))
        tables.append(name.toString());
    QStringList known = Database::knownTables();
    tables.sort();
    known.sort();
    QCOMPARE(tables, known);
}

void tst_Database::seedTables()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, key);
    FirstStart start;
    Database &db = start.db;
    db.schemaLoad();
    QVERIFY(db.tableExists(table));

    SqliteStatement query(db.conn());
    QVERIFY(query.prepare(
        QStringLiteral("SELECT name, pk FROM pragma_table_info(:table, :schema) ORDER BY cid")));
    query.bindValue(QStringLiteral(":table"), table);
    query.bindValue(QStringLiteral(":schema"), QStringLiteral("main"));
    QVERIFY(query.exec());
    QStringList actual;
    QMap<int, QString> keyByPosition;
    while (query.next()) {
        actual.append(query.value(0).toString());
        if (query.value(1).toInt() > 0)
            keyByPosition.insert(query.value(1).toInt(), query.value(0).toString());
    }
    QCOMPARE(actual, columns);
    QCOMPARE(keyByPosition.values(), key);

    // Every store puts the rowid first in its rows.
    SqliteStatement rowid(db.conn());
    QVERIFY2(rowid.prepare(QStringLiteral("SELECT rowid FROM main.") + table),
             qPrintable(rowid.lastError().text()));
}

void tst_Database::seedDateColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("column");

    QTest::newRow("sync date") << "app_syncs"
                               << "resource"
                               << "date_updated";
    QTest::newRow("post date") << "posts"
                               << "id"
                               << "date_written";
    QTest::newRow("tweet date") << "tweets"
                                << "id"
                                << "date_created";
}

void tst_Database::seedDateColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, column);
    FirstStart start;
    Database &db = start.db;

    const QVariantList types = run(
        db.conn(),
        QStringLiteral("SELECT type FROM pragma_table_info(:table, :schema) WHERE name = :column"),
        {{QStringLiteral(":table"), table},
         {QStringLiteral(":schema"), QStringLiteral("main")},
         {QStringLiteral(":column"), column}});
    QCOMPARE(types.size(), 1);
    QVERIFY2(types.first().toString().toUpper().startsWith(QStringLiteral("DATE")),
             qPrintable(types.first().toString()));

    // A date in its stored form comes back as the same date value.
    const QDateTime written(QDate(2012, 5, 1), QTime(10, 0, 0, 250));
    run(db.conn(),
        QStringLiteral("INSERT INTO main.%1 (%2, %3) VALUES (:key, :date)").arg(table, key, column),
        {{QStringLiteral(":key"), QStringLiteral("k1")},
         {QStringLiteral(":date"), Database::toStoredDate(written)}});
    const QVariant stored =
        run(db.conn(), QStringLiteral("SELECT %1 FROM main.%2").arg(column, table)).value(0);
    QCOMPARE(Database::fromStoredDate(stored), written);
}

void tst_Database::seedHoldsRunningVersion()
{
    FirstStart start;
    Database &db = start.db;

    QVERIFY(!AppUtil::version().isEmpty());
    QCOMPARE(run(db.conn(), QStringLiteral("SELECT version FROM main.app_versions")),
             QVariantList{AppUtil::version()});
}

void tst_Database::seedSyncKeyIsUnique()
{
    FirstStart start;
    Database &db = start.db;
    const QString replace = QStringLiteral(
        "INSERT OR REPLACE INTO main.app_syncs VALUES (:date_updated, :resource, :rows_processed)");

    for (int n : {3, 5})
        run(db.conn(), replace,
            {{QStringLiteral(":date_updated"), QStringLiteral("2024-01-01T10:00:00.000Z")},
             {QStringLiteral(":resource"), QStringLiteral("posts")},
             {QStringLiteral(":rows_processed"), n}});

    QCOMPARE(run(db.conn(), QStringLiteral("SELECT rows_processed FROM main.app_syncs")),
             QVariantList{5});
}

void tst_Database::seedListQueriesUseIndexes_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("indexOrder");

    QTest::newRow("posts by type")
        << "SELECT rowid, id FROM main.posts WHERE type_id IN (:a) ORDER BY date_written DESC"
        << true;
    QTest::newRow("all posts") << "SELECT rowid, id FROM main.posts ORDER BY date_written DESC"
                               << true;
    QTest::newRow("featured posts")
        << "SELECT rowid, id FROM main.posts WHERE date_featured IS NOT NULL "
           "ORDER BY date_featured DESC"
        << true;
    // A label's posts are few: found by the label, then sorted.
    QTest::newRow("posts by label")
        << "SELECT posts.rowid, posts.id FROM main.posts INNER JOIN main.posts_and_labels ON "
           "posts_and_labels.post_id = posts.id AND posts_and_labels.label_id IN (:a) "
           "ORDER BY posts.date_written DESC"
        << false;
    QTest::newRow("posts by feature")
        << "SELECT posts.rowid, posts.id FROM main.posts INNER JOIN main.posts_and_features ON "
           "posts_and_features.post_id = posts.id AND posts_and_features.feature IN (:a) "
           "ORDER BY posts_and_features.date_featured DESC"
        << false;
    QTest::newRow("shown pages")
        << "SELECT rowid, id FROM main.pages WHERE display_in_menus = 1 ORDER BY steps, path"
        << true;
    QTest::newRow("child pages")
        << "SELECT rowid, id FROM main.pages WHERE parent_id = :a AND display_in_menus = 1 "
           "ORDER BY date_order_by"
        << true;
    QTest::newRow("page picture")
        << "SELECT i.sizes_display_url FROM main.images i WHERE i.page_id = :a "
           "ORDER BY i.group_date_order_by DESC, i.weight ASC LIMIT 1"
        << true;
    QTest::newRow("page blocks") << "SELECT rowid, id FROM main.blocks WHERE page_id = :a ORDER BY "
                                    "group_date_order_by, weight"
                                 << true;
    QTest::newRow("page labels")
        << "SELECT rowid, id FROM main.labels WHERE page_id = :a ORDER BY type_title, title"
        << true;
    QTest::newRow("playlist videos") << "SELECT id FROM main.youtube_videos WHERE playlist_id = :a "
                                        "ORDER BY date_published DESC, id ASC"
                                     << true;
    QTest::newRow("tweets") << "SELECT rowid, id FROM main.tweets ORDER BY date_created DESC"
                            << true;
    QTest::newRow("sync record") << "SELECT rowid, * FROM main.app_syncs WHERE resource = :a"
                                 << true;
}

void tst_Database::seedListQueriesUseIndexes()
{
    QFETCH(QString, sql);
    QFETCH(bool, indexOrder);
    FirstStart start;
    Database &db = start.db;

    SqliteStatement query(db.conn());
    QVERIFY(query.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql));
    if (sql.contains(QStringLiteral(":a")))
        query.bindValue(QStringLiteral(":a"), QStringLiteral("x"));
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QStringList plan;
    while (query.next())
        plan.append(query.value(QStringLiteral("detail")).toString());
    const QString text = plan.join(QStringLiteral("; "));
    // No pass over a whole table without an index, and where the index can
    // give the order, no sort either.
    for (const QString &step : plan)
        QVERIFY2(step.contains(QStringLiteral("INDEX"))
                     || step.contains(QStringLiteral("TEMP B-TREE")),
                 qPrintable(text));
    if (indexOrder)
        QVERIFY2(!text.contains(QStringLiteral("TEMP B-TREE")), qPrintable(text));
}

void tst_Database::seedIsPlainSingleFile()
{
    // Header bytes 18 and 19 are 1 for a rollback journal, 2 for a write-ahead
    // log: the packaged file must not need a log beside it.
    const QByteArray seed = contents(SEED);
    QVERIFY(seed.startsWith("SQLite format 3"));
    QCOMPARE(int(seed.at(18)), 1);
    QCOMPARE(int(seed.at(19)), 1);
}

void tst_Database::journalIsWriteAheadLog()
{
    FirstStart start;
    QCOMPARE(run(start.db.conn(), QStringLiteral("PRAGMA main.journal_mode")),
             QVariantList{QStringLiteral("wal")});
    // NORMAL: synced at checkpoints, not at every commit.
    QCOMPARE(run(start.db.conn(), QStringLiteral("PRAGMA main.synchronous")).value(0).toInt(), 1);
    QCOMPARE(rowCounts(start.db.conn()), seedRowCounts());
}

void tst_Database::replacedFileTakesItsLog_data()
{
    QTest::addColumn<bool>("stored");

    QTest::newRow("outdated file with its log") << true;
    QTest::newRow("log without its file") << false;
}

void tst_Database::replacedFileTakesItsLog()
{
    QFETCH(bool, stored);
    TestStorage storage;
    if (stored) {
        Database db;
        db.init(DB_FILE, DB_SOURCE, AppUtil::version());
        addSyncedRows(db.conn());
    }
    // What a process killed mid-sync leaves beside the file (a journal from
    // a build that did not yet use the write-ahead log too).
    const QByteArray left = QByteArrayLiteral("a log of the old file");
    for (const char *suffix : kCompanions)
        writeFile(storage.storagePath(DB_FILE + QLatin1String(suffix)), left);

    Database db;
    db.init(DB_FILE, DB_SOURCE, stored ? QStringLiteral("9.9.9") : AppUtil::version());

    QCOMPARE(rowCounts(db.conn()), seedRowCounts());
    QCOMPARE(postTitle(db.conn(), QStringLiteral("p1")), QVariantList());
    for (const char *suffix : kCompanions)
        QVERIFY(!contents(storage.storagePath(DB_FILE + QLatin1String(suffix))).startsWith(left));
}

void tst_Database::applicationOwnsDatabase()
{
    Database *db = AppContext::instance()->db();
    QVERIFY(db);
    QCOMPARE(AppContext::instance()->db(), db);
    QCOMPARE(db->parent(), AppContext::instance());
    // Its one connection is open once a file was found for it.
    QCOMPARE(db->conn().isOpen(), !db->file().isEmpty());
}

QTEST_GUILESS_MAIN(tst_Database)
#include "tst_Database.moc"
