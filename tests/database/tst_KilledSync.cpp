#include "TestStorage.h"

#include "core/AppContext.h"
#include "core/FileSystem.h"
#include "database/DAOEvent.h"
#include "database/Database.h"
#include "database/PostDAO.h"
#include "utils/AppUtil.h"

#include "database/Sqlite.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>

// A reader killed while it stores an answer: the next start must find the
// answer committed before it whole, and nothing of the one cut short.
namespace {

const char *const kStorage = "WENDREL_KILLED_SYNC_STORAGE";
const char *const kKillAt = "WENDREL_KILLED_SYNC_AT";
const QString DB_FILE = QStringLiteral("local.db");
const QString DB_SOURCE = QStringLiteral("assets/database/base.db");
constexpr int kPosts = 300;

// Posts of about 16 KB, so a batch outgrows the page cache and its pages go
// to the log before the commit.
QVariantList answer(const char *prefix)
{
    const QString content = QString(16000, QLatin1Char('x'));
    QVariantList items;
    for (int i = 0; i < kPosts; ++i) {
        items.append(QVariantMap{
            {"id",
             QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(i, 4, 10, QLatin1Char('0'))},
            {"type", QVariantMap{{"id", "t1"}, {"name", "news"}, {"title", "News"}}},
            {"title", QStringLiteral("Post %1").arg(i)},
            {"content", content},
            {"date_written", QStringLiteral("2024-03-01 08:00:00")}});
    }
    return items;
}

// The child: stores one answer, then dies without a word while it stores
// the next, after its create number killAt.
int storeAndDie(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString root = qEnvironmentVariable(kStorage);
    FileSystem::setStorageDirectory(root + QStringLiteral("/storage"));
    FileSystem::setUserDirectory(root + QStringLiteral("/home"));
    AppContext::instance()->db()->init(DB_FILE, DB_SOURCE, AppUtil::version());
    PostDAO store;
    store.process(answer("a"));
    const int killAt = qEnvironmentVariableIntValue(kKillAt);
    int created = 0;
    QObject::connect(&store, &BaseDAO::daoEvent, [&](const DAOEvent &event) {
        if (event.type() == DAOEvent::POST_CREATE && ++created == killAt)
            std::raise(SIGKILL);
    });
    store.process(answer("b"));
    return 0; // not reached
}

QVariant one(SqliteConnection &db, const QString &sql)
{
    SqliteStatement query(db);
    if (!query.exec(sql) || !query.next())
        return QVariant();
    return query.value(0);
}

} // namespace

class tst_KilledSync : public QObject
{
    Q_OBJECT

private slots:
    void lastCommittedAnswerSurvives_data();
    void lastCommittedAnswerSurvives();
};

void tst_KilledSync::lastCommittedAnswerSurvives_data()
{
    QTest::addColumn<int>("killAt");

    QTest::newRow("first row of the next answer") << 1;
    QTest::newRow("pages of the next answer in the log") << 250;
    QTest::newRow("rows written, sync record not") << kPosts;
}

void tst_KilledSync::lastCommittedAnswerSurvives()
{
    QFETCH(int, killAt);
    TestStorage storage;
    const QString root = QFileInfo(storage.storageDirectory()).path();

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kStorage), root);
    environment.insert(QLatin1String(kKillAt), QString::number(killAt));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    Database db;
    db.init(DB_FILE, DB_SOURCE, AppUtil::version());
    QVERIFY(db.hasSchema());
    QCOMPARE(one(db.conn(), QStringLiteral("PRAGMA main.integrity_check")).toString(),
             QStringLiteral("ok"));
    QCOMPARE(one(db.conn(), QStringLiteral("SELECT count(*) FROM main.posts WHERE id LIKE 'a-%'"))
                 .toInt(),
             kPosts);
    QCOMPARE(one(db.conn(), QStringLiteral("SELECT count(*) FROM main.posts WHERE id LIKE 'b-%'"))
                 .toInt(),
             0);
    QCOMPARE(one(db.conn(), QStringLiteral("SELECT length(content) FROM main.posts "
                                           "WHERE id = 'a-0299'"))
                 .toInt(),
             16000);
    QCOMPARE(one(db.conn(), QStringLiteral("SELECT rows_processed FROM main.app_syncs "
                                           "WHERE resource = 'posts'"))
                 .toInt(),
             kPosts);
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(kStorage))
        return storeAndDie(argc, argv);
    QCoreApplication app(argc, argv);
    tst_KilledSync test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_KilledSync.moc"
