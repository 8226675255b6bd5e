/*
 * Checks that brightness changes move each colour channel a percentage of the way toward white for
 * positive values and toward black for negative ones. The same table serves the plain number
 * version and the QColor version, and a separate test covers alpha, which the table does not hold.
 */
#include "core/ColorBrightness.h"

#include <QTest>

class tst_ColorBrightness : public QObject
{
    Q_OBJECT

private slots:
    void adjust_data()
    {
        QTest::addColumn<quint32>("rgb");
        QTest::addColumn<qreal>("percent");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("black darkened stays black") << 0x000000u << -30.0 << 0x000000u;
        // 30 percent of 255 is 76.5, which rounds up to 77, or 0x4d.
        QTest::newRow("black lightened") << 0x000000u << 30.0 << 0x4d4d4du;
        QTest::newRow("white lightened stays white") << 0xffffffu << 30.0 << 0xffffffu;
        QTest::newRow("white darkened") << 0xffffffu << -30.0 << 0xb3b3b3u;
        QTest::newRow("grey half toward white") << 0x808080u << 50.0 << 0xc0c0c0u;
        QTest::newRow("grey half toward black") << 0x808080u << -50.0 << 0x404040u;
        QTest::newRow("all the way to white") << 0x102030u << 100.0 << 0xffffffu;
        QTest::newRow("all the way to black") << 0x102030u << -100.0 << 0x000000u;
        QTest::newRow("beyond 100 is 100") << 0x102030u << 250.0 << 0xffffffu;
        QTest::newRow("zero changes nothing") << 0x102030u << 0.0 << 0x102030u;
        // Traced for red: 0x1d is 29, and 29 + 0.3 * (255 - 29) is 96.8, so 97 or 0x61.
        QTest::newRow("chrome lighter") << 0x1d4f7au << 30.0 << 0x6184a2u;
        QTest::newRow("chrome light") << 0x1d4f7au << 20.0 << 0x4a7295u;
        QTest::newRow("chrome dark") << 0x1d4f7au << -30.0 << 0x143755u;
    }
    void adjust()
    {
        QFETCH(quint32, rgb);
        QFETCH(qreal, percent);
        QFETCH(quint32, expected);
        QCOMPARE(ColorBrightness::adjustRgb(rgb, percent), expected);
        // This QColor constructor ignores alpha bits, so both colours are opaque.
        QCOMPARE(ColorBrightness::adjust(QColor(QRgb(rgb)), percent), QColor(QRgb(expected)));
    }

    void adjustKeepsAlpha()
    {
        const QColor translucent(0x80, 0x80, 0x80, 0x40);
        const QColor lighter = ColorBrightness::adjust(translucent, 50);
        QCOMPARE(lighter.alpha(), 0x40);
        QCOMPARE(lighter.red(), 0xc0);
    }
};

QTEST_MAIN(tst_ColorBrightness)
#include "tst_ColorBrightness.moc"
