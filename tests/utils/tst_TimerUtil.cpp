#include "TestClock.h"
#include "utils/TimerUtil.h"

#include <QTest>

class tst_TimerUtil : public QObject
{
    Q_OBJECT

private slots:
    void timesANamedStretch()
    {
        TestClock clock(QDateTime(QDate(2013, 4, 2), QTime(9, 0)));
        TimerUtil timer;
        QVERIFY(timer.isEnabled());
        timer.start(QStringLiteral("init"));
        QVERIFY(timer.timer().value(QStringLiteral("init")).running);
        clock.advance(1250);
        QCOMPARE(timer.stop(QStringLiteral("init")), 1250);
        const TimerUtil::Entry entry = timer.timer().value(QStringLiteral("init"));
        QCOMPARE(entry.elapsed, 1250);
        QVERIFY(!entry.running);
        clock.advance(500);
        QCOMPARE(timer.stop(QStringLiteral("init")), 1250);
    }

    void namesAreIndependent()
    {
        TestClock clock(QDateTime(QDate(2013, 4, 2), QTime(9, 0)));
        TimerUtil timer;
        timer.start(QStringLiteral("outer"));
        clock.advance(100);
        timer.start(QStringLiteral("inner"));
        clock.advance(40);
        QCOMPARE(timer.stop(QStringLiteral("inner")), 40);
        QCOMPARE(timer.stop(QStringLiteral("outer")), 140);
        QCOMPARE(timer.stop(QStringLiteral("unknown")), 0);
    }

    void killForgetsAName()
    {
        TimerUtil timer;
        timer.start(QStringLiteral("sync"));
        timer.kill(QStringLiteral("sync"));
        QVERIFY(!timer.timer().contains(QStringLiteral("sync")));
        QCOMPARE(timer.stop(QStringLiteral("sync")), 0);
    }

    void switchedOffDoesNothing()
    {
        TestClock clock(QDateTime(QDate(2013, 4, 2), QTime(9, 0)));
        TimerUtil timer(false);
        timer.start(QStringLiteral("sync"));
        clock.advance(300);
        QCOMPARE(timer.stop(QStringLiteral("sync")), 0);
        QVERIFY(timer.timer().isEmpty());
    }
};

QTEST_MAIN(tst_TimerUtil)
#include "tst_TimerUtil.moc"
