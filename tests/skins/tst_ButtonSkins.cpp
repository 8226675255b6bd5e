#include "../components/ChromeFixture.h"
#include "Contrast.h"
#include "TestDevice.h"

#include "Wendrel.h"
#include "core/ColorBrightness.h"
#include "skins/ContactButtonBackground.h"

#include <QQmlProperty>
#include <QTest>

// The contact and high-resolution push-button skins on real Qt Quick
// buttons: measures by density class, frame art by state, the pressed and
// normal backgrounds, and the label's shadow.
class tst_ButtonSkins : public QObject
{
    Q_OBJECT

private slots:
    void contactMeasures_data()
    {
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QList<int>>("m"); // gap, corner, left, right, top, bottom, border, w, h
        QTest::addColumn<int>("frameDpi");
        QTest::newRow("160") << 160 << QSize(320, 480) << QList<int>{2, 5, 5, 10, 5, 5, 1, 66, 33}
                             << 160;
        QTest::newRow("240") << 240 << QSize(480, 800) << QList<int>{7, 8, 7, 16, 7, 8, 1, 33, 50}
                             << 240;
        QTest::newRow("320") << 320 << QSize(640, 960)
                             << QList<int>{5, 10, 10, 20, 10, 10, 2, 64, 66} << 320;
        QTest::newRow("240 high resolution")
            << 240 << QSize(1536, 2048) << QList<int>{7, 8, 7, 16, 7, 8, 1, 33, 50} << 240;
    }

    void contactMeasures()
    {
        QFETCH(int, densityClass);
        QFETCH(QSize, screen);
        QFETCH(QList<int>, m);
        QFETCH(int, frameDpi);
        TestDevice device(densityClass, screen);
        ChromeFixture f;
        auto *button =
            f.make<QQuickItem>("import QtQuick.Controls\nContactButtonSkin { text: \"\" }");
        QVERIFY2(button, qPrintable(f.error()));
        auto *look = ChromeFixture::find<ContactButtonBackground>(
            button, QStringLiteral("contactButtonBackground"));
        QVERIFY(look);
        QCOMPARE(look->gap(), m[0]);
        QCOMPARE(int(look->layoutCornerEllipseSize()), m[1]);
        QCOMPARE(ChromeFixture::read(button, "leftPadding").toInt(), m[2]);
        QCOMPARE(ChromeFixture::read(button, "rightPadding").toInt(), m[3]);
        QCOMPARE(ChromeFixture::read(button, "topPadding").toInt(), m[4]);
        QCOMPARE(ChromeFixture::read(button, "bottomPadding").toInt(), m[5]);
        QCOMPARE(ChromeFixture::read(button, "spacing").toInt(), m[0]);
        QCOMPARE(look->borderSize(), m[6]);
        QCOMPARE(button->width(), qreal(m[7]));
        QCOMPARE(button->height(), qreal(m[8]));
        QCOMPARE(
            look->frameSource(),
            QUrl(QStringLiteral("qrc:/assets/bitmaps/%1/push_button_frame_up.png").arg(frameDpi)));
    }

    // Pressed: the plain chrome colour and the pressed frame; released: the
    // gradient (raised 70 per cent at the top, plain from the middle) and the
    // up frame. The frame is taken only when the state's frame differs.
    void contactPressedAndNormal()
    {
        TestDevice device(320, QSize(640, 960));
        ChromeFixture f(QSize(200, 200));
        auto *button = f.make<QQuickItem>("import QtQuick.Controls\nContactButtonSkin { width: "
                                          "200; height: 120; text: \"Call\" }");
        QVERIFY2(button, qPrintable(f.error()));
        auto *look = ChromeFixture::find<ContactButtonBackground>(
            button, QStringLiteral("contactButtonBackground"));
        auto *frame = ChromeFixture::find<QQuickItem>(button, QStringLiteral("frame"));
        QVERIFY(look && frame);
        QVERIFY(f.settle());
        const QColor chrome = look->fillColor();
        const QColor raised = ColorBrightness::adjust(chrome, 70);
        auto pixel = [&](int y) { return f.view.grabWindow().pixelColor(12, y); };
        auto near = [](const QColor &a, const QColor &b) { return coloursNear(a, b, 8); };
        QVERIFY2(near(pixel(90), chrome), qPrintable(pixel(90).name()));
        // Inside the frame's edge the gradient runs from near the raised colour down to the plain
        // one.
        QVERIFY2(qAbs(pixel(8).lightness() - raised.lightness()) <= 20,
                 qPrintable(pixel(8).name() + " " + raised.name()));
        QVERIFY(pixel(8).lightness() > pixel(35).lightness());
        QVERIFY(pixel(35).lightness() > pixel(58).lightness());
        QVERIFY2(near(pixel(70), chrome), qPrintable(pixel(70).name()));
        QCOMPARE(look->frameChanges(), 0);

        QTest::mousePress(&f.view, Qt::LeftButton, {}, QPoint(100, 60));
        QVERIFY(look->down());
        QVERIFY(f.settle());
        QVERIFY2(near(pixel(8), chrome), qPrintable(pixel(8).name()));
        QVERIFY2(near(pixel(90), chrome), qPrintable(pixel(90).name()));
        QCOMPARE(look->frameChanges(), 1);
        QCOMPARE(ChromeFixture::read(frame, "source").toUrl(),
                 QUrl("qrc:/assets/bitmaps/320/push_button_frame_down.png"));
        look->setDown(true);
        QCOMPARE(look->frameChanges(), 1);

        QTest::mouseRelease(&f.view, Qt::LeftButton, {}, QPoint(100, 60));
        QVERIFY(!look->down());
        QCOMPARE(look->frameChanges(), 2);
        QCOMPARE(look->frameSource(), QUrl("qrc:/assets/bitmaps/320/push_button_frame_up.png"));
    }

