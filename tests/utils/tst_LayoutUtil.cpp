#include "TestDevice.h"
#include "core/AppContext.h"
#include "core/ColorBrightness.h"
#include "core/DeviceFacts.h"
#include "utils/LayoutUtil.h"

#include <QColor>
#include <QTest>
#include <type_traits>

static_assert(!std::is_default_constructible_v<LayoutUtil>);

using Row = QList<int>;
Q_DECLARE_METATYPE(Row)

namespace {

// border, busyH, busyW, buttonH, buttonW, footContentH, footH, gridContentH,
// gapH, gapV, padH, padV, gutter, iconH, iconW, radius
const Row smallRow{1, 20, 20, 29, 44, 44, 49, 29, 6, 0, 6, 7, 260, 24, 24, 4};
const Row middleRow{2, 30, 30, 44, 66, 66, 74, 44, 9, 0, 9, 11, 390, 36, 36, 6};
const Row largeRow{2, 40, 40, 58, 88, 88, 98, 58, 11, 0, 11, 14, 520, 48, 48, 8};

Row facadeRow()
{
    return {LayoutUtil::borderSize(),
            LayoutUtil::busyHeight(),
            LayoutUtil::busyWidth(),
            LayoutUtil::buttonHeight(),
            LayoutUtil::buttonWidth(),
            LayoutUtil::footContentHeight(),
            LayoutUtil::footHeight(),
            LayoutUtil::gridContentHeight(),
            LayoutUtil::gridGapHorizontal(),
            LayoutUtil::gridGapVertical(),
            LayoutUtil::gridPaddingHorizontal(),
            LayoutUtil::gridPaddingVertical(),
            LayoutUtil::gutterWidth(),
            LayoutUtil::iconHeight(),
            LayoutUtil::iconWidth(),
            LayoutUtil::radiusSize()};
}

} // namespace

class tst_LayoutUtil : public QObject
{
    Q_OBJECT

private slots:
    void metricRow_data()
    {
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Row>("row");
        const QSize phone(480, 800);
        const QSize highRes(1536, 2048);
        QTest::newRow("160") << 160 << phone << smallRow;
        QTest::newRow("240") << 240 << phone << middleRow;
        QTest::newRow("320") << 320 << phone << largeRow;
        QTest::newRow("120 takes the large row") << 120 << phone << largeRow;
        QTest::newRow("480 takes the large row") << 480 << phone << largeRow;
        QTest::newRow("160 on a high-resolution screen") << 160 << highRes << largeRow;
        QTest::newRow("240 on a high-resolution screen") << 240 << highRes << largeRow;
        QTest::newRow("160, exactly 1000 high") << 160 << QSize(2000, 1000) << smallRow;
        QTest::newRow("240 tablet, not high resolution") << 240 << QSize(800, 1000) << middleRow;
    }
    void metricRow()
    {
        QFETCH(int, densityClass);
        QFETCH(QSize, size);
        QFETCH(Row, row);
        TestDevice device(densityClass, size);
        QCOMPARE(facadeRow(), row);
        QCOMPARE(LayoutUtil::dpi(), densityClass);
    }

    void rowFixedAtFirstUse()
    {
        TestDevice device(160, QSize(480, 800));
        QCOMPARE(LayoutUtil::gutterWidth(), 260);
        device.resize(QSize(1536, 2048));
        QCOMPARE(LayoutUtil::gutterWidth(), 260);
        QCOMPARE(LayoutUtil::radiusSize(), 4);
    }

    void dpiReadLiveAndNeverForced()
    {
        TestDevice device(160, QSize(1536, 2048));
        QCOMPARE(LayoutUtil::gutterWidth(), 520);
        QCOMPARE(LayoutUtil::dpi(), 160);
        DeviceFacts::setDensityClass(240);
        QCOMPARE(LayoutUtil::dpi(), 240);
        QCOMPARE(LayoutUtil::gutterWidth(), 520);
    }

    void chromeColours()
    {
        TestDevice device;
        const QColor style =
            AppContext::instance()->style(QStringLiteral("chromeColor")).value<QColor>();
        const quint32 chrome = style.rgb() & 0xffffff;
        QCOMPARE(LayoutUtil::chromeColor(), chrome);
        QCOMPARE(LayoutUtil::chromeColorLighter(), ColorBrightness::adjustRgb(chrome, 30));
        QCOMPARE(LayoutUtil::chromeColorLight(), ColorBrightness::adjustRgb(chrome, 20));
        QCOMPARE(LayoutUtil::chromeColorDark(), ColorBrightness::adjustRgb(chrome, -30));
        QCOMPARE(LayoutUtil::chromeColorAsString(), style.name().mid(1));
        QCOMPARE(LayoutUtil::chromeColorDarkAsString(),
                 LayoutUtil::colorAsString(LayoutUtil::chromeColorDark()));
    }

    void colourText_data()
    {
        QTest::addColumn<quint32>("rgb");
        QTest::addColumn<QString>("text");
        QTest::newRow("black is six zeros") << 0x000000u << "000000";
        QTest::newRow("zero-filled") << 0x00000fu << "00000f";
        QTest::newRow("lower case") << 0xabcdefu << "abcdef";
        QTest::newRow("white") << 0xffffffu << "ffffff";
        QTest::newRow("alpha bits dropped") << 0xff1d4f7au << "1d4f7a";
    }
    void colourText()
    {
        QFETCH(quint32, rgb);
        QTEST(LayoutUtil::colorAsString(rgb), "text");
    }

    void darkOfBlackReadsSixZeros()
    {
        QCOMPARE(LayoutUtil::colorAsString(ColorBrightness::adjustRgb(0x000000, -30)),
                 QStringLiteral("000000"));
    }
};

QTEST_MAIN(tst_LayoutUtil)
#include "tst_LayoutUtil.moc"
