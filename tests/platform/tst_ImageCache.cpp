#include "FixtureServer.h"
#include "PlatformFixture.h"

#include "platform/CachedImage.h"
#include "platform/ImageCache.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class tst_ImageCache : public QObject
{
    Q_OBJECT

    FixtureServer *m_server = nullptr;

    QUrl at(const QString &path) const { return m_server->url().resolved(QUrl(path)); }

    CachedImage *picture(PlatformFixture &f, const QUrl &source, ImageCache *cache = nullptr)
    {
        auto *image = f.make<CachedImage>("import Wendrel\nCachedImage { width: 100; height: 75 }");
        if (cache)
            image->setCache(cache);
        image->setSource(source);
        return image;
    }

    static bool settled(CachedImage *image)
    {
        if (image->status() != CachedImage::Loading)
            return true;
        QSignalSpy status(image, &CachedImage::statusChanged);
        return FixtureServer::waitFor(status);
    }

private slots:
    void init()
    {
        m_server = new FixtureServer(this);
        QVERIFY(m_server->isListening());
        m_server->route("/photo.png", FixtureServer::Answer::text(png(800, 600), "image/png"));
        m_server->route("/missing.png", FixtureServer::Answer::text("gone", "text/plain", 404));
        m_server->route("/notapicture.png",
                        FixtureServer::Answer::text("<html></html>", "image/png"));
        m_server->route("/dropped.png",
                        FixtureServer::Answer::dropped(png(800, 600).left(40), 9000));
    }

    void cleanup()
    {
        ImageCache::shared()->clear();
        ImageCache::avatars()->clear();
        delete m_server;
        m_server = nullptr;
    }

    void reportsTheNaturalSize()
    {
        PlatformFixture f;
        CachedImage *image = picture(f, at("/photo.png"));
        QSignalSpy size(image, &CachedImage::sourceSizeChanged);
        QSignalSpy ready(image, &CachedImage::ready);
        QVERIFY(settled(image));
        QCOMPARE(image->status(), CachedImage::Ready);
        QCOMPARE(image->sourceWidth(), 800);
        QCOMPARE(image->sourceHeight(), 600);
        QCOMPARE(size.count(), 1);
        QCOMPARE(ready.count(), 1);
        QCOMPARE(image->implicitWidth(), 800.0);
    }

    void aSecondRequestIsServedFromTheCache()
    {
        PlatformFixture f;
        CachedImage *first = picture(f, at("/photo.png"));
        QVERIFY(settled(first));
        QCOMPARE(m_server->requests("/photo.png").size(), 1);
        QVERIFY(ImageCache::shared()->contains(at("/photo.png")));

        CachedImage *second = picture(f, at("/photo.png"));
        QCOMPARE(second->status(), CachedImage::Ready); // answered at once
        QCOMPARE(second->sourceWidth(), 800);
        QCOMPARE(m_server->requests("/photo.png").size(), 1);
    }

    void twoAtOnceShareOneRequest()
    {
        PlatformFixture f;
        CachedImage *first = picture(f, at("/photo.png"));
        CachedImage *second = picture(f, at("/photo.png"));
        QVERIFY(settled(first));
        QVERIFY(settled(second));
        QCOMPARE(second->sourceHeight(), 600);
        QCOMPARE(m_server->requests("/photo.png").size(), 1);
    }

    void separateCachesLoadSeparately()
    {
        PlatformFixture f;
        QVERIFY(ImageCache::shared() != ImageCache::avatars());
        QVERIFY(settled(picture(f, at("/photo.png"))));
        CachedImage *avatar = picture(f, at("/photo.png"), ImageCache::avatars());
        QVERIFY(settled(avatar));
        QCOMPARE(avatar->sourceWidth(), 800);
        QCOMPARE(m_server->requests("/photo.png").size(), 2);
    }

    void failuresLeaveTheSizeAlone_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("status 404") << "/missing.png";
        QTest::newRow("not a picture") << "/notapicture.png";
        QTest::newRow("dropped connection") << "/dropped.png";
    }
    void failuresLeaveTheSizeAlone()
    {
        QFETCH(QString, path);
        PlatformFixture f;
        CachedImage *image = picture(f, at(path));
        QSignalSpy size(image, &CachedImage::sourceSizeChanged);
        QVERIFY(settled(image));
        QCOMPARE(image->status(), CachedImage::Error);
        QCOMPARE(image->sourceWidth(), 0);
        QCOMPARE(image->sourceHeight(), 0);
        QCOMPARE(size.count(), 0);
        QVERIFY(!ImageCache::shared()->contains(at(path)));
    }

    void aFailedNewSourceKeepsTheOldSize()
    {
        PlatformFixture f;
        CachedImage *image = picture(f, at("/photo.png"));
        QVERIFY(settled(image));
        image->setSource(at("/missing.png"));
        QVERIFY(settled(image));
        QCOMPARE(image->status(), CachedImage::Error);
        QCOMPARE(image->sourceWidth(), 800);
        QVERIFY(image->image().isNull()); // the old picture is not shown for the new address
    }

    // A file is decoded on a worker thread, so it is not ready when its
    // address is set; a packaged picture is.
    void localFilesLoadAside()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("local.png");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png(40, 30));
        file.close();
        PlatformFixture f;
        CachedImage *image = picture(f, QUrl::fromLocalFile(path));
        QCOMPARE(image->status(), CachedImage::Loading);
        QVERIFY(settled(image));
        QCOMPARE(image->status(), CachedImage::Ready);
        QCOMPARE(image->sourceWidth(), 40);
        QCOMPARE(image->sourceHeight(), 30);
        CachedImage *packaged = picture(f, QUrl("qrc:/assets/bitmaps/160/logo.png"));
        QCOMPARE(packaged->status(), CachedImage::Ready);
    }

    void decodedAtTheShownSize_data()
    {
        QTest::addColumn<int>("fillMode");
        QTest::addColumn<QSize>("decoded");
        // 800 x 600 shown in 100 x 75 at the window's ratio of 1.
        QTest::newRow("crop") << int(CachedImage::PreserveAspectCrop) << QSize(100, 75);
        QTest::newRow("fit") << int(CachedImage::PreserveAspectFit) << QSize(100, 75);
        QTest::newRow("stretch") << int(CachedImage::Stretch) << QSize(100, 75);
    }

    // The picture is decoded for its box, never above its natural size, and
    // reports its natural size; a larger box asks for a sharper copy while
    // the shown one stays.
    void decodedAtTheShownSize()
    {
        QFETCH(int, fillMode);
        QFETCH(QSize, decoded);
        PlatformFixture f;
        auto *image = f.make<CachedImage>("import Wendrel\nCachedImage { width: 100; height: 75 }");
        image->setFillMode(CachedImage::FillMode(fillMode));
        image->setSource(at("/photo.png"));
        QVERIFY(settled(image));
        QCOMPARE(image->status(), CachedImage::Ready);
        QCOMPARE(image->image().size(), decoded);
        QCOMPARE(image->sourceWidth(), 800);
        QCOMPARE(image->sourceHeight(), 600);
        QSignalSpy ready(image, &CachedImage::ready);
        image->setSize(QSizeF(200, 300));
        QCOMPARE(image->status(), CachedImage::Ready);
        QVERIFY(!image->image().isNull());
        const QSize sharper =
            fillMode == CachedImage::PreserveAspectFit ? QSize(200, 150) : QSize(400, 300);
        QTRY_COMPARE(image->image().size(), sharper);
        QCOMPARE(ready.count(), 0);
        QCOMPARE(m_server->requests("/photo.png").size(), 1);
        image->setSize(QSizeF(1600, 1200));
        QTRY_COMPARE(image->image().size(), QSize(800, 600));
    }

    // A grid cell and a page showing one picture share its download and
    // keep a decode each; the page shows the cell's decode at once until its
    // own is ready, and a smaller cell takes the larger decode as it is.
    void oneDownloadForTwoSizes()
    {
        PlatformFixture f;
        CachedImage *small = picture(f, at("/photo.png"));
        QVERIFY(settled(small));
        auto *large =
            f.make<CachedImage>("import Wendrel\nCachedImage { width: 400; height: 300 }");
        large->setSource(at("/photo.png"));
        QCOMPARE(large->status(), CachedImage::Ready);
        QCOMPARE(large->sourceWidth(), 800);
        QTRY_COMPARE(large->image().size(), QSize(400, 300));
        QCOMPARE(small->image().size(), QSize(100, 75));
        auto *smaller =
            f.make<CachedImage>("import Wendrel\nCachedImage { width: 50; height: 30 }");
        smaller->setSource(at("/photo.png"));
        QCOMPARE(smaller->status(), CachedImage::Ready);
        QCOMPARE(smaller->image().size(), QSize(100, 75));
        QCOMPARE(m_server->requests("/photo.png").size(), 1);
        QCOMPARE(ImageCache::shared()->count(), 2);
    }

    void theLeastRecentlyUsedGoFirst()
    {
        QTemporaryDir dir;
        ImageCache cache(nullptr, 3 * 100 * 100 * 4);
        QList<QUrl> urls;
        for (int i = 0; i < 4; ++i) {
            const QString path = dir.filePath(QStringLiteral("%1.png").arg(i));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(png(100, 100));
            file.close();
            urls << QUrl::fromLocalFile(path);
        }
        QSignalSpy loaded(&cache, &ImageCache::loaded);
        auto load = [&](const QUrl &url) {
            const qsizetype before = loaded.count();
            cache.load(url);
            return loaded.count() > before || loaded.wait(5000);
        };
        QVERIFY(load(urls[0]));
        QVERIFY(load(urls[1]));
        QVERIFY(load(urls[2]));
        QVERIFY(!cache.image(urls[0]).isNull()); // touches the first
        QVERIFY(load(urls[3]));
        QCOMPARE(cache.count(), 3);
        QVERIFY(cache.contains(urls[0]));
        QVERIFY(!cache.contains(urls[1]));
        QVERIFY(cache.bytes() <= cache.maxBytes());
    }

    void drawsThePicture()
    {
        PlatformFixture f;
        CachedImage *image = picture(f, at("/photo.png"));
        QVERIFY(settled(image));
        const QImage grabbed = f.view.grabWindow();
        QCOMPARE(grabbed.pixelColor(50, 37), QColor(Qt::darkCyan));
    }
};

QTEST_MAIN(tst_ImageCache)
#include "tst_ImageCache.moc"
