#include "TestClock.h"
#include "TestStorage.h"

#include "core/AppContext.h"
#include "database/AppSyncHelper.h"
#include "database/Database.h"
#include "utils/AppUtil.h"
#include "utils/DateUtil.h"

#include "database/Sqlite.h"
#include <QFile>
#include <QtTest>

#include <cmath>
#include <ctime>
#include <memory>
#include <stdexcept>

namespace {
const QString DB_FILE = QStringLiteral("local.db");
const QString DB_SOURCE = QStringLiteral("assets/database/base.db");

// Runs the process in another local time zone for one test.
class TestZone
{
public:
    explicit TestZone(const QByteArray &zone)
        : m_saved(qgetenv("TZ")), m_wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TestZone()
    {
        if (m_wasSet)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }
    TestZone(const TestZone &) = delete;
    TestZone &operator=(const TestZone &) = delete;

private:
    QByteArray m_saved;
    bool m_wasSet;
};

QDateTime utc(int year, int month, int day, int hour, int minute, int second = 0, int msec = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), Qt::UTC);
}

SqliteConnection &conn()
{
    return AppContext::instance()->db()->conn();
}

// The stored row of a resource: date_updated, rows_processed; empty when none.
QVariantList storedRow(const QString &resource)
{
    SqliteStatement query(conn());
    query.prepare(QStringLiteral(
        "SELECT date_updated, rows_processed FROM main.app_syncs WHERE resource = :resource"));
    query.bindValue(QStringLiteral(":resource"), resource);
    if (!query.exec())
        qFatal("%s", qPrintable(query.lastError().text()));
    QVariantList rows;
    while (query.next())
        rows << query.value(0) << query.value(1);
    return rows;
}
} // namespace

class tst_AppSyncHelper : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void neverSynced();
    void age_data();
    void age();
    void storedForm();
    void setDateUpdatedKeepsInMemory();
    void sameResourceSharesRow();
    void loadWithoutRowKeepsValues();
    void loadReadsLaterWrite();
    void reseedDropsSyncRecords();
    void dateUpdatedAsString_data();
    void dateUpdatedAsString();
    void readFailureThrows();
    void writeFailureThrows();

private:
    void openDatabase(const QString &version = AppUtil::version());

    std::unique_ptr<TestStorage> m_storage;
};

void tst_AppSyncHelper::init()
{
    m_storage = std::make_unique<TestStorage>();
    openDatabase();
}

void tst_AppSyncHelper::cleanup()
{
    conn().close();
    m_storage.reset();
}

void tst_AppSyncHelper::openDatabase(const QString &version)
{
    AppContext::instance()->db()->init(DB_FILE, DB_SOURCE, version);
}

void tst_AppSyncHelper::neverSynced()
{
    TestClock clock(utc(2024, 3, 1, 10, 0));
    AppSyncHelper helper(QStringLiteral("posts"));

    QCOMPARE(helper.resource(), QStringLiteral("posts"));
    QVERIFY(std::isnan(helper.age()));
    QCOMPARE(helper.rowsProcessed(), 0);
    QVERIFY(!helper.dateUpdated().isValid());
}

