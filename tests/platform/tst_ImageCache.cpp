#include "FixtureServer.h"
#include "PlatformFixture.h"

#include "platform/CachedImage.h"
#include "platform/ImageCache.h"

#include "core/AppContext.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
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

// A picture that compresses badly, so its file is large for its size.
QByteArray noisyPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = random.generate() | 0xff000000;
    }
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
    QTemporaryDir m_files;
    // A picture on disk that a redirect points at.
    QString m_pictureFile;

    QUrl at(const QString &path) const { return m_server->url().resolved(QUrl(path)); }

    CachedImage *picture(PlatformFixture &f, const QUrl &source, ImageCache *cache = nullptr)
    {
        auto *image = f.make<CachedImage>("import Wendrel\nCachedImage { width: 100; height: 75 }");
        if (cache)
            image->setCache(cache);
        image->setSource(source);
        return image;
    }

    static bool settled(CachedImage *image, int timeoutMs = 5000)
    {
        if (image->status() != CachedImage::Loading)
            return true;
        QSignalSpy status(image, &CachedImage::statusChanged);
        return FixtureServer::waitFor(status, 1, timeoutMs);
    }

    // Nothing of a failed load was kept: once the address answers a
    // picture, a new load asks for it again and shows it.
    bool loadsAgain(PlatformFixture &f, const QString &path)
    {
        m_server->route(path, FixtureServer::Answer::text(png(800, 600), "image/png"));
        const qsizetype before = m_server->requests(path).size();
        CachedImage *again = picture(f, at(path));
        return settled(again) && again->status() == CachedImage::Ready
               && m_server->requests(path).size() > before;
    }

private slots:
    void initTestCase()
    {
        m_pictureFile = m_files.filePath("local.png");
        QFile file(m_pictureFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png(8, 8));
    }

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
        QVERIFY(loadsAgain(f, path));
    }

    void hostilePeersShowThePlaceholder_data()
    {
        using Answer = FixtureServer::Answer;
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("deadline");
        QTest::addColumn<QString>("warning");

        const QByteArray status("HTTP/1.1 200 OK\r\n");
        const QString large = QStringLiteral("answer larger than 65536 bytes");
        QTest::newRow("endless body") << Answer::endless(
            status + "Content-Type: image/png\r\n\r\n" + png(8, 8), QByteArray(64 * 1024, 'x'))
                                      << "60000" << large;
        QTest::newRow("picture past the limit")
            << Answer::text(noisyPng(200, 200), "image/png") << "60000" << large;
        QTest::newRow("endless header line")
            << Answer::endless(status + "X-Long: ", QByteArray(64 * 1024, 'x')) << "60000"
            << QStringLiteral("grew by more than 4194304 bytes while its headers came");
        QTest::newRow("body at a trickle")
            << Answer::endless(status + "Content-Type: image/png\r\n\r\n", "x", 20) << "400"
            << QStringLiteral("not done within 400 ms");
        // Qt's HTTP layer refuses these before any redirect reaches us.
        QTest::newRow("redirect to a file")
            << Answer::redirect(QUrl::fromLocalFile(m_pictureFile).toString()) << "60000"
            << QString();
        QTest::newRow("redirect to data") << Answer::redirect(
            QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png(8, 8).toBase64()))
                                          << "60000" << QString();
    }

    // Whatever the peer sends, the picture ends as the placeholder, by the
    // bound it passes, and keeps nothing.
    void hostilePeersShowThePlaceholder()
    {
        QFETCH(FixtureServer::Answer, answer);
        QFETCH(QString, deadline);
        QFETCH(QString, warning);
        AppContext *app = AppContext::instance();
        app->overrideSetting(QStringLiteral("maxPictureBytes"), QStringLiteral("65536"));
        app->overrideSetting(QStringLiteral("maxHeaderGrowth"), QString::number(4 << 20));
        app->overrideSetting(QStringLiteral("requestDeadline"), deadline);
        const auto restore = qScopeGuard([app] {
            for (const char *name : {"maxPictureBytes", "maxHeaderGrowth", "requestDeadline"})
                app->overrideSetting(QLatin1String(name), QString());
        });
        m_server->route("/hostile.png", answer);
        PlatformFixture f;
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        CachedImage *image = picture(f, at("/hostile.png"));
        QVERIFY(settled(image, 20000));
        QCOMPARE(image->status(), CachedImage::Error);
        QVERIFY(image->image().isNull());
        QVERIFY(!ImageCache::shared()->contains(at("/hostile.png")));
        QVERIFY(loadsAgain(f, "/hostile.png"));
    }

    void redirectRule_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("followed");
        QTest::newRow("another host") << "http://a.example/p.jpg"
                                      << "http://b.example/p.jpg" << true;
        QTest::newRow("to https") << "http://a.example/p.jpg"
                                  << "https://a.example/p.jpg" << true;
        QTest::newRow("https to http") << "https://a.example/p.jpg"
                                       << "http://a.example/p.jpg" << false;
        QTest::newRow("to a file") << "http://a.example/p.jpg"
                                   << "file:///etc/passwd" << false;
        QTest::newRow("to ftp") << "http://a.example/p.jpg"
                                << "ftp://a.example/p.jpg" << false;
        QTest::newRow("no host") << "http://a.example/p.jpg"
                                 << "http:///p.jpg" << false;
    }

    void redirectRule()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, followed);
        QCOMPARE(ImageCache::redirectAllowed(QUrl(from), QUrl(to)), followed);
    }

    void redirectsToTheWebAreFollowed()
    {
        m_server->route("/moved.png", FixtureServer::Answer::redirect(at("/photo.png").toString()));
        PlatformFixture f;
        CachedImage *image = picture(f, at("/moved.png"));
        QVERIFY(settled(image));
        QCOMPARE(image->status(), CachedImage::Ready);
        QCOMPARE(image->sourceWidth(), 800);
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

    // Scrolling through screens of pictures keeps the pictures shown and a
    // few screens' worth of the others; one scrolled back to decodes again
    // from its kept bytes, with no new download.
    void picturesScrolledAwayGo()
    {
        constexpr int perScreen = 3;
        constexpr int screens = 5;
        for (int i = 0; i < perScreen * screens; ++i)
            m_server->route(QStringLiteral("/p%1.png").arg(i),
                            FixtureServer::Answer::text(png(800, 600), "image/png"));
        PlatformFixture f;
        QList<CachedImage *> shown;
        const auto show = [&](int screen) {
            for (CachedImage *image : std::as_const(shown))
                std::erase_if(f.made, [image](const auto &made) { return made.get() == image; });
            shown.clear();
            for (int i = 0; i < perScreen; ++i) {
                auto *image =
                    f.make<CachedImage>("import Wendrel\nCachedImage { width: 800; height: 600 }");
                image->setSource(at(QStringLiteral("/p%1.png").arg(screen * perScreen + i)));
                shown << image;
            }
            for (CachedImage *image : std::as_const(shown)) {
                if (!settled(image) || image->status() != CachedImage::Ready)
                    return false;
            }
            return true;
        };
        for (int screen = 0; screen < screens; ++screen)
            QVERIFY(show(screen));
        const qint64 screenBytes = perScreen * 800 * 600 * 4;
        // The screen shown and two more.
        QVERIFY2(ImageCache::shared()->bytes() <= 3 * screenBytes,
                 qPrintable(QStringLiteral("%1 bytes kept").arg(ImageCache::shared()->bytes())));

        QVERIFY(show(0));
        QCOMPARE(m_server->requests("/p0.png").size(), 1);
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
