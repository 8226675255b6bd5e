#include "TestStorage.h"

#include "core/AppContext.h"
#include "core/FileSystem.h"
#include "database/Database.h"
#include "database/PostDAO.h"
#include "utils/AppUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <vector>

// A reader killed again and again at random moments while it stores large
// answers of several resources: after every kill the file must be whole,
// and each resource's sync record must stand with every row of the answer
// it records, as the app's journal settings promise.
namespace {

const char *const kStorage = "WENDREL_KILLED_AT_RANDOM_STORAGE";
const char *const kFirstBatch = "WENDREL_KILLED_AT_RANDOM_FIRST_BATCH";
const char *const kSeed = "WENDREL_KILL_SEED";
const QString DB_FILE = QStringLiteral("local.db");
const QString DB_SOURCE = QStringLiteral("assets/database/base.db");
const QStringList kResources{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
constexpr int kKills = 24;
// Batches numbered from kill n start at n * kBatchesPerRun, so a later
// answer always sorts after an earlier one.
constexpr int kBatchesPerRun = 100000;

// How many posts batch k carries: 40 to 159, so a batch cut short shows.
int postsIn(int batch)
{
    return 40 + (batch * 37) % 120;
}

QString batchTitle(int batch)
{
    return QStringLiteral("%1").arg(batch, 9, 10, QLatin1Char('0'));
}

// Posts of about 8 KB, so an answer outgrows the page cache and its pages
// reach the log before the commit. Ids repeat from batch to batch, so a
// batch both updates and adds.
QVariantList answer(const QString &resource, int batch)
{
    const QString content = QString(8000, QLatin1Char('x'));
    QVariantList items;
    for (int i = 0; i < postsIn(batch); ++i) {
        items.append(
            QVariantMap{{"id", QStringLiteral("%1-%2").arg(resource).arg(i)},
                        {"type", QVariantMap{{"id", "t1"}, {"name", "news"}, {"title", "News"}}},
                        {"title", batchTitle(batch)},
                        {"content", content},
                        {"date_written", QStringLiteral("2024-03-01 08:00:00")}});
    }
    return items;
}

// The child: stores answers for the resources in turn until it is killed.
int storeUntilKilled(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString root = qEnvironmentVariable(kStorage);
    FileSystem::setStorageDirectory(root + QStringLiteral("/storage"));
    FileSystem::setUserDirectory(root + QStringLiteral("/home"));
    AppContext::instance()->db()->init(DB_FILE, DB_SOURCE, AppUtil::version());
    std::vector<std::unique_ptr<PostDAO>> stores;
    for (const QString &resource : kResources)
        stores.push_back(std::make_unique<PostDAO>(QStringLiteral("posts-") + resource));
    std::fputs("storing\n", stdout);
    std::fflush(stdout);
    for (int batch = qEnvironmentVariableIntValue(kFirstBatch);; ++batch) {
        const int which = batch % int(kResources.size());
        stores.at(size_t(which))->process(answer(kResources.at(which), batch));
        // Told once committed: that answer must outlive the kill.
        std::printf("stored %d\n", batch);
        std::fflush(stdout);
    }
}

// The file as the next start finds it, read with no help of the reader.
class File
{
public:
    explicit File(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr)
            != SQLITE_OK)
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    }
    ~File() { sqlite3_close(m_db); }
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    QString error() const { return m_error; }

    // The rows of a query, each its values as texts.
    QList<QStringList> rows(const QString &sql, const QStringList &values = {})
    {
        QList<QStringList> found;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr)
            != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return found;
        }
        for (int i = 0; i < values.size(); ++i)
            sqlite3_bind_text(statement, i + 1, values.at(i).toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                row.append(QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, i))));
            found.append(row);
        }
        if (sqlite3_finalize(statement) != SQLITE_OK)
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return found;
    }

    QString one(const QString &sql, const QStringList &values = {})
    {
        const QList<QStringList> found = rows(sql, values);
        return found.isEmpty() || found.first().isEmpty() ? QString() : found.first().first();
    }

private:
    sqlite3 *m_db = nullptr;
    QString m_error;
};

} // namespace

class tst_KilledAtRandom : public QObject
{
    Q_OBJECT

private slots:
    void everySyncRecordKeepsItsRows();
};