void tst_AppSyncHelper::age_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("recorded");
    QTest::addColumn<QDateTime>("read");
    QTest::addColumn<double>("minutes");

    QTest::newRow("10:00 read at 10:05:30")
        << QByteArray("UTC") << utc(2024, 3, 1, 10, 0) << utc(2024, 3, 1, 10, 5, 30) << 5.5;
    QTest::newRow("at once") << QByteArray("UTC") << utc(2024, 3, 1, 10, 0)
                             << utc(2024, 3, 1, 10, 0) << 0.0;
    QTest::newRow("milliseconds count")
        << QByteArray("UTC") << utc(2024, 3, 1, 10, 0) << utc(2024, 3, 1, 10, 0, 0, 30) << 0.0005;
    QTest::newRow("a day") << QByteArray("UTC") << utc(2024, 3, 1, 10, 0) << utc(2024, 3, 2, 10, 0)
                           << 1440.0;
    QTest::newRow("east of UTC") << QByteArray("Europe/Berlin") << utc(2024, 7, 1, 8, 0)
                                 << utc(2024, 7, 1, 8, 5, 30) << 5.5;
    QTest::newRow("west, half hour") << QByteArray("America/St_Johns") << utc(2024, 7, 1, 8, 0)
                                     << utc(2024, 7, 1, 8, 5, 30) << 5.5;
    QTest::newRow("quarter hour offset") << QByteArray("Asia/Kathmandu") << utc(2024, 7, 1, 23, 50)
                                         << utc(2024, 7, 2, 0, 5, 30) << 15.5;
    // Read in the hour the clocks repeat: the age is the real time passed.
    QTest::newRow("across the autumn change")
        << QByteArray("Europe/Berlin") << utc(2023, 10, 29, 0, 30) << utc(2023, 10, 29, 1, 30)
        << 60.0;
}

void tst_AppSyncHelper::age()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, recorded);
    QFETCH(QDateTime, read);
    QFETCH(double, minutes);
    TestZone local(zone);
    TestClock clock(recorded.toLocalTime());
    AppSyncHelper helper(QStringLiteral("posts"));

    helper.setRowsProcessed(3);
    clock.set(read.toLocalTime());

    QCOMPARE(helper.age(), minutes);
    QCOMPARE(helper.dateUpdated(), recorded);
    // Stored and read back: the same date, so the same age.
    AppSyncHelper reread(QStringLiteral("posts"));
    QCOMPARE(reread.dateUpdated(), recorded);
    QCOMPARE(reread.age(), minutes);
    QCOMPARE(reread.rowsProcessed(), 3);
}

void tst_AppSyncHelper::storedForm()
{
    TestZone local("Europe/Berlin");
    // 10:00 in Berlin in summer is 08:00 UTC.
    const QDateTime now = utc(2023, 7, 1, 8, 0).toLocalTime();
    TestClock clock(now);
    AppSyncHelper helper(QStringLiteral("home-posts-recent"));

    helper.setRowsProcessed(7);

    const QVariantList row = storedRow(QStringLiteral("home-posts-recent"));
    QCOMPARE(row.size(), 2);
    QCOMPARE(row.at(1).toInt(), 7);
    // The stored date is now shifted to UTC wall time: it reads as 08:00 local.
    const QDateTime stored = Database::fromStoredDate(row.at(0));
    QCOMPARE(stored, DateUtil::localToUTC(now));
    QCOMPARE(stored.toLocalTime().time(), QTime(8, 0));
    QCOMPARE(row.at(0).toString(), QStringLiteral("2023-07-01T06:00:00.000Z"));
}

void tst_AppSyncHelper::setDateUpdatedKeepsInMemory()
{
    TestZone local("America/St_Johns");
    TestClock clock(utc(2024, 3, 1, 10, 0).toLocalTime());
    AppSyncHelper helper(QStringLiteral("pages"));
    const QDateTime date = utc(2024, 2, 28, 12, 34, 56, 789).toLocalTime();

    helper.setDateUpdated(date);

    QCOMPARE(helper.dateUpdated(), date);
    QCOMPARE(helper.rowsProcessed(), 0);
    QVERIFY(storedRow(QStringLiteral("pages")).isEmpty());
}

void tst_AppSyncHelper::sameResourceSharesRow()
{
    TestClock clock(utc(2024, 3, 1, 10, 0));
    AppSyncHelper first(QStringLiteral("posts"));
    AppSyncHelper second(QStringLiteral("posts"));
    AppSyncHelper other(QStringLiteral("pages"));

    first.setRowsProcessed(3);
    QCOMPARE(second.rowsProcessed(), 0);
    QVERIFY(std::isnan(second.age()));

    clock.advance(60 * 1000);
    second.setRowsProcessed(5);
    clock.advance(60 * 1000);

    AppSyncHelper later(QStringLiteral("posts"));
    QCOMPARE(later.rowsProcessed(), 5);
    QCOMPARE(later.age(), 1.0);
    QCOMPARE(storedRow(QStringLiteral("posts")).size(), 2);
    QCOMPARE(AppSyncHelper(QStringLiteral("pages")).rowsProcessed(), 0);
    QVERIFY(std::isnan(other.age()));
}

