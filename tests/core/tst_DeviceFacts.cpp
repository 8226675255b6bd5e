/*
 * Checks how screen figures are sorted into density classes, and what DeviceFacts reports when no
 * override is set. The first test passes its figures in directly; the second compares with what Qt
 * says about the running system.
 */
#include "TestDevice.h"
#include "core/DeviceFacts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QTest>

class tst_DeviceFacts : public QObject
{
    Q_OBJECT

private slots:
    void densityClassBuckets_data()
    {
        QTest::addColumn<qreal>("logicalDpi");
        QTest::addColumn<qreal>("devicePixelRatio");
        QTest::addColumn<int>("densityClass");
        QTest::newRow("low density") << 72.0 << 1.0 << 120;
        QTest::newRow("plain desktop") << 96.0 << 1.0 << 160;
        // Classes are steps, not a sliding scale: 120 dpi stays in the class of 96 dpi.
        QTest::newRow("desktop at 120 dpi") << 120.0 << 1.0 << 160;
        QTest::newRow("one and a half") << 96.0 << 1.5 << 240;
        QTest::newRow("doubled") << 96.0 << 2.0 << 320;
        // Dpi and pixel ratio count together, so 192 at ratio 1 matches 96 at ratio 2.
        QTest::newRow("doubled by dpi") << 192.0 << 1.0 << 320;
        QTest::newRow("tripled") << 96.0 << 3.0 << 480;
        QTest::newRow("quadrupled") << 96.0 << 4.0 << 640;
    }
    void densityClassBuckets()
    {
        QFETCH(qreal, logicalDpi);
        QFETCH(qreal, devicePixelRatio);
        QTEST(DeviceFacts::densityClassFor(logicalDpi, devicePixelRatio), "densityClass");
    }

    void platformFactsWithoutOverrides()
    {
        TestDevice device;
        // Emptied after the TestDevice is made, so that nothing it may have set hides the
        // platform's values.
        DeviceFacts::setOverrides({});
        const QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        // The offscreen platform is a plain desktop screen.
        QCOMPARE(DeviceFacts::densityClass(), 160);
        QCOMPARE(DeviceFacts::screenDensity(), screen->physicalDotsPerInch());
        QCOMPARE(DeviceFacts::runtimeVersion(), QStringLiteral("lin ") + QSysInfo::kernelVersion());
        QCOMPARE(DeviceFacts::osDescription(), QSysInfo::prettyProductName());
#ifdef QT_DEBUG
        QCOMPARE(DeviceFacts::isDebugRuntime(), true);
#else
        QCOMPARE(DeviceFacts::isDebugRuntime(), false);
#endif
    }
};

QTEST_MAIN(tst_DeviceFacts)
#include "tst_DeviceFacts.moc"
