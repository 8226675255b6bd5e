#include "TestDevice.h"
#include "platform/StyleManager.h"
#include "skins/SkinDensity.h"

#include <QColor>
#include <QTest>

// Style values by selector, and the conversions the chrome reads them with.
class tst_StyleManager : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { StyleManager::instance()->clearAll(); }

    void numbers_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("integer");
        QTest::addColumn<qreal>("number");
        QTest::newRow("unset") << QVariant() << 0 << 0.0;
        QTest::newRow("int") << QVariant(12) << 12 << 12.0;
        QTest::newRow("real cut") << QVariant(7.9) << 7 << 7.9;
        QTest::newRow("negative cut toward zero") << QVariant(-2.5) << -2 << -2.5;
        QTest::newRow("text") << QVariant("3.5") << 3 << 3.5;
        QTest::newRow("not a number") << QVariant("wide") << 0 << 0.0;
        QTest::newRow("nan") << QVariant(qQNaN()) << 0 << 0.0;
    }
    void numbers()
    {
        QFETCH(QVariant, value);
        QFETCH(int, integer);
        QFETCH(qreal, number);
        QCOMPARE(StyleManager::toInt(value), integer);
        QCOMPARE(StyleManager::toNumber(value), number);
    }

    void colours_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<uint>("rgb");
        QTest::newRow("number") << QVariant(0x1d4f7a) << 0x1d4f7au;
        QTest::newRow("colour") << QVariant(QColor(0x12, 0x34, 0x56, 0x80)) << 0x123456u;
        QTest::newRow("text") << QVariant("#00ff00") << 0x00ff00u;
        QTest::newRow("bad text") << QVariant("greenish") << 0u;
        QTest::newRow("unset") << QVariant() << 0u;
    }
    void colours()
    {
        QFETCH(QVariant, value);
        QFETCH(uint, rgb);
        QCOMPARE(StyleManager::toRgb(value), rgb);
    }

    void declarationsReplaceAndComeBack()
    {
        StyleManager *styles = StyleManager::instance();
        QVERIFY(styles->hasSelector(".htmlTextFieldLink"));
        QVERIFY(!styles->hasSelector(".nothing"));
        styles->setDeclaration(".htmlTextFieldLink", {});
        QVERIFY(!styles->hasSelector(".htmlTextFieldLink"));
        styles->setDeclaration(".nothing", {{"color", 1}});
        QCOMPARE(styles->styleInt(".nothing", "color"), 1);
        styles->clearDeclaration(".htmlTextFieldLink");
        QVERIFY(styles->hasSelector(".htmlTextFieldLink"));
    }

    void builtInValuesFollowTheDensityStep_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("step");
        QTest::newRow("160") << 160 << QSize(320, 480) << 160;
        QTest::newRow("120 is small") << 120 << QSize(320, 480) << 160;
        QTest::newRow("240") << 240 << QSize(480, 800) << 240;
        QTest::newRow("320") << 320 << QSize(640, 960) << 320;
        QTest::newRow("480 is small") << 480 << QSize(640, 960) << 160;
        QTest::newRow("high resolution") << 160 << QSize(1200, 1920) << 320;
    }
    void builtInValuesFollowTheDensityStep()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, screen);
        QFETCH(int, step);
        TestDevice device(dpi, screen);
        QCOMPARE(SkinDensity::step(), step);
        QCOMPARE(SkinDensity::scale(), step / 160.0);
        // The application's own values scale with the step.
        QCOMPARE(StyleManager::instance()->styleNumber("SharingPanelSkin", "padding"),
                 16.0 * step / 160);
        QCOMPARE(StyleManager::instance()->styleNumber("HTMLTextField", "paddingHorizontal"),
                 12.0 * step / 160);
    }
};

QTEST_MAIN(tst_StyleManager)
#include "tst_StyleManager.moc"