void tst_AppSyncHelper::loadWithoutRowKeepsValues()
{
    TestClock clock(utc(2024, 3, 1, 10, 0));
    AppSyncHelper helper(QStringLiteral("types"));
    const QDateTime date = utc(2024, 2, 1, 9, 0).toLocalTime();
    helper.setDateUpdated(date);

    helper.load();

    QCOMPARE(helper.dateUpdated(), date);
    QCOMPARE(helper.rowsProcessed(), 0);
}

void tst_AppSyncHelper::loadReadsLaterWrite()
{
    TestClock clock(utc(2024, 3, 1, 10, 0));
    AppSyncHelper reader(QStringLiteral("tweets"));
    AppSyncHelper writer(QStringLiteral("tweets"));
    writer.setRowsProcessed(4);
    clock.advance(90 * 1000);

    reader.load();

    QCOMPARE(reader.rowsProcessed(), 4);
    QCOMPARE(reader.age(), 1.5);
}

void tst_AppSyncHelper::reseedDropsSyncRecords()
{
    TestClock clock(utc(2024, 3, 1, 10, 0));
    AppSyncHelper(QStringLiteral("posts")).setRowsProcessed(3);
    conn().close();

    openDatabase(QStringLiteral("99.0.0"));

    AppSyncHelper helper(QStringLiteral("posts"));
    QVERIFY(std::isnan(helper.age()));
    QCOMPARE(helper.rowsProcessed(), 0);
}

void tst_AppSyncHelper::dateUpdatedAsString_data()
{
    QTest::addColumn<QDateTime>("recorded");
    QTest::addColumn<QDateTime>("read");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("relative");

    QTest::newRow("today: the time")
        << utc(2024, 3, 1, 10, 5) << utc(2024, 3, 1, 15, 0) << "10:05 AM"
        << "4h";
    QTest::newRow("afternoon") << utc(2024, 3, 1, 13, 7) << utc(2024, 3, 1, 13, 12) << "1:07 PM"
                               << "5m";
    QTest::newRow("yesterday: the date")
        << utc(2024, 2, 29, 23, 59) << utc(2024, 3, 1, 0, 1) << "02/29/24"
        << "2m";
}

void tst_AppSyncHelper::dateUpdatedAsString()
{
    QFETCH(QDateTime, recorded);
    QFETCH(QDateTime, read);
    QFETCH(QString, text);
    QFETCH(QString, relative);
    TestZone local("UTC");
    TestClock clock(recorded.toLocalTime());
    AppSyncHelper helper(QStringLiteral("posts"));
    helper.setRowsProcessed(1);
    clock.set(read.toLocalTime());

    QCOMPARE(helper.dateUpdatedAsString(), text);
    QCOMPARE(helper.dateUpdatedAsRelativeString(), relative);
}

void tst_AppSyncHelper::readFailureThrows()
{
    // The table goes while the file is in use, so the read fails.
    SqliteStatement drop(conn());
    QVERIFY(drop.prepare(QStringLiteral("DROP TABLE main.app_syncs")));
    QVERIFY(drop.exec());

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, AppSyncHelper(QStringLiteral("posts")));
}

void tst_AppSyncHelper::writeFailureThrows()
{
    TestClock clock(utc(2024, 3, 1, 10, 0));
    AppSyncHelper helper(QStringLiteral("posts"));
    SqliteStatement drop(conn());
    QVERIFY(drop.prepare(QStringLiteral("DROP TABLE main.app_syncs")));
    QVERIFY(drop.exec());

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, helper.setRowsProcessed(2));
}

QTEST_GUILESS_MAIN(tst_AppSyncHelper)
#include "tst_AppSyncHelper.moc"