    // The shadow shows the label's text, cut the same way, 1 px lower, in
    // the shadow colour at the shadow alpha.
    void contactLabelShadow()
    {
        TestDevice device(160, QSize(320, 480));
        ChromeFixture f;
        auto *button = f.make<QQuickItem>("import QtQuick.Controls\nContactButtonSkin { width: 60; "
                                          "text: \"A rather long label\" }");
        QVERIFY2(button, qPrintable(f.error()));
        QVERIFY(f.settle());
        auto *label = ChromeFixture::find<QQuickItem>(button, QStringLiteral("labelDisplay"));
        auto *shadow =
            ChromeFixture::find<QQuickItem>(button, QStringLiteral("labelDisplayShadow"));
        QVERIFY(label && shadow);
        QCOMPARE(ChromeFixture::read(shadow, "text"), ChromeFixture::read(label, "text"));
        QCOMPARE(ChromeFixture::read(shadow, "elide"), ChromeFixture::read(label, "elide"));
        QCOMPARE(ChromeFixture::read(label, "horizontalAlignment").toInt(), int(Qt::AlignHCenter));
        QCOMPARE(ChromeFixture::read(label, "truncated").toBool(), true);
        QCOMPARE(ChromeFixture::read(shadow, "truncated").toBool(), true);
        QCOMPARE(shadow->y(), label->y() + 1);
        QCOMPARE(shadow->width(), label->width());
        const auto *look = ChromeFixture::find<ContactButtonBackground>(
            button, QStringLiteral("contactButtonBackground"));
        QCOMPARE(shadow->opacity(), look->textShadowAlpha());
        QCOMPARE(ChromeFixture::read(shadow, "color").value<QColor>(), look->textShadowColor());
        QVERIFY(QQmlProperty::write(button, "text", "Mail"));
        QCOMPARE(ChromeFixture::read(shadow, "text").toString(), QStringLiteral("Mail"));
    }

    void highResAtAnyDensity_data()
    {
        QTest::addColumn<int>("densityClass");
        QTest::newRow("160") << 160;
        QTest::newRow("240") << 240;
        QTest::newRow("320") << 320;
    }

    void highResAtAnyDensity()
    {
        QFETCH(int, densityClass);
        TestDevice device(densityClass, QSize(480, 800));
        ChromeFixture f;
        auto *button = f.make<QQuickItem>("import QtQuick.Controls\nHighResButtonSkin {}");
        QVERIFY2(button, qPrintable(f.error()));
        QCOMPARE(button->width(), 64.0);
        QCOMPARE(button->height(), 86.0);
        QCOMPARE(ChromeFixture::read(button, "padding").toInt(), 20);
        QCOMPARE(ChromeFixture::read(button, "spacing").toInt(), 10);
        QCOMPARE(ChromeFixture::read(button, "borderSize").toInt(), 2);
        QCOMPARE(ChromeFixture::read(button, "cornerEllipseSize").toInt(), 20);
        auto *frame = ChromeFixture::find<QQuickItem>(button, QStringLiteral("frame"));
        QCOMPARE(ChromeFixture::read(frame, "source").toUrl(),
                 QUrl("qrc:/assets/bitmaps/320/push_button_frame_up.png"));
        QTRY_COMPARE(ChromeFixture::read(frame, "status").toInt(), 1);
    }
};

QTEST_MAIN(tst_ButtonSkins)
#include "tst_ButtonSkins.moc"
