#include "platform/DensityBitmap.h"

#include <QImage>
#include <QTest>

// The packaged art: every picture the chrome and the skins place, at 160,
// 240 and 320 dpi, the larger ones 1.5 and 2 times the smallest.
class tst_Bitmaps : public QObject
{
    Q_OBJECT

    static QImage art(const QString &name, int dpi)
    {
        return QImage(QLatin1Char(':') + DensityBitmap::artUrl(name, dpi).path());
    }

private slots:
    void everyPictureAtThreeDensities_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size160");
        const QList<QPair<QString, QSize>> pictures = {
            {"typed_button_back_light", {24, 24}},
            {"typed_button_back_dark", {24, 24}},
            {"typed_button_menu", {24, 24}},
            {"typed_button_overflow", {24, 24}},
            {"typed_button_refresh", {24, 24}},
            {"typed_button_share_light", {24, 24}},
            {"typed_button_share_dark", {24, 24}},
            {"list_caret", {12, 20}},
            {"list_caret_selected", {12, 20}},
            {"play_button", {64, 64}},
            {"associated_image_placeholder", {120, 90}},
            {"post_slider_placeholder_1", {320, 213}},
            {"post_slider_placeholder_2", {320, 213}},
            {"post_slider_placeholder_3", {320, 213}},
            {"post_slider_tablet_placeholder_1", {336, 210}},
            {"post_slider_tablet_placeholder_2", {336, 210}},
            {"post_slider_tablet_placeholder_3", {336, 210}},
            {"post_slider_tablet_overlay", {768, 210}},
            {"bookmark_button", {24, 24}},
            {"bookmark_button_active", {24, 24}},
            {"logo", {29, 29}},
        };
        for (const auto &[name, size] : pictures)
            QTest::newRow(qPrintable(name)) << name << size;
        for (const char *icon :
             {"apple", "bookmark", "contact", "home", "media", "mgmt", "news", "parents",
              "policies", "search", "social", "school", "student", "default"})
            QTest::newRow(qPrintable(QStringLiteral("page_bg_") + icon))
                << QStringLiteral("page_bg_") + icon << QSize(138, 138);
        for (const char *icon :
             {"contact", "media", "mgmt", "news", "policies", "people", "social"})
            QTest::newRow(qPrintable(QStringLiteral("menu_section_") + icon))
                << QStringLiteral("menu_section_") + icon << QSize(24, 24);
        for (const char *icon : {"apple", "bookmark", "contact", "home"})
            QTest::newRow(qPrintable(QStringLiteral("menu_button_") + icon))
                << QStringLiteral("menu_button_") + icon << QSize(44, 44);
    }
    void everyPictureAtThreeDensities()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size160);
        const QImage small = art(name, 160);
        const QImage middle = art(name, 240);
        const QImage large = art(name, 320);
        QCOMPARE(small.size(), size160);
        QCOMPARE(middle.size(),
                 QSize(qRound(size160.width() * 1.5), qRound(size160.height() * 1.5)));
        QCOMPARE(large.size(), size160 * 2);
        // Something is drawn.
        bool painted = false;
        for (int y = 0; y < large.height() && !painted; ++y)
            for (int x = 0; x < large.width() && !painted; ++x)
                painted = qAlpha(large.pixel(x, y)) > 0;
        QVERIFY(painted);
    }

    void theBackdropPictureIs276At320()
    {
        QCOMPARE(art("page_bg_home", 320).size(), QSize(276, 276));
    }

    void splashPictures_data()
    {
        QTest::addColumn<int>("side");
        for (int side : {480, 800, 960, 1024, 1136, 1280, 2048})
            QTest::newRow(qPrintable(QString::number(side))) << side;
    }
    void splashPictures()
    {
        QFETCH(int, side);
        const QImage splash(QStringLiteral(":/assets/images/splash_%1x%1.png").arg(side));
        QCOMPARE(splash.size(), QSize(side, side));
    }
};

QTEST_MAIN(tst_Bitmaps)
#include "tst_Bitmaps.moc"
