#include "DatabaseFiles.h"
#include "SmallDisk.h"
#include "TestDevice.h"

#include "core/AppContext.h"
#include "core/FileSystem.h"
#include "database/Database.h"
#include "utils/AppUtil.h"

#include "database/Sqlite.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

using namespace DatabaseFiles;

namespace {
const char *const kCompanions[] = {"-wal", "-shm", "-journal"};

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

// Flips 4,000 bytes of an index's first page in a closed database file: the
// file still lists its tables and holds every page.
void flipIndexPage(const QString &path, const QString &index)
{
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        SqliteConnection db;
        QVERIFY(db.open(path, true));
        page = run(db, QStringLiteral("SELECT rootpage FROM main.sqlite_master WHERE name = :name"),
                   {{QStringLiteral(":name"), index}})
                   .value(0)
                   .toLongLong();
        pageSize = run(db, QStringLiteral("PRAGMA main.page_size")).value(0).toLongLong();
    }
    QVERIFY(page > 1 && pageSize >= 4096);
    QByteArray bytes = contents(path);
    const qint64 start = (page - 1) * pageSize + 64;
    QVERIFY(start + 4000 <= bytes.size());
    for (qint64 i = start; i < start + 4000; ++i)
        bytes[i] = char(~bytes[i]);
    writeFile(path, bytes);
}

// Runs one statement on the connection; false when it cannot be run.
bool runs(SqliteConnection &db, const QString &sql)
{
    SqliteStatement query(db);
    return query.prepare(sql) && query.exec();
}

QString whatInitThrows(Database &db)
{
    try {
        db.init(DB_FILE, DB_SOURCE, AppUtil::version());
    } catch (const std::runtime_error &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

// A file in use by a reader: the seed with a synced post.
void startWithSyncedRows()
{
    Database db;
    db.init(DB_FILE, DB_SOURCE, AppUtil::version());
    addSyncedRows(db.conn());
}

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
    void seedCopyCutShortIsNoDatabase_data();
    void seedCopyCutShortIsNoDatabase();
    void folderWhereTheFileBelongsIsKeptAside();
    void damageFoundByAStatementReplacesTheFile_data();
    void damageFoundByAStatementReplacesTheFile();
    void markTheFileDoesNotBearOutIsCleared();
    void readOnlyFolderOpensTheFileReadOnly();
    void readOnlyFolderIsReported_data();
    void readOnlyFolderIsReported();
    void location_data();
    void location();
    void iPhoneCleanupOnlyOnReseed();
    void tableExistsIsExact_data();
    void tableExistsIsExact();
    void versionCheck_data();
    void versionCheck();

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
    // A file of an earlier version lacks the tables added since.
    QTest::newRow("a table added since")
        << QStringLiteral("DROP TABLE main.posts_by_label") << QStringLiteral("9.9.9");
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
    // Replaced, not kept aside as damaged.
    QVERIFY(!QFileInfo::exists(db.file() + QStringLiteral(".damaged")));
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
    SMALL_DISK(disk, storage.storageDirectory(), 1024 * 1024);
    // A folder where the file belongs, on a disk that takes no writes: it
    // can be neither opened nor moved aside.
    QVERIFY(QDir().mkpath(storage.storagePath(DB_FILE)));
    QVERIFY(disk.setReadOnly(true));
    Database db;

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, db.init(DB_FILE, DB_SOURCE, AppUtil::version()));

    QVERIFY(!db.conn().isOpen());
    QVERIFY(QFileInfo(storage.storagePath(DB_FILE)).isDir());
}

void tst_Database::seedCopyCutShortIsNoDatabase_data()
{
    QTest::addColumn<qint64>("room");
    const qint64 seed = QFileInfo(SEED).size();
    // The copy's last chunk waits in the write buffer until it is committed.
    QTest::newRow("one page short") << seed - 4096;
    QTest::newRow("half the seed") << seed / 2;
}