void tst_KilledAtRandom::everySyncRecordKeepsItsRows()
{
    const quint32 seed = qEnvironmentVariableIsSet(kSeed)
                             ? quint32(qEnvironmentVariableIntValue(kSeed))
                             : QRandomGenerator::global()->generate();
    // Printed so a failing run can be replayed with the same kills.
    qInfo("kill delays seeded with %u (%s=%u replays them)", seed, kSeed, seed);
    QRandomGenerator random(seed);

    TestStorage storage;
    const QString root = QFileInfo(storage.storageDirectory()).path();
    const QString path = storage.storagePath(DB_FILE);
    int killedWhileStoring = 0;
    int stored = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        const int delay = int(random.bounded(400));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kStorage), root);
        environment.insert(QLatin1String(kFirstBatch), QString::number(kill * kBatchesPerRun));
        child.setProcessEnvironment(environment);
        // Read only after the kill, so what it says there must not fill a pipe.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted(60000));
        // The delay runs from the moment the child stores.
        while (!child.canReadLine() && child.state() == QProcess::Running)
            child.waitForReadyRead(100);
        QCOMPARE(child.readLine(), QByteArray("storing\n"));
        QThread::msleep(ulong(delay));
        child.kill();
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // The last answer of each resource the child told it had stored.
        QHash<QString, int> told;
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            if (!line.startsWith("stored "))
                continue;
            const int batch = line.mid(7).toInt();
            told.insert(kResources.at(batch % int(kResources.size())), batch);
            ++stored;
        }

        const QString at = QStringLiteral("kill %1 after %2 ms").arg(kill).arg(delay);
        File file(path);
        QVERIFY2(file.error().isEmpty(), qPrintable(at + ": " + file.error()));
        QCOMPARE(file.one(QStringLiteral("PRAGMA main.journal_mode")), QStringLiteral("wal"));
        QCOMPARE(file.one(QStringLiteral("PRAGMA main.integrity_check")), QStringLiteral("ok"));
        for (const QString &resource : kResources) {
            const QString posts = resource + QStringLiteral("-%");
            const QString last = file.one(
                QStringLiteral("SELECT max(title) FROM main.posts WHERE id LIKE ?1"), {posts});
            const QString record = file.one(QStringLiteral("SELECT rows_processed FROM "
                                                           "main.app_syncs WHERE resource = ?1"),
                                            {QStringLiteral("posts-") + resource});
            if (last.isEmpty()) {
                QVERIFY2(record.isEmpty(), qPrintable(at + ": a sync record without rows"));
                QVERIFY2(!told.contains(resource), qPrintable(at + ": a stored answer is gone"));
                continue;
            }
            QVERIFY2(last.toInt() >= told.value(resource),
                     qPrintable(QStringLiteral("%1: resource %2 went back from answer %3 to %4")
                                    .arg(at, resource)
                                    .arg(told.value(resource))
                                    .arg(last)));
            // The newest answer stored is whole, and it is the one its sync
            // record counts.
            const int expected = postsIn(last.toInt());
            const QString whole = file.one(QStringLiteral("SELECT count(*) FROM main.posts "
                                                          "WHERE id LIKE ?1 AND title = ?2"),
                                           {posts, last});
            QVERIFY2(whole.toInt() == expected,
                     qPrintable(QStringLiteral("%1: answer %2 has %3 of its %4 rows")
                                    .arg(at, last, whole)
                                    .arg(expected)));
            QVERIFY2(record.toInt() == expected,
                     qPrintable(QStringLiteral("%1: resource %2 records %3 rows, its answer has %4")
                                    .arg(at, resource, record)
                                    .arg(expected)));
            if (last.toInt() >= kill * kBatchesPerRun)
                ++killedWhileStoring;
        }
        QVERIFY2(file.error().isEmpty(), qPrintable(at + ": " + file.error()));
    }
    // The kills came while answers went in, not before the first.
    qInfo("%d kills, %d answers stored between them", kKills, stored);
    QVERIFY(killedWhileStoring > 0);

    // The next start takes the file as it is: nothing is set aside.
    Database db;
    db.init(DB_FILE, DB_SOURCE, AppUtil::version());
    QVERIFY(db.hasSchema());
    QVERIFY(QDir(storage.storageDirectory())
                .entryList({DB_FILE + QLatin1String(Database::DAMAGED_SUFFIX) + QLatin1Char('*')})
                .isEmpty());
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(kStorage))
        return storeUntilKilled(argc, argv);
    QCoreApplication app(argc, argv);
    tst_KilledAtRandom test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_KilledAtRandom.moc"
