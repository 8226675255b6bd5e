#include "ChromeFixture.h"
#include "TestDevice.h"

#include "assets/bitmaps/ListCaretBitmap.h"
#include "assets/bitmaps/ListCaretSelectedBitmap.h"
#include "assets/bitmaps/PlayButtonBitmap.h"
#include "components/AssociatedImage.h"
#include "platform/CachedImage.h"
#include "platform/DensityBitmap.h"
#include "platform/ImageCache.h"
#include "platform/StyleManager.h"
#include "skins/AssociatedImageSkinBase.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The framed picture with its real skin, the shared cache and the density
// pictures of rows and posts.
class tst_AssociatedImage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString picture(const QString &name, const QSize &size)
    {
        const QString path = m_dir.filePath(name);
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0x4a7ab0));
        if (!image.save(path))
            return QString();
        return QUrl::fromLocalFile(path).toString();
    }

    static AssociatedImageSkinBase *skinOf(AssociatedImage *image)
    {
        return qobject_cast<AssociatedImageSkinBase *>(image->skin());
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void cleanup() { StyleManager::instance()->clearAll(); }

    void startsEmptyAndShared()
    {
        ChromeFixture f;
        auto *image = f.make<AssociatedImage>("AssociatedImage { width: 200; height: 150 }");
        QVERIFY(image);
        QVERIFY2(!image->hasSkinError(), qPrintable(image->skinError()));
        QVERIFY(image->source().isNull());
        QVERIFY(!image->selected());
        QCOMPARE(image->sourceWidth(), 0.0);
        QCOMPARE(image->sourceHeight(), 0.0);
        QCOMPARE(image->mode(), QStringLiteral("normal"));
        QVERIFY(image->imageField());
        QCOMPARE(image->imageField()->cache(), AssociatedImage::imageCache());
        QCOMPARE(AssociatedImage::imageCache(), ImageCache::shared());
        QVERIFY(AssociatedImage::imageCache() != ImageCache::avatars());
    }

    // A loaded picture reports its natural size through both change notices.
    void loadedPictureSetsItsSize()
    {
        ChromeFixture f;
        auto *image = f.make<AssociatedImage>("AssociatedImage { width: 200; height: 150 }");
        QSignalSpy widths(image, &AssociatedImage::sourceWidthChanged);
        QSignalSpy heights(image, &AssociatedImage::sourceHeightChanged);
        QSignalSpy sources(image, &AssociatedImage::sourceChanged);
        const QString url = picture("landscape.png", QSize(800, 600));
        image->setSource(url);
        QCOMPARE(sources.count(), 1);
        QCOMPARE(image->imageField()->source(), QUrl(url));
        QTRY_COMPARE(image->sourceWidth(), 800.0);
        QCOMPARE(image->sourceHeight(), 600.0);
        QCOMPARE(widths.count(), 1);
        QCOMPARE(heights.count(), 1);
        QVERIFY(!ChromeFixture::find(image->skin(), "imageFieldPlaceHolder")->isVisible());
        image->setSource(url);
        QCOMPARE(sources.count(), 1);
        // Every framed picture loads through the one cache.
        QVERIFY(AssociatedImage::imageCache()->contains(QUrl(url)));
        auto *again = f.make<AssociatedImage>("AssociatedImage { width: 100; height: 75 }");
        again->setSource(url);
        QCOMPARE(again->sourceWidth(), 800.0);
    }

    void failedPictureKeepsTheSizeAndPlaceholder()
    {
        ChromeFixture f;
        auto *image = f.make<AssociatedImage>("AssociatedImage { width: 200; height: 150 }");
        image->setSource(QUrl::fromLocalFile(m_dir.filePath("missing.png")).toString());
        QTRY_COMPARE(image->imageField()->status(), CachedImage::Error);
        QCOMPARE(image->sourceWidth(), 0.0);
        QCOMPARE(image->sourceHeight(), 0.0);
        QVERIFY(ChromeFixture::find(image->skin(), "imageFieldPlaceHolder")->isVisible());
    }

    // Disabled: neither shown nor taking room, source or not.
    void disabledTakesNoRoom()
    {
        ChromeFixture f;
        auto *column = f.make(R"(
            Column {
                width: 200
                AssociatedImage { objectName: "image"; width: 200; height: 150 }
                Rectangle { objectName: "below"; width: 200; height: 20 }
            })");
        auto *image = ChromeFixture::find<AssociatedImage>(column, "image");
        QQuickItem *below = ChromeFixture::find(column, "below");
        image->setSource(picture("a.png", QSize(40, 30)));
        image->validateSkinState();
        QCOMPARE(image->skinState(), QStringLiteral("normal"));
        QVERIFY(image->isVisible());
        auto layout = [column] { QMetaObject::invokeMethod(column, "forceLayout"); };
        layout();
        QCOMPARE(below->y(), 150.0);
        image->setEnabled(false);
        image->validateSkinState();
        QCOMPARE(image->skinState(), QStringLiteral("disabled"));
        QCOMPARE(image->skin()->state(), QStringLiteral("disabled"));
        QVERIFY(!image->isVisible());
        layout();
        QCOMPARE(below->y(), 0.0);
        image->setEnabled(true);
        image->validateSkinState();
        QVERIFY(image->isVisible());
        layout();
        QCOMPARE(below->y(), 150.0);
    }

    void selectionWhitensTheBorder()
    {
        StyleManager::instance()->setDeclaration("AssociatedImageSkin",
                                                 {{"borderColor", 0x334455},
                                                  {"borderAlpha", 0.5},
                                                  {"borderSize", 2},
                                                  {"backgroundColor", 0xeeeeee},
                                                  {"backgroundAlpha", 0.75}});
        ChromeFixture f;
        auto *image = f.make<AssociatedImage>("AssociatedImage { width: 200; height: 150 }");
        AssociatedImageSkinBase *skin = skinOf(image);
        QColor styled(0x334455);
        styled.setAlphaF(0.5f);
        QCOMPARE(skin->borderRectColor(), styled);
        QCOMPARE(skin->borderWeight(), 2.0);
        QColor background(0xeeeeee);
        background.setAlphaF(0.75f);
        QCOMPARE(skin->backgroundRectColor(), background);
        QQuickItem *border = ChromeFixture::find(skin, "borderRectNormal");
        QCOMPARE(ChromeFixture::read(border, "border.color").value<QColor>(), styled);
        image->setSelected(true);
        QCOMPARE(skin->borderRectColor(), QColor(Qt::white));
        QCOMPARE(ChromeFixture::read(border, "border.color").value<QColor>(), QColor(Qt::white));
        image->setSelected(false);
        QCOMPARE(skin->borderRectColor(), styled);
    }

    void selectedBeforeTheSkinIsMade()
    {
        ChromeFixture f;
        auto *image = f.make<AssociatedImage>("AssociatedImage { selected: true }");
        QCOMPARE(skinOf(image)->borderRectColor(), QColor(Qt::white));
    }

    // The mode picks the border when the styles are applied, and only then.
    void modeChoosesTheBorderOnce_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("detail");
        QTest::newRow("detail") << "detail" << true;
        QTest::newRow("normal") << "normal" << false;
        QTest::newRow("anything else") << "gallery" << false;
    }
    void modeChoosesTheBorderOnce()
    {
        QFETCH(QString, mode);
        QFETCH(bool, detail);
        ChromeFixture f;
        auto *image = f.make<AssociatedImage>("AssociatedImage { width: 100; height: 80; mode: '"
                                              + mode.toLatin1() + "' }");
        QVERIFY(f.settle());
        AssociatedImageSkinBase *skin = skinOf(image);
        QCOMPARE(ChromeFixture::find(skin, "borderGroupDetail")->isVisible(), detail);
        QCOMPARE(ChromeFixture::find(skin, "borderRectNormal")->isVisible(), !detail);
        QSignalSpy modes(image, &AssociatedImage::modeChanged);
        image->setMode(detail ? "normal" : "detail");
        QCOMPARE(modes.count(), 1);
        QCOMPARE(ChromeFixture::find(skin, "borderGroupDetail")->isVisible(), detail);
    }

    // The placeholder and the density pictures by density; a
    // high-resolution screen takes the 320 art everywhere.
    void densityPictures_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("art");
        QTest::newRow("160") << 160 << QSize(320, 480) << 160;
        QTest::newRow("240") << 240 << QSize(480, 800) << 240;
        QTest::newRow("320") << 320 << QSize(640, 960) << 320;
        QTest::newRow("high resolution at 160") << 160 << QSize(1200, 1920) << 320;
    }
    void densityPictures()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, screen);
        QFETCH(int, art);
        TestDevice device(dpi, screen);
        const bool highRes = art == 320 && dpi != 320;
        ChromeFixture f;
        auto *image = f.make<AssociatedImage>("AssociatedImage { width: 100; height: 80 }");
        AssociatedImageSkinBase *skin = skinOf(image);
        QCOMPARE(AssociatedImageSkinBase::placeHolderDpi(), art);
        QCOMPARE(skin->placeHolderSource(),
                 DensityBitmap::artUrl("associated_image_placeholder", art));
        QCOMPARE(ChromeFixture::read(ChromeFixture::find(skin, "imageFieldPlaceHolder"), "source")
                     .toUrl(),
                 skin->placeHolderSource());
        QCOMPARE(skin->placeHolderClass160(),
                 DensityBitmap::artUrl("associated_image_placeholder", 160));
        QCOMPARE(skin->placeHolderClass320(),
                 DensityBitmap::artUrl("associated_image_placeholder", 320));

        PlayButtonBitmap play;
        ListCaretBitmap caret;
        ListCaretSelectedBitmap selectedCaret;
        const std::pair<DensityBitmap *, QString> sources[] = {
            {&play, "play_button"},
            {&caret, "list_caret"},
            {&selectedCaret, "list_caret_selected"}};
        for (const auto &[source, name] : sources) {
            QCOMPARE(source->source(), DensityBitmap::artUrl(name, art));
            QCOMPARE(source->source160(), DensityBitmap::artUrl(name, highRes ? 320 : 160));
            QCOMPARE(source->source240(), DensityBitmap::artUrl(name, highRes ? 320 : 240));
            QCOMPARE(source->source320(), DensityBitmap::artUrl(name, 320));
            QVERIFY2(!QImage(":" + source->source().path()).isNull(),
                     qPrintable(source->source().toString()));
        }
    }

    void densityPicturesInQml()
    {
        ChromeFixture f;
        auto *image = f.make<QQuickItem>(R"(
            Image {
                source: caret.source
                property ListCaretBitmap caret: ListCaretBitmap {}
            })");
        QVERIFY(image);
        QCOMPARE(ChromeFixture::read(image, "source").toUrl(), ListCaretBitmap().source());
    }
};

QTEST_MAIN(tst_AssociatedImage)
#include "tst_AssociatedImage.moc"
