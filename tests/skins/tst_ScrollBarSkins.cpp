#include "../components/ChromeFixture.h"
#include "TestDevice.h"

#include "skins/HScrollBarThumbSkin.h"
#include "skins/VScrollBarThumbSkin.h"
#include "utils/LayoutUtil.h"

#include <QTest>

// The scroll-bar skins on real Qt Quick scroll bars: their measures by the
// density class (no high-resolution rule) and the capsule the thumbs draw.
class tst_ScrollBarSkins : public QObject
{
    Q_OBJECT

private slots:
    void vertical_data()
    {
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("vertical");
        QTest::addColumn<int>("foot");
        QTest::addColumn<int>("minThumbHeight");
        QTest::newRow("160") << 160 << QSize(320, 480) << 6 << 3 << 2 << 44 << 51;
        QTest::newRow("240") << 240 << QSize(480, 800) << 9 << 4 << 3 << 66 << 77;
        QTest::newRow("320") << 320 << QSize(640, 960) << 12 << 5 << 4 << 88 << 103;
        // The foot bar takes its large row; the bar keeps the density class's step.
        QTest::newRow("160 high resolution") << 160 << QSize(1280, 1100) << 6 << 3 << 2 << 88 << 95;
    }

    void vertical()
    {
        QFETCH(int, densityClass);
        QFETCH(QSize, screen);
        QFETCH(int, barWidth);
        QFETCH(int, right);
        QFETCH(int, vertical);
        QFETCH(int, foot);
        QFETCH(int, minThumbHeight);
        TestDevice device(densityClass, screen);
        QCOMPARE(LayoutUtil::footContentHeight(), foot);
        ChromeFixture f(QSize(200, 600));
        auto *root = f.make<QQuickItem>(R"(import QtQuick.Controls
            Flickable {
                width: 200; height: 600
                contentHeight: 60000
                ScrollBar.vertical: VScrollBarSkin { objectName: "bar" }
            })");
        QVERIFY2(root, qPrintable(f.error()));
        QVERIFY(f.settle());
        auto *bar = ChromeFixture::find<QQuickItem>(root, QStringLiteral("bar"));
        auto *thumb = ChromeFixture::find<VScrollBarThumbSkin>(root, QStringLiteral("thumb"));
        QVERIFY(bar && thumb);
        QVERIFY(ChromeFixture::find<QQuickItem>(root, QStringLiteral("track")));
        QCOMPARE(thumb->paddingRight(), right);
        QCOMPARE(thumb->paddingVertical(), vertical);
        QCOMPARE(bar->width(), qreal(barWidth));
        QCOMPARE(ChromeFixture::read(bar, "minThumbHeight").toInt(), minThumbHeight);
        QCOMPARE(ChromeFixture::read(bar, "thumbSkinClass").toString(),
                 QStringLiteral("VScrollBarThumbSkin"));
        // The content is a hundred times the view, so the thumb sits at its minimum.
        QCOMPARE(thumb->height(), qreal(thumb->minThumbHeight()));
        QCOMPARE(thumb->width(), qreal(barWidth));
        const QRectF circle = thumb->drawnRect();
        QCOMPARE(circle.width(), qreal(barWidth - right));
        QCOMPARE(circle.height(), circle.width());
        QCOMPARE(circle.topLeft(), QPointF(0.5, vertical + 0.5));

        thumb->setHeight(200);
        const QRectF capsule = thumb->drawnRect();
        QCOMPARE(capsule.height(), 200.0 - 2 * vertical - foot);
        QCOMPARE(capsule.bottom(), 200.0 - vertical - foot + 0.5);

        // The capsule is drawn where drawnRect says, in the tinted chrome colour.
        QVERIFY(f.settle());
        const QImage shot = f.view.grabWindow();
        const QPoint inside = thumb->mapToScene(capsule.center()).toPoint();
        const QPoint beside =
            thumb->mapToScene(QPointF(capsule.center().x(), capsule.bottom() + vertical + 2))
                .toPoint();
        const QColor drawn = shot.pixelColor(inside);
        QVERIFY2(drawn != shot.pixelColor(beside), qPrintable(drawn.name()));
        QVERIFY(drawn.blue() > drawn.red());
    }

    void horizontal_data()
    {
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<int>("barHeight");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("horizontal");
        QTest::addColumn<int>("minThumbWidth");
        QTest::newRow("160") << 160 << 6 << 3 << 2 << 7;
        QTest::newRow("240") << 240 << 9 << 4 << 3 << 11;
        QTest::newRow("320") << 320 << 12 << 5 << 4 << 15;
    }

    void horizontal()
    {
        QFETCH(int, densityClass);
        QFETCH(int, barHeight);
        QFETCH(int, bottom);
        QFETCH(int, horizontal);
        QFETCH(int, minThumbWidth);
        TestDevice device(densityClass, QSize(480, 800));
        ChromeFixture f(QSize(400, 200));
        auto *root = f.make<QQuickItem>(R"(import QtQuick.Controls
            Flickable {
                width: 400; height: 200
                contentWidth: 800
                ScrollBar.horizontal: HScrollBarSkin { objectName: "bar" }
            })");
        QVERIFY2(root, qPrintable(f.error()));
        QVERIFY(f.settle());
        auto *bar = ChromeFixture::find<QQuickItem>(root, QStringLiteral("bar"));
        auto *thumb = ChromeFixture::find<HScrollBarThumbSkin>(root, QStringLiteral("thumb"));
        QVERIFY(bar && thumb);
        QCOMPARE(bar->height(), qreal(barHeight));
        QCOMPARE(ChromeFixture::read(bar, "minThumbWidth").toInt(), minThumbWidth);
        QCOMPARE(thumb->paddingBottom(), bottom);
        QCOMPARE(thumb->paddingHorizontal(), horizontal);
        QCOMPARE(thumb->width(), 200.0);
        const QRectF rect = thumb->drawnRect();
        QCOMPARE(rect, QRectF(horizontal + 0.5, 0.5, 200 - 2 * horizontal, barHeight - bottom));
    }
};

QTEST_MAIN(tst_ScrollBarSkins)
#include "tst_ScrollBarSkins.moc"
