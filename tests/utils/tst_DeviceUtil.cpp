#include "TestDevice.h"
#include "core/AppSize.h"
#include "core/DeviceFacts.h"
#include "utils/DeviceUtil.h"

#include <QTest>
#include <type_traits>

// Only the facade's own first-use accessor can make an instance.
static_assert(!std::is_default_constructible_v<DeviceUtil>);
static_assert(!std::is_copy_constructible_v<DeviceUtil>);

class tst_DeviceUtil : public QObject
{
    Q_OBJECT

private slots:
    void oneInstanceMadeAtFirstUse()
    {
        TestDevice device;
        DeviceUtil *first = DeviceUtil::instance();
        QCOMPARE(DeviceUtil::instance(), first);
    }

    void phoneOrTablet_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("phone");
        QTest::newRow("small phone") << 320 << true;
        QTest::newRow("at the threshold") << 721 << true;
        QTest::newRow("one past the threshold") << 722 << false;
        QTest::newRow("tablet") << 1024 << false;
    }
    void phoneOrTablet()
    {
        QFETCH(int, width);
        QFETCH(bool, phone);
        TestDevice device(160, QSize(width, 1280));
        QCOMPARE(DeviceUtil::isPhone(), phone);
        QCOMPARE(DeviceUtil::isTablet(), !phone);
        QCOMPARE(DeviceUtil::type(), phone ? DeviceUtil::TYPE_PHONE : DeviceUtil::TYPE_TABLET);
    }

    void highResolution_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("highRes");
        QTest::newRow("phone") << QSize(480, 800) << false;
        QTest::newRow("exactly 1000 high, very wide") << QSize(4000, 1000) << false;
        QTest::newRow("exactly 1000 wide, very high") << QSize(1000, 4000) << false;
        QTest::newRow("1000 by 1000") << QSize(1000, 1000) << false;
        QTest::newRow("both above 1000") << QSize(1001, 1001) << true;
        QTest::newRow("retina tablet") << QSize(1536, 2048) << true;
    }
    void highResolution()
    {
        QFETCH(QSize, size);
        QFETCH(bool, highRes);
        TestDevice device(160, size);
        QCOMPARE(DeviceUtil::isHighRes(), highRes);
    }

    void operatingSystemTag_data()
    {
        QTest::addColumn<QString>("runtimeVersion");
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("android");
        QTest::addColumn<bool>("ios");
        QTest::addColumn<bool>("qnx");
        QTest::newRow("android") << "AND 4.1.2"
                                 << "and" << true << false << false;
        QTest::newRow("ios") << "IOS 6.1"
                             << "ios" << false << true << false;
        QTest::newRow("qnx") << "QNX 2.1.0"
                             << "qnx" << false << false << true;
        QTest::newRow("desktop") << "lin 6.1.0"
                                 << "lin" << false << false << false;
        QTest::newRow("empty") << ""
                               << "" << false << false << false;
    }
    void operatingSystemTag()
    {
        QFETCH(QString, runtimeVersion);
        QFETCH(QString, os);
        TestDevice device;
        device.setOs(runtimeVersion, QStringLiteral("iPhone OS 6.1"));
        QCOMPARE(DeviceUtil::os(), os);
        QTEST(DeviceUtil::isAndroid(), "android");
        QTEST(DeviceUtil::isIOS(), "ios");
        QTEST(DeviceUtil::isQNX(), "qnx");
    }

    void debugFlag_data()
    {
        QTest::addColumn<bool>("debug");
        QTest::newRow("debugging runtime") << true;
        QTest::newRow("release runtime") << false;
    }
    void debugFlag()
    {
        QFETCH(bool, debug);
        TestDevice device;
        device.setDebug(debug);
        QCOMPARE(DeviceUtil::isDebug(), debug);
    }

    void factsFixedAtFirstUse()
    {
        TestDevice device(240, QSize(480, 800));
        device.setOs(QStringLiteral("and 4.1"));
        DeviceFacts::setScreenDensity(233);
        QCOMPARE(DeviceUtil::dpi(), 240);
        QCOMPARE(DeviceUtil::dpiScreen(), 233.0);

        DeviceFacts::setDensityClass(320);
        DeviceFacts::setScreenDensity(326);
        DeviceFacts::setRuntimeVersion(QStringLiteral("ios 6.1"));
        DeviceFacts::setDebugRuntime(true);
        QCOMPARE(DeviceUtil::dpi(), 240);
        QCOMPARE(DeviceUtil::dpiScreen(), 233.0);
        QCOMPARE(DeviceUtil::os(), DeviceUtil::OS_AND);
        QCOMPARE(DeviceUtil::isDebug(), false);
    }

    void sizeFactsFollowAResize()
    {
        TestDevice device(160, QSize(480, 800));
        QCOMPARE(DeviceUtil::type(), DeviceUtil::TYPE_PHONE);
        QCOMPARE(DeviceUtil::aspectRatio(), DeviceUtil::ASPECT_RATIO_PORTRAIT);
        QVERIFY(!DeviceUtil::isHighRes());

        device.resize(QSize(2048, 1536));
        QCOMPARE(DeviceUtil::width(), 2048.0);
        QCOMPARE(DeviceUtil::height(), 1536.0);
        QCOMPARE(DeviceUtil::type(), DeviceUtil::TYPE_TABLET);
        QCOMPARE(DeviceUtil::aspectRatio(), DeviceUtil::ASPECT_RATIO_LANDSCAPE);
        QVERIFY(DeviceUtil::isHighRes());
    }

    void orientationFlagsAreConstant_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("portrait") << QSize(480, 800);
        QTest::newRow("landscape") << QSize(800, 480);
    }
    void orientationFlagsAreConstant()
    {
        QFETCH(QSize, size);
        TestDevice device(160, size);
        QCOMPARE(DeviceUtil::isLandscape(), false);
        QCOMPARE(DeviceUtil::isPortrait(), true);
    }

    void testDeviceRestoresWhatItChanged()
    {
        AppSize::instance()->setWidth(600);
        AppSize::instance()->setHeight(900);
        {
            TestDevice device(320, QSize(1200, 1900));
            device.setOs(QStringLiteral("qnx 2.1"), QStringLiteral("BlackBerry"));
            QCOMPARE(DeviceUtil::dpi(), 320);
        }
        QCOMPARE(AppSize::instance()->width(), 600.0);
        QCOMPARE(AppSize::instance()->height(), 900.0);
        QVERIFY(!DeviceFacts::overrides().densityClass.has_value());
        QVERIFY(!DeviceFacts::overrides().osDescription.has_value());
        QCOMPARE(DeviceFacts::osDescription(), QSysInfo::prettyProductName());
    }
};

QTEST_MAIN(tst_DeviceUtil)
#include "tst_DeviceUtil.moc"
