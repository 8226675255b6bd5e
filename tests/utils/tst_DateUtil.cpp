#include "TestClock.h"
#include "utils/DateUtil.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimeZone>
#include <time.h>

namespace {

// Central European time with daylight saving, spelled out so no zone data is
// needed: UTC+1 in winter, UTC+2 from the last Sunday of March to the last of October.
const char *const testZone = "CET-1CEST,M3.5.0,M10.5.0/3";

QDateTime local(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

} // namespace

class tst_DateUtil : public QObject
{
    Q_OBJECT

private slots:
    void relativeAge_data()
    {
        QTest::addColumn<qint64>("ageMsecs");
        QTest::addColumn<QString>("longForm");
        QTest::addColumn<QString>("shortForm");
        // now is 2013-04-10 12:00:00 local
        QTest::newRow("0 seconds") << 0ll << "moments ago"
                                   << "1s";
        QTest::newRow("half a second") << 500ll << "moments ago"
                                       << "1s";
        QTest::newRow("1 second") << 1000ll << "moments ago"
                                  << "1s";
        QTest::newRow("2 seconds") << 2000ll << "2 seconds ago"
                                   << "2s";
        QTest::newRow("59 seconds") << 59000ll << "59 seconds ago"
                                    << "59s";
        QTest::newRow("59.9 seconds") << 59900ll << "59 seconds ago"
                                      << "59s";
        QTest::newRow("60 seconds") << 60000ll << "1 minute ago"
                                    << "1m";
        QTest::newRow("5 minutes") << 300000ll << "5 minutes ago"
                                   << "5m";
        QTest::newRow("59 minutes 59") << 3599000ll << "59 minutes ago"
                                       << "59m";
        QTest::newRow("1 hour") << 3600000ll << "1 hour ago"
                                << "1h";
        QTest::newRow("2 hours") << 7200000ll << "2 hours ago"
                                 << "2h";
        QTest::newRow("86400 seconds") << 86400000ll << "1 day ago"
                                       << "1d";
        QTest::newRow("3 days") << 3 * 86400000ll << "3 days ago"
                                << "3d";
        QTest::newRow("604799 seconds") << 604799000ll << "6 days ago"
                                        << "6d";
        QTest::newRow("604800 seconds") << 604800000ll << "Apr 03, 2013"
                                        << "Apr 3";
        QTest::newRow("a year") << 365 * 86400000ll << "Apr 10, 2012"
                                << "Apr 10";
        QTest::newRow("a minute ahead") << -60000ll << "Apr 10, 2013"
                                        << "Apr 10";
        QTest::newRow("a moment ahead") << -1ll << "Apr 10, 2013"
                                        << "Apr 10";
    }
    void relativeAge()
    {
        QFETCH(qint64, ageMsecs);
        const QDateTime now = local(2013, 4, 10, 12);
        TestClock clock(now);
        const QDateTime date = now.addMSecs(-ageMsecs);
        QTEST(DateUtil::dateTimeRelative(date, true), "longForm");
        QTEST(DateUtil::dateTimeRelative(date, false), "shortForm");
    }

    void relativeAgeOfNow()
    {
        TestClock clock(local(2013, 4, 10, 12));
        QCOMPARE(DateUtil::dateTimeRelative(), QStringLiteral("1s"));
        QCOMPARE(DateUtil::dateTimeRelative(QDateTime(), true), QStringLiteral("moments ago"));
    }

