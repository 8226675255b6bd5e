#include "PlatformFixture.h"

#include "Wendrel.h"
#include "core/DeviceFacts.h"
#include "platform/DensityBitmap.h"
#include "utils/DeviceUtil.h"

#include <QFile>
#include <QTest>

class tst_DensityBitmap : public QObject
{
    Q_OBJECT

    DeviceFacts::Overrides m_facts;

    static void device(int densityClass, QSize size)
    {
        DeviceFacts::setDensityClass(densityClass);
        Wendrel::instance()->setWidth(size.width());
        Wendrel::instance()->setHeight(size.height());
        DeviceUtil::resetForTests();
    }

    static QString artPath(const QUrl &url) { return QLatin1Char(':') + url.path(); }

private slots:
    void initTestCase() { m_facts = DeviceFacts::overrides(); }
    void cleanup()
    {
        DeviceFacts::setOverrides(m_facts);
        Wendrel::instance()->setWidth(480);
        Wendrel::instance()->setHeight(800);
        DeviceUtil::resetForTests();
    }

    void picksTheArtOfTheDensity_data()
    {
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("art");
        QTest::newRow("120") << 120 << QSize(320, 480) << 160;
        QTest::newRow("160") << 160 << QSize(320, 480) << 160;
        QTest::newRow("240") << 240 << QSize(480, 800) << 240;
        QTest::newRow("320") << 320 << QSize(640, 960) << 320;
        QTest::newRow("480") << 480 << QSize(1080, 1920) << 320;
        QTest::newRow("160 high-resolution") << 160 << QSize(1280, 1500) << 320;
        QTest::newRow("240 high-resolution") << 240 << QSize(2048, 1536) << 320;
        QTest::newRow("1000 high is not high-resolution") << 160 << QSize(1280, 1000) << 160;
    }
    void picksTheArtOfTheDensity()
    {
        QFETCH(int, densityClass);
        QFETCH(QSize, size);
        QFETCH(int, art);
        device(densityClass, size);
        DensityBitmap caret(QStringLiteral("list_caret"));
        QCOMPARE(caret.source(), DensityBitmap::artUrl(QStringLiteral("list_caret"), art));
        QVERIFY2(QFile::exists(artPath(caret.source())), qPrintable(caret.source().toString()));
        QCOMPARE(caret.source320(), DensityBitmap::artUrl(QStringLiteral("list_caret"), 320));
    }

    void highResolutionFillsEverySlotWithTheLargeArt()
    {
        device(160, QSize(1536, 2048));
        DensityBitmap play(QStringLiteral("play_button"));
        QVERIFY(play.highRes());
        QCOMPARE(play.source160(), play.source320());
        QCOMPARE(play.source240(), play.source320());
    }

    void theDeviceIsReadWhenTheSourceIsMade()
    {
        device(160, QSize(1536, 2048));
        DensityBitmap made(QStringLiteral("logo"));
        Wendrel::instance()->setWidth(480);
        Wendrel::instance()->setHeight(800);
        made.setName(QStringLiteral("play_button"));
        QCOMPARE(made.source(), DensityBitmap::artUrl(QStringLiteral("play_button"), 320));
    }

    void anEmptySlotFallsBack_data()
    {
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<QString>("filled");
        QTest::addColumn<QString>("expected");
        QTest::newRow("only 320, at 160") << 160 << "320"
                                          << "320";
        QTest::newRow("only 320, at 240") << 240 << "320"
                                          << "320";
        QTest::newRow("only 160, at 320") << 320 << "160"
                                          << "160";
        QTest::newRow("160 and 320, at 240") << 240 << "160 320"
                                             << "320";
    }
    void anEmptySlotFallsBack()
    {
        QFETCH(int, densityClass);
        QFETCH(QString, filled);
        QFETCH(QString, expected);
        device(densityClass, QSize(480, 800));
        DensityBitmap picture;
        const QStringList slotNames = filled.split(' ');
        if (slotNames.contains("160"))
            picture.setSource160(QUrl("qrc:/a/160.png"));
        if (slotNames.contains("240"))
            picture.setSource240(QUrl("qrc:/a/240.png"));
        if (slotNames.contains("320"))
            picture.setSource320(QUrl("qrc:/a/320.png"));
        QCOMPARE(picture.source(), QUrl("qrc:/a/" + expected + ".png"));
    }

    void usableFromQml()
    {
        device(240, QSize(480, 800));
        PlatformFixture f;
        auto *image = f.make(R"(
            import QtQuick
            import Wendrel
            Image { source: art.source; property DensityBitmap art: DensityBitmap { name: "list_caret_selected" } })");
        QVERIFY(image);
        QCOMPARE(image->property("source").toUrl(),
                 DensityBitmap::artUrl("list_caret_selected", 240));
        QCOMPARE(image->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(image->property("sourceSize").toSize(), QSize(18, 30));
    }
};

QTEST_MAIN(tst_DensityBitmap)
#include "tst_DensityBitmap.moc"
