#include "ChromeFixture.h"
#include "TestDevice.h"

#include "components/PageControlDisplay.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

// The page dots: their measures by density, how many there are and which
// one is active, and that only a changed value rebuilds them.
class tst_PageControlDisplay : public QObject
{
    Q_OBJECT

private slots:
    void startValues()
    {
        TestDevice device(160);
        PageControlDisplay dots;
        QCOMPARE(dots.index(), 0);
        QCOMPARE(dots.length(), 0);
        QCOMPARE(dots.segmentCount(), 1);
        QCOMPARE(dots.dotCount(), 0);
        QCOMPARE(dots.rebuildCount(), 0);
    }

    void measures_data()
    {
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("diameter");
        QTest::newRow("160 dpi") << 160 << QSize(320, 480) << 12 << 4 << 7;
        QTest::newRow("120 dpi") << 120 << QSize(320, 480) << 12 << 4 << 7;
        QTest::newRow("240 dpi") << 240 << QSize(480, 800) << 18 << 6 << 11;
        QTest::newRow("320 dpi") << 320 << QSize(640, 960) << 24 << 8 << 14;
        QTest::newRow("160 dpi, high resolution") << 160 << QSize(1280, 1100) << 24 << 8 << 14;
        QTest::newRow("480 dpi") << 480 << QSize(640, 960) << 12 << 4 << 7;
    }

    void measures()
    {
        QFETCH(int, densityClass);
        QFETCH(QSize, size);
        QFETCH(int, bottom);
        QFETCH(int, gap);
        QFETCH(int, diameter);
        TestDevice device(densityClass, size);
        PageControlDisplay dots;
        QCOMPARE(dots.bottomDistance(), bottom);
        QCOMPARE(dots.gap(), gap);
        QCOMPARE(dots.dotSize(), diameter);
    }

    void dots_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("segmentCount");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("active");
        QTest::newRow("six, first") << 6 << 1 << 0 << 6 << 0;
        QTest::newRow("six, last") << 6 << 1 << 5 << 6 << 5;
        QTest::newRow("five by two") << 5 << 2 << 0 << 3 << 0;
        QTest::newRow("five by two, index 3") << 5 << 2 << 3 << 3 << 1;
        QTest::newRow("five by two, index 4") << 5 << 2 << 4 << 3 << 2;
        QTest::newRow("empty") << 0 << 1 << 0 << 0 << -1;
        QTest::newRow("index past the end") << 3 << 1 << 7 << 3 << -1;
        QTest::newRow("negative index") << 4 << 2 << -1 << 2 << -1;
        QTest::newRow("segment count zero") << 3 << 0 << 1 << 3 << 1;
    }

    void dots()
    {
        QFETCH(int, length);
        QFETCH(int, segmentCount);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(int, active);
        TestDevice device(160);
        PageControlDisplay dots;
        dots.setSegmentCount(segmentCount);
        dots.setLength(length);
        dots.setIndex(index);
        QCOMPARE(dots.dotCount(), count);
        QCOMPARE(dots.activeDot(), active);
        for (int i = 0; i < count; ++i) {
            const QColor colour = dots.dotColor(i);
            QCOMPARE(colour.rgb() & 0xFFFFFF, 0xFFFFFFu);
            QCOMPARE(colour.alphaF(), i == active ? 1.0f : 0.4f);
        }
    }

    void onlyChangedValuesRebuild_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("equal");
        QTest::addColumn<int>("other");
        QTest::newRow("index") << QByteArray("index") << 0 << 2;
        QTest::newRow("length") << QByteArray("length") << 6 << 4;
        QTest::newRow("segmentCount") << QByteArray("segmentCount") << 1 << 2;
    }

    void onlyChangedValuesRebuild()
    {
        QFETCH(QByteArray, property);
        QFETCH(int, equal);
        QFETCH(int, other);
        TestDevice device(160);
        PageControlDisplay dots;
        dots.setLength(6);
        QSignalSpy changes(&dots, &PageControlDisplay::dotsChanged);
        const int rebuilds = dots.rebuildCount();
        QVERIFY(dots.setProperty(property.constData(), equal));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(dots.rebuildCount(), rebuilds);
        QVERIFY(dots.setProperty(property.constData(), other));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(dots.rebuildCount(), rebuilds + 1);
    }

    // Drawn in a window: a row of dots centred between the edges, its
    // bottom the density's distance above the item's bottom.
    void drawnCentredAboveTheBottom()
    {
        TestDevice device(240);
        ChromeFixture f(QSize(300, 100));
        f.view.setColor(Qt::black);
        auto *dots = f.make<PageControlDisplay>(
            "PageControlDisplay { width: 300; height: 100; length: 3; index: 1 }");
        QVERIFY2(dots, qPrintable(f.error()));
        QVERIFY(f.settle());
        const QList<QRectF> rects = dots->dotRects();
        QCOMPARE(rects.size(), 3);
        QCOMPARE(rects.first().left() + rects.last().right(), 300.0);
        QCOMPARE(rects.first().bottom(), 100.0 - 18);
        QCOMPARE(rects.at(1).left() - rects.at(0).right(), 6.0);
        QCOMPARE(rects.first().width(), 11.0);

        const QImage image = f.view.grabWindow();
        QVERIFY(!image.isNull());
        const QColor background = image.pixelColor(5, 5);
        const QColor active = image.pixelColor(rects.at(1).center().toPoint());
        const QColor inactive = image.pixelColor(rects.at(0).center().toPoint());
        QVERIFY(active != background);
        QVERIFY(inactive != background);
        QVERIFY(active != inactive);
    }
};

QTEST_MAIN(tst_PageControlDisplay)
#include "tst_PageControlDisplay.moc"