    void masks_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        const QDateTime afternoon = local(2012, 3, 5, 14, 7, 9);
        QTest::newRow("date") << afternoon << DateUtil::DATE_MASK << "03/05/12";
        QTest::newRow("date and time")
            << afternoon << DateUtil::DATE_TIME_MASK << "03/05/12 2:07 PM";
        QTest::newRow("time") << afternoon << DateUtil::TIME_MASK << "2:07 PM";
        QTest::newRow("long date")
            << afternoon << DateUtil::DATE_LONG_MASK << "Monday, March 05, 2012";
        QTest::newRow("long date and time")
            << afternoon << DateUtil::DATE_TIME_LONG_MASK << "Monday, March 05, 2012 2:07 PM";
        QTest::newRow("midnight") << local(2012, 12, 31, 0, 5) << DateUtil::TIME_MASK << "12:05 AM";
        QTest::newRow("noon") << local(2012, 12, 31, 12, 0) << DateUtil::TIME_MASK << "12:00 PM";
        QTest::newRow("morning") << local(2012, 12, 31, 9, 30) << DateUtil::TIME_MASK << "9:30 AM";
        QTest::newRow("short month, day unpadded") << afternoon << "MMM d"
                                                   << "Mar 5";
        QTest::newRow("short weekday, 24 hours, seconds") << afternoon << "EEE HH:mm:ss"
                                                          << "Mon 14:07:09";
        QTest::newRow("two-digit year of 2005") << local(2005, 1, 2) << "yy yyyy"
                                                << "05 2005";
        QTest::newRow("padded 12-hour") << local(2012, 1, 1, 8, 1) << "hh:mm"
                                        << "08:01";
        QTest::newRow("quoted text") << afternoon << "'at' h 'o''clock'"
                                     << "at 2 o'clock";
        QTest::newRow("escaped quote") << afternoon << "h''mm"
                                       << "2'07";
    }
    void masks()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, mask);
        QTEST(DateUtil::dateFormat(date, mask), "text");
    }

    void defaultMasksAndNow()
    {
        const QDateTime now = local(2012, 3, 5, 14, 7);
        TestClock clock(now);
        QCOMPARE(DateUtil::dateFormat(), QStringLiteral("03/05/12"));
        QCOMPARE(DateUtil::timeFormat(), QStringLiteral("2:07 PM"));
        QCOMPARE(DateUtil::dateTimeFormat(), QStringLiteral("03/05/12 2:07 PM"));
        QCOMPARE(DateUtil::dateFormat(now.toUTC()), QStringLiteral("03/05/12"));
        QCOMPARE(DateUtil::timeFormat(now.toUTC()), QStringLiteral("2:07 PM"));
    }

    void shifts_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<int>("offsetMinutes"); // local time ahead of UTC
        QTest::addColumn<bool>("crossesChange"); // the shift lands across a daylight-saving change
        QTest::newRow("winter") << local(2013, 1, 15, 10, 30) << 60 << false;
        QTest::newRow("summer") << local(2013, 7, 15, 10, 30) << 120 << false;
        QTest::newRow("last winter hour before the change")
            << local(2013, 3, 31, 1, 30) << 60 << false;
        QTest::newRow("first summer hour after the change")
            << local(2013, 3, 31, 3, 30) << 120 << true;
    }
    void shifts()
    {
        QFETCH(QDateTime, date);
        QFETCH(int, offsetMinutes);
        QFETCH(bool, crossesChange);
        const QDateTime given = date;
        const QDateTime utc = DateUtil::localToUTC(date);
        // The offset is the one in effect at the given date, not at the result.
        QCOMPARE(given.msecsTo(utc), -qint64(offsetMinutes) * 60000);
        // The shifted date's local wall time is the given date's UTC wall time,
        // unless the shift crosses a daylight-saving change.
        QCOMPARE(utc.toLocalTime().time() == date.toUTC().time(), !crossesChange);
        const QDateTime back = DateUtil::utcToLocal(date);
        QCOMPARE(given.msecsTo(back), qint64(offsetMinutes) * 60000);
        QCOMPARE(date, given);
    }

    void shiftsRoundTrip()
    {
        const QDateTime date = local(2013, 7, 15, 10, 30, 5);
        QCOMPARE(DateUtil::utcToLocal(DateUtil::localToUTC(date)), date);
        QCOMPARE(DateUtil::localToUTC(DateUtil::utcToLocal(date)), date);
    }

    void shiftsOfNow()
    {
        TestClock clock(local(2013, 1, 15, 10, 30));
        QCOMPARE(DateUtil::localToUTC(), local(2013, 1, 15, 9, 30));
        QCOMPARE(DateUtil::utcToLocal(), local(2013, 1, 15, 11, 30));
    }

    void shiftOfAUtcDateUsesTheLocalOffset()
    {
        const QDateTime utc(QDate(2013, 7, 15), QTime(8, 30), QTimeZone::utc());
        QCOMPARE(DateUtil::localToUTC(utc), utc.addSecs(-7200));
    }

    void isoConvert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("converted");
        QTest::newRow("full") << "2012-05-01T10:00:00Z"
                              << "2012/05/01 10:00:00 GMT-0000";
        QTest::newRow("only the first T and Z") << "2012-05-01TTZZ"
                                                << "2012/05/01 T GMT-0000Z";
        QTest::newRow("date only") << "2012-05-01"
                                   << "2012/05/01";
        QTest::newRow("empty") << ""
                               << "";
    }
    void isoConvert()
    {
        QFETCH(QString, text);
        QTEST(DateUtil::isoConvert(text), "converted");
    }

    void twitterConvert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("instant");
        QTest::newRow("timeline date")
            << "Wed Aug 27 13:08:45 +0000 2008"
            << QDateTime(QDate(2008, 8, 27), QTime(13, 8, 45), QTimeZone::utc());
        QTest::newRow("full month name")
            << "Mon January 07 00:00:01 +0000 2013"
            << QDateTime(QDate(2013, 1, 7), QTime(0, 0, 1), QTimeZone::utc());
        QTest::newRow("five fields") << "Wed Aug 27 13:08:45 2008" << QDateTime();
        QTest::newRow("unknown month") << "Wed Foo 27 13:08:45 +0000 2008" << QDateTime();
        QTest::newRow("bad time") << "Wed Aug 27 25:08 +0000 2008" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void twitterConvert()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, instant);
        const QDateTime date = DateUtil::twitterConvert(text);
        QCOMPARE(date.isValid(), instant.isValid());
        if (instant.isValid())
            QCOMPARE(date.toMSecsSinceEpoch(), instant.toMSecsSinceEpoch());
    }

    void monthToInt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("month");
        QTest::newRow("Jan") << "Jan" << 1;
        QTest::newRow("January") << "January" << 1;
        QTest::newRow("Sep") << "Sep" << 9;
        QTest::newRow("September") << "September" << 9;
        QTest::newRow("Dec") << "Dec" << 12;
        QTest::newRow("December") << "December" << 12;
        QTest::newRow("Sept") << "Sept" << 0;
        QTest::newRow("lower case") << "jan" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void monthToInt()
    {
        QFETCH(QString, name);
        QTEST(DateUtil::monthToInt(name), "month");
    }
};

int main(int argc, char *argv[])
{
    qputenv("TZ", testZone);
    tzset();
    QGuiApplication app(argc, argv);
    tst_DateUtil test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DateUtil.moc"