// A disk too full for the seed: init fails, and nothing is left that the
// next start could take for a database.
void tst_Database::seedCopyCutShortIsNoDatabase()
{
    QFETCH(qint64, room);
    TestStorage storage;
    SMALL_DISK(disk, storage.storageDirectory(), room);
    Database db;

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, db.init(DB_FILE, DB_SOURCE, AppUtil::version()));

    QVERIFY(!db.conn().isOpen());
    QCOMPARE(QDir(storage.storageDirectory())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void tst_Database::folderWhereTheFileBelongsIsKeptAside()
{
    TestStorage storage;
    const QString file = storage.storagePath(DB_FILE);
    QVERIFY(QDir().mkpath(file + QStringLiteral("/kept")));
    Database db;

    db.init(DB_FILE, DB_SOURCE, AppUtil::version());

    QVERIFY(db.conn().isOpen());
    QCOMPARE(rowCounts(db.conn()), seedRowCounts());
    QVERIFY(QFileInfo(file).isFile());
    QVERIFY(QFileInfo(file + QStringLiteral(".damaged/kept")).isDir());
}

void tst_Database::damageFoundByAStatementReplacesTheFile_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("statement");

    // What a featured sync writes meets the damaged index page.
    QTest::newRow("4,000 bytes of an index flipped")
        << QString()
        << QStringLiteral("INSERT INTO main.posts_and_features (post_id, feature, "
                          "date_featured) VALUES ('p1', 'home', '2024-01-01')");
    QTest::newRow("posts with other columns")
        << QStringLiteral("DROP TABLE main.posts; CREATE TABLE main.posts (id TEXT PRIMARY KEY, "
                          "heading TEXT, body TEXT)")
        << QStringLiteral("SELECT id, title FROM main.posts ORDER BY date_written DESC");
}

// The file looks whole at start; the first statement that meets the damage
// marks it, and the next start keeps it aside and goes on with the seed,
// the bookmarks untouched.
void tst_Database::damageFoundByAStatementReplacesTheFile()
{
    QFETCH(QString, damage);
    QFETCH(QString, statement);
    TestStorage storage;
    const QString file = storage.storagePath(DB_FILE);
    {
        Database db;
        db.init(DB_FILE, DB_SOURCE, AppUtil::version());
        addSyncedRows(db.conn());
        if (!damage.isEmpty())
            QVERIFY(db.conn().exec(damage));
    }
    if (damage.isEmpty())
        flipIndexPage(file, QStringLiteral("posts_and_features_by_date"));
    const QByteArray damaged = pagesOf(file);
    const QByteArray bookmarks("bookmarks as they were");
    writeFile(storage.storagePath(QStringLiteral("bookmarks.file")), bookmarks);

    {
        Database db;
        db.init(DB_FILE, DB_SOURCE, AppUtil::version());
        // Whole at a glance: the file is taken.
        QVERIFY(db.conn().isOpen());
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".damaged")));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is damaged.*the next start checks"));
        QVERIFY(!runs(db.conn(), statement));
        QVERIFY(!runs(db.conn(), statement));
        QVERIFY(QFileInfo::exists(file + QStringLiteral(".suspect")));
    }

    Database db;
    db.init(DB_FILE, DB_SOURCE, AppUtil::version());

    QCOMPARE(rowCounts(db.conn()), seedRowCounts());
    QVERIFY(runs(db.conn(), statement));
    QCOMPARE(pagesOf(file + QStringLiteral(".damaged")), damaged);
    QVERIFY(!contents(file + QStringLiteral(".damaged.suspect")).isEmpty());
    QVERIFY(!QFileInfo::exists(file + QStringLiteral(".suspect")));
    QCOMPARE(contents(storage.storagePath(QStringLiteral("bookmarks.file"))), bookmarks);
}

