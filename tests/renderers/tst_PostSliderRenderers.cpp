#include "../components/ChromeFixture.h"
#include "TestDevice.h"

#include "platform/CachedImage.h"
#include "platform/ImageCache.h"
#include "renderers/PostSliderItemRendererBase.h"
#include "renderers/PostSliderTabletItemRendererBase.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// The carousel's phone and tablet pages with their real QML: measures by
// density and width, the letterbox rule, and one cache per page class.
class tst_PostSliderRenderers : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString picture(const QSize &size)
    {
        const QString path =
            m_dir.filePath(QStringLiteral("p%1x%2.png").arg(size.width()).arg(size.height()));
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0x8a4020));
        return image.save(path) ? QUrl::fromLocalFile(path).toString() : QString();
    }

    template<typename T>
    static T *page(ChromeFixture &f, const QByteArray &type, const QSize &size)
    {
        return f.make<T>(type + " { width: " + QByteArray::number(size.width())
                         + "; height: " + QByteArray::number(size.height()) + " }");
    }

    static QVariantMap record(const QString &image)
    {
        return {{QStringLiteral("title"), QStringLiteral("A title")},
                {QStringLiteral("image_normal_url"), image}};
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void phoneMeasures_data()
    {
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QList<int>>("measures"); // side, bottom, padding, spacer, radius
        QTest::newRow("160") << 160 << QSize(320, 480) << QList<int>{2, 5, 5, 12, 4};
        QTest::newRow("240") << 240 << QSize(480, 800) << QList<int>{3, 8, 8, 18, 6};
        QTest::newRow("320") << 320 << QSize(640, 960) << QList<int>{4, 10, 10, 24, 8};
        QTest::newRow("160, high resolution")
            << 160 << QSize(1080, 1920) << QList<int>{4, 10, 10, 24, 8};
        QTest::newRow("480") << 480 << QSize(640, 960) << QList<int>{2, 5, 5, 12, 4};
    }

    void phoneMeasures()
    {
        QFETCH(int, densityClass);
        QFETCH(QSize, screen);
        QFETCH(QList<int>, measures);
        TestDevice device(densityClass, screen);
        ChromeFixture f;
        auto *renderer =
            page<PostSliderItemRendererBase>(f, "PostSliderItemRenderer", QSize(320, 213));
        QVERIFY2(renderer, qPrintable(f.error()));
        QVERIFY(f.settle());
        auto *content = ChromeFixture::find<QQuickItem>(renderer, QStringLiteral("contentGroup"));
        auto *labels = ChromeFixture::find<QQuickItem>(renderer, QStringLiteral("labelGroup"));
        auto *spacer =
            ChromeFixture::find<QQuickItem>(renderer, QStringLiteral("pageControlSpacer"));
        auto *bg = ChromeFixture::find<QQuickItem>(renderer, QStringLiteral("contentBgRect"));
        QCOMPARE(content->x(), qreal(measures[0]));
        QCOMPARE(content->x() + content->width(), 320.0 - measures[0]);
        QCOMPARE(content->y() + content->height(), 213.0 - measures[1]);
        QCOMPARE(ChromeFixture::read(labels, "padding").toInt(), measures[2]);
        QCOMPARE(ChromeFixture::read(labels, "spacing").toInt(), 0);
        QCOMPARE(spacer->height(), qreal(measures[3]));
        QCOMPARE(ChromeFixture::read(bg, "radius").toInt(), measures[4]);
        QCOMPARE(renderer->radiusSize(), measures[4]);
    }

    void letterbox_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<bool>("letterbox");
        QTest::newRow("1280 x 720") << QSize(1280, 720) << true;
        QTest::newRow("640 x 480") << QSize(640, 480) << false;
        QTest::newRow("square") << QSize(300, 300) << true;
        QTest::newRow("600 x 400") << QSize(600, 400) << false;
        QTest::newRow("480 x 400") << QSize(480, 400) << true;
    }

    // Decided from the loaded picture's natural size, through the real page.
    void letterbox()
    {
        QFETCH(QSize, natural);
        QFETCH(bool, letterbox);
        QCOMPARE(PostSliderItemRendererBase::letterboxes(400.0 / 600.0, natural.width(),
                                                         natural.height()),
                 letterbox);
        TestDevice device(160, QSize(480, 800));
        ChromeFixture f;
        auto *renderer =
            page<PostSliderItemRendererBase>(f, "PostSliderItemRenderer", QSize(480, 320));
        QVERIFY2(renderer, qPrintable(f.error()));
        renderer->setRecord(record(picture(natural)));
        auto *image = ChromeFixture::find<CachedImage>(renderer, QStringLiteral("imageDisplay"));
        QTRY_COMPARE(image->status(), CachedImage::Ready);
        QCOMPARE(renderer->letterbox(), letterbox);
        QCOMPARE(image->fillMode(),
                 letterbox ? CachedImage::PreserveAspectFit : CachedImage::PreserveAspectCrop);
    }

    // A page reused for another record decides again for the new picture.
    void letterboxFollowsThePicture()
    {
        TestDevice device(160, QSize(480, 800));
        ChromeFixture f;
        auto *renderer =
            page<PostSliderItemRendererBase>(f, "PostSliderItemRenderer", QSize(480, 320));
        QVERIFY2(renderer, qPrintable(f.error()));
        auto *image = ChromeFixture::find<CachedImage>(renderer, QStringLiteral("imageDisplay"));
        renderer->setRecord(record(picture(QSize(200, 200))));
        QTRY_COMPARE(image->status(), CachedImage::Ready);
        QVERIFY(renderer->letterbox());
        renderer->setRecord(record(picture(QSize(600, 400))));
        QTRY_COMPARE(image->sourceWidth(), 600);
        QTRY_COMPARE(image->status(), CachedImage::Ready);
        QVERIFY(!renderer->letterbox());
        QCOMPARE(image->fillMode(), CachedImage::PreserveAspectCrop);
    }

    // A picture that fails leaves the page without one: no placeholder.
    void failedPictureShowsNone()
    {
        TestDevice device(160, QSize(480, 800));
        ChromeFixture f;
        auto *renderer =
            page<PostSliderItemRendererBase>(f, "PostSliderItemRenderer", QSize(480, 320));
        QVERIFY2(renderer, qPrintable(f.error()));
        const QString missing = QUrl::fromLocalFile(m_dir.filePath("missing.png")).toString();
        renderer->setRecord(record(missing));
        auto *image = ChromeFixture::find<CachedImage>(renderer, QStringLiteral("imageDisplay"));
        QTRY_COMPARE(image->status(), CachedImage::Error);
        QCOMPARE(renderer->placeholderNumber(), 0);
        QCOMPARE(image->source(), QUrl(missing));
    }

    void tabletMeasures_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("content");
        QTest::addColumn<QRect>("image");
        QTest::addColumn<QRect>("labels");
        QTest::addColumn<int>("overlayDpi");
        QTest::newRow("768") << QSize(768, 1024) << QRect(0, 0, 768, 210) << QRect(318, 0, 420, 210)
                             << QRect(38, 20, 260, 152) << 160;
        QTest::newRow("1024") << QSize(1024, 768) << QRect(128, 0, 768, 210)
                              << QRect(318, 0, 420, 210) << QRect(38, 20, 260, 152) << 160;
        QTest::newRow("1536") << QSize(1536, 2048) << QRect(0, 0, 1536, 420)
                              << QRect(636, 0, 840, 420) << QRect(76, 40, 520, 304) << 320;
        QTest::newRow("2048") << QSize(2048, 1536) << QRect(256, 0, 1536, 420)
                              << QRect(636, 0, 840, 420) << QRect(76, 40, 520, 304) << 320;
    }

    void tabletMeasures()
    {
        QFETCH(QSize, screen);
        QFETCH(QRect, content);
        QFETCH(QRect, image);
        QFETCH(QRect, labels);
        QFETCH(int, overlayDpi);
        TestDevice device(160, screen);
        ChromeFixture f(screen);
        auto *renderer = page<PostSliderTabletItemRendererBase>(
            f, "PostSliderTabletItemRenderer", QSize(screen.width(), content.height()));
        QVERIFY2(renderer, qPrintable(f.error()));
        QVERIFY(f.settle());
        auto geometry = [&](const char *name) {
            auto *item = ChromeFixture::find<QQuickItem>(renderer, QString::fromLatin1(name));
            return QRectF(item->position(), item->size()).toRect();
        };
        QCOMPARE(geometry("contentGroup"), content);
        QCOMPARE(geometry("imageDisplay"), image);
        QCOMPARE(geometry("labelGroup"), labels);
        QCOMPARE(geometry("overlayImage"), QRect(QPoint(), content.size()));
        auto *overlay = ChromeFixture::find<QQuickItem>(renderer, QStringLiteral("overlayImage"));
        QCOMPARE(ChromeFixture::read(overlay, "source").toUrl(),
                 QUrl(QStringLiteral("qrc:/assets/bitmaps/%1/post_slider_tablet_overlay.png")
                          .arg(overlayDpi)));
        auto *title = ChromeFixture::find<QQuickItem>(renderer, QStringLiteral("titleField"));
        QCOMPARE(ChromeFixture::read(title, "maximumLineCount").toInt(), 4);
        QCOMPARE(ChromeFixture::read(overlay, "status").toInt(), 1); // Image.Ready
        QCOMPARE(ChromeFixture::read(overlay, "sourceSize").toSize(), content.size());
    }

    // One cache per page class, shared by all its pages.
    void cachePerClass()
    {
        TestDevice device(160, QSize(480, 800));
        ChromeFixture f;
        auto *a = page<PostSliderItemRendererBase>(f, "PostSliderItemRenderer", QSize(480, 320));
        auto *b = page<PostSliderItemRendererBase>(f, "PostSliderItemRenderer", QSize(480, 320));
        auto *tablet = page<PostSliderTabletItemRendererBase>(f, "PostSliderTabletItemRenderer",
                                                              QSize(768, 210));
        QVERIFY(a && b && tablet);
        QCOMPARE(a->imageCache(), b->imageCache());
        QVERIFY(a->imageCache() != tablet->imageCache());
        QVERIFY(a->imageCache() != ImageCache::shared());
        QVERIFY(tablet->imageCache() != ImageCache::shared());
        auto *image = ChromeFixture::find<CachedImage>(a, QStringLiteral("imageDisplay"));
        QCOMPARE(image->cache(), a->imageCache());

        const QString url = picture(QSize(64, 48));
        a->setRecord(record(url));
        QTRY_COMPARE(image->status(), CachedImage::Ready);
        QVERIFY(a->imageCache()->contains(QUrl(url)));
        QVERIFY(!tablet->imageCache()->contains(QUrl(url)));
    }
};

QTEST_MAIN(tst_PostSliderRenderers)
#include "tst_PostSliderRenderers.moc"
