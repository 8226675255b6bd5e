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
        m_server->route("/notapicture.png", FixtureServer::Answer::text("<html></html>", "image/png"));
        m_server->route("/dropped.png", FixtureServer::Answer::dropped(png(800, 600).left(40), 9000));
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

    void localFilesLoadAtOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("local.png");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png(40, 30));
        file.close();
        PlatformFixture f;
        CachedImage *image = picture(f, QUrl::fromLocalFile(path));
        QCOMPARE(image->status(), CachedImage::Ready);
        QCOMPARE(image->sourceWidth(), 40);
        QCOMPARE(image->sourceHeight(), 30);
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
        cache.load(urls[0]);
        cache.load(urls[1]);
        cache.load(urls[2]);
        QVERIFY(!cache.image(urls[0]).isNull()); // touches the first
        cache.load(urls[3]);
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
