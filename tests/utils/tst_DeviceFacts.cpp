#include "TestDevice.h"
#include "Wendrel.h"
#include "platform/DeviceFacts.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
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
        QTest::newRow("desktop at 120 dpi") << 120.0 << 1.0 << 160;
        QTest::newRow("one and a half") << 96.0 << 1.5 << 240;
        QTest::newRow("doubled") << 96.0 << 2.0 << 320;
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
        DeviceFacts::setOverrides({});
        const QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        // The offscreen platform is a plain desktop screen.
        QCOMPARE(DeviceFacts::densityClass(), 160);
        QCOMPARE(DeviceFacts::screenDensity(), screen->physicalDotsPerInch());
        QCOMPARE(DeviceFacts::runtimeVersion(),
                 QStringLiteral("lin ") + QSysInfo::kernelVersion());
        QCOMPARE(DeviceFacts::osDescription(), QSysInfo::prettyProductName());
#ifdef QT_DEBUG
        QCOMPARE(DeviceFacts::isDebugRuntime(), true);
#else
        QCOMPARE(DeviceFacts::isDebugRuntime(), false);
#endif
    }

    void runSettings_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("densityClass");   // 0: left to the platform
        QTest::addColumn<QSize>("size");          // invalid: unchanged
        QTest::addColumn<QString>("runtimeVersion"); // null: left to the platform
        QTest::addColumn<QString>("osDescription");
        QTest::addColumn<int>("debug");           // -1: left to the build
        QTest::addColumn<int>("problems");

        const QStringList none;
        const QSize unchanged;
        QTest::newRow("nothing") << none << QStringList{"-platform", "offscreen", "--other"}
                                 << 0 << unchanged << QString() << QString() << -1 << 0;
        QTest::newRow("environment")
            << QStringList{"WENDREL_DPI=240", "WENDREL_SIZE=1024x768",
                           "WENDREL_OS_VERSION=ios 6.1", "WENDREL_OS_DESCRIPTION=iPhone OS 6.1",
                           "WENDREL_DEBUG=true"}
            << none << 240 << QSize(1024, 768) << "ios 6.1" << "iPhone OS 6.1" << 1 << 0;
        QTest::newRow("options with separate values")
            << none
            << QStringList{"--dpi", "320", "--size", "1536x2048", "--os-version", "and 4.1",
                           "--os-description", "Android 4.1", "--no-debug"}
            << 320 << QSize(1536, 2048) << "and 4.1" << "Android 4.1" << 0 << 0;
        QTest::newRow("options with equals")
            << none << QStringList{"--dpi=120", "--size=800x480", "--debug"}
            << 120 << QSize(800, 480) << QString() << QString() << 1 << 0;
        QTest::newRow("options win over the environment")
            << QStringList{"WENDREL_DPI=240", "WENDREL_DEBUG=1"}
            << QStringList{"--dpi", "480", "--no-debug"}
            << 480 << unchanged << QString() << QString() << 0 << 0;
        QTest::newRow("environment debug off")
            << QStringList{"WENDREL_DEBUG=0"} << none
            << 0 << unchanged << QString() << QString() << 0 << 0;
        QTest::newRow("unusable values")
            << QStringList{"WENDREL_SIZE=0x5", "WENDREL_DEBUG=maybe"}
            << QStringList{"--dpi", "dense", "--size=100"}
            << 0 << unchanged << QString() << QString() << -1 << 4;
        QTest::newRow("option without its value")
            << none << QStringList{"--dpi"} << 0 << unchanged << QString() << QString() << -1 << 1;
    }
    void runSettings()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(int, densityClass);
        QFETCH(QSize, size);
        QFETCH(QString, runtimeVersion);
        QFETCH(QString, osDescription);
        QFETCH(int, debug);

        TestDevice device(160, QSize(480, 800));
        DeviceFacts::setOverrides({});
        QProcessEnvironment env;
        for (const QString &entry : environment)
            env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));

        const QStringList problems =
            DeviceFacts::applyRunSettings(env, QStringList{"wendrel"} + arguments);
        QTEST(int(problems.size()), "problems");

        const DeviceFacts::Overrides facts = DeviceFacts::overrides();
        QCOMPARE(facts.densityClass.value_or(0), densityClass);
        QCOMPARE(facts.runtimeVersion.value_or(QString()), runtimeVersion);
        QCOMPARE(facts.osDescription.value_or(QString()), osDescription);
        QCOMPARE(facts.debugRuntime ? int(*facts.debugRuntime) : -1, debug);
        const QSize expected = size.isValid() ? size : QSize(480, 800);
        QCOMPARE(Wendrel::instance()->width(), qreal(expected.width()));
        QCOMPARE(Wendrel::instance()->height(), qreal(expected.height()));
    }
};

QTEST_MAIN(tst_DeviceFacts)
#include "tst_DeviceFacts.moc"