// A statement of the reader's own at fault (a column no file has) marks a
// sound file; the next start checks it through and keeps it.
void tst_Database::markTheFileDoesNotBearOutIsCleared()
{
    TestStorage storage;
    const QString file = storage.storagePath(DB_FILE);
    {
        Database db;
        db.init(DB_FILE, DB_SOURCE, AppUtil::version());
        addSyncedRows(db.conn());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is damaged"));
        QVERIFY(!runs(db.conn(), QStringLiteral("SELECT nonesuch FROM main.posts")));
    }
    QVERIFY(QFileInfo::exists(file + QStringLiteral(".suspect")));

    Database db;
    db.init(DB_FILE, DB_SOURCE, AppUtil::version());

    QCOMPARE(postTitle(db.conn(), QStringLiteral("p1")), QVariantList{QStringLiteral("Synced")});
    QVERIFY(!QFileInfo::exists(file + QStringLiteral(".damaged")));
    QVERIFY(!QFileInfo::exists(file + QStringLiteral(".suspect")));
}

// A sound file on a disk that takes no writes: read as it is, every write
// refused, and nothing moved or marked.
void tst_Database::readOnlyFolderOpensTheFileReadOnly()
{
    TestStorage storage;
    SMALL_DISK(disk, storage.storageDirectory(), 4 * 1024 * 1024);
    startWithSyncedRows();
    const QStringList files = QDir(storage.storageDirectory()).entryList(QDir::Files);
    QVERIFY(disk.setReadOnly(true));
    Database db;

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is read-only: its content is shown"));
    db.init(DB_FILE, DB_SOURCE, AppUtil::version());

    QVERIFY(db.isReadOnly());
    QCOMPARE(postTitle(db.conn(), QStringLiteral("p1")), QVariantList{QStringLiteral("Synced")});
    SqliteStatement write(db.conn());
    QVERIFY(!write.exec(QStringLiteral("DELETE FROM main.posts")));
    QVERIFY2(write.lastError().text().contains(QLatin1String("readonly")),
             qPrintable(write.lastError().text()));
    QCOMPARE(rowCount(db.conn(), QStringLiteral("posts")),
             seedRowCounts().value(QStringLiteral("posts")) + 1);
    QCOMPARE(QDir(storage.storageDirectory()).entryList(QDir::Files), files);
}

void tst_Database::readOnlyFolderIsReported_data()
{
    QTest::addColumn<QString>("found");
    QTest::newRow("no file") << QStringLiteral("none");
    QTest::newRow("an outdated file") << QStringLiteral("outdated");
    QTest::newRow("a damaged file") << QStringLiteral("damaged");
    QTest::newRow("a folder where the file belongs") << QStringLiteral("folder");
}

// What a start must write cannot be written: it says why, and leaves the
// folder as it found it.
void tst_Database::readOnlyFolderIsReported()
{
    QFETCH(QString, found);
    TestStorage storage;
    SMALL_DISK(disk, storage.storageDirectory(), 4 * 1024 * 1024);
    const QString file = storage.storagePath(DB_FILE);
    if (found == QLatin1String("outdated")) {
        Database db;
        db.init(DB_FILE, DB_SOURCE, AppUtil::version());
        run(db.conn(), QStringLiteral("UPDATE main.app_versions SET version = '0.9.0'"));
    } else if (found == QLatin1String("damaged")) {
        writeFile(file, QByteArray(8192, 'x'));
    } else if (found == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file));
    }
    const QStringList before = QDir(storage.storageDirectory()).entryList(QDir::AllEntries);
    QVERIFY(disk.setReadOnly(true));
    Database db;

    const QString thrown = whatInitThrows(db);

    QVERIFY2(
        thrown.contains(QStringLiteral("The folder of the database %1 is read-only").arg(file)),
        qPrintable(thrown));
    QVERIFY(!db.conn().isOpen());
    QCOMPARE(QDir(storage.storageDirectory()).entryList(QDir::AllEntries), before);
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
