#include "../navigators/QuickShell.h"
#include "FixtureServer.h"
#include "SocialFeeds.h"
#include "StoreSync.h"
#include "TestClock.h"
#include "TestDevice.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "core/AppContext.h"
#include "core/RowCollection.h"
#include "database/Database.h"
#include "database/FlickrDAO.h"
#include "models/Node.h"
#include "navigators/MenuNavigator.h"
#include "navigators/PageNavigator.h"
#include "platform/CachedImage.h"
#include "renderers/TweetItemRendererBase.h"
#include "utils/AppUtil.h"
#include "views/StoreListPage.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// The row to choose that stands for opening the photo pager on the first photo.
constexpr int kPager = -2;

// A picture for every address the fixture answers point at: avatars and
// thumbnails, each coloured by its path.
FixtureServer::Answer picture(const FixtureServer::Request &request)
{
    QImage image(96, 96, QImage::Format_RGB32);
    const uint hue = qHash(request.path) % 360;
    image.fill(QColor::fromHsv(int(hue), 110, 200));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Sans"), 40, QFont::Bold));
    painter.drawText(image.rect(), Qt::AlignCenter,
                     request.path.section(QLatin1Char('/'), -1).left(1).toUpper());
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return FixtureServer::Answer::text(png, "image/png");
}

// Every picture in the item tree below item (list rows are no QObject
// children of their list).
QList<CachedImage *> pictures(QQuickItem *item)
{
    QList<CachedImage *> found;
    for (QQuickItem *child : item->childItems()) {
        if (auto *picture = qobject_cast<CachedImage *>(child))
            found << picture;
        found << pictures(child);
    }
    return found;
}

} // namespace

// The social lists as a user sees them, at each density on a phone and once
// on a tablet, after a real sync with pictures served locally. Each window
// is checked for rows drawn and, when WENDREL_GRAB_DIR names a folder, saved
// there as PNG to be looked at.
class tst_SocialLook : public QObject
{
    Q_OBJECT

    struct World
    {
        std::unique_ptr<TestStorage> storage = std::make_unique<TestStorage>();
        std::unique_ptr<TestClock> clock = std::make_unique<TestClock>(
            QDateTime(QDate(2013, 7, 2), QTime(12, 0), QTimeZone::utc()));
        std::unique_ptr<FixtureServer> api = std::make_unique<FixtureServer>();
        std::unique_ptr<FixtureServer> feeds = std::make_unique<FixtureServer>();
        std::unique_ptr<QuickShell> shell;
        PageNavigator *pages = nullptr;

        ~World()
        {
            Wendrel::instance()->setShell(nullptr, nullptr, nullptr, nullptr);
            shell.reset();
        }
    };

    // Routes the answers with their picture hosts pointed at the servers.
    static bool serve(World &w)
    {
        if (!SocialFeeds::install(*w.api, *w.feeds))
            return false;
        const QByteArray pictures = "http://127.0.0.1:" + QByteArray::number(w.api->port());
        auto rewrite = [&](const QString &name) {
            QByteArray body = SocialFeeds::fixture(name);
            body.replace("http://a0.twimg.example.com", pictures);
            body.replace("https://i.ytimg.example.com", pictures);
            body.replace("http://farm6.staticflickr.example.com", pictures);
            body.replace("http://farm4.staticflickr.example.com", pictures);
            return FixtureServer::Answer::json(body);
        };
        w.api->route(SocialFeeds::TIMELINE_PATH,
                     rewrite(QStringLiteral("twitter/user_timeline.json")));
        w.feeds->route(SocialFeeds::PLAYLISTS_PATH,
                       rewrite(QStringLiteral("youtube/playlists.json")));
        w.feeds->route(SocialFeeds::UPLOADS_PATH, rewrite(QStringLiteral("youtube/uploads.json")));
        w.api->route(SocialFeeds::FLICKR_PATH,
                     rewrite(QStringLiteral("flickr/public_photos.json")));
        w.api->setFallback(picture);
        return true;
    }

private slots:
    void look_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<int>("selectedRow");

        const QList<std::pair<int, QSize>> devices{
            {160, QSize(320, 480)}, {240, QSize(480, 800)}, {320, QSize(720, 1280)}};
        for (const auto &[dpi, size] : devices) {
            const QByteArray at = QByteArray::number(dpi) + "dpi phone";
            QTest::newRow("tweets, " + at) << dpi << size << "TweetListPage" << -1;
            QTest::newRow("tweets, one chosen, " + at) << dpi << size << "TweetListPage" << 1;
            QTest::newRow("playlists, " + at) << dpi << size << "YouTubePlaylistListPage" << -1;
            QTest::newRow("videos, " + at) << dpi << size << "YouTubeVideoListPage" << -1;
            QTest::newRow("photo grid, " + at) << dpi << size << "FlickrListPage" << -1;
            QTest::newRow("photo pager, " + at) << dpi << size << "FlickrListPage" << kPager;
        }
        const QSize tablet(768, 1024);
        QTest::newRow("tweets, one chosen, tablet") << 160 << tablet << "TweetListPage" << 1;
        QTest::newRow("playlists, tablet") << 160 << tablet << "YouTubePlaylistListPage" << -1;
        QTest::newRow("videos, tablet") << 160 << tablet << "YouTubeVideoListPage" << -1;
        QTest::newRow("photo grid, tablet") << 160 << tablet << "FlickrListPage" << -1;
        QTest::newRow("photo pager, tablet") << 160 << tablet << "FlickrListPage" << kPager;
    }
    void look()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        QFETCH(QString, pageName);
        QFETCH(int, selectedRow);

        TestDevice device(dpi, size);
        World w;
        AppContext::instance()->db()->init("local.db", "assets/database/base.db",
                                           AppUtil::version());
        QVERIFY(serve(w));
        w.shell = std::make_unique<QuickShell>(
            "MenuNavigator { objectName: \"menu\"; anchors.fill: parent }\n"
            "PageNavigator { objectName: \"pages\"; anchors.fill: parent; transitionsEnabled: "
            "false }",
            size);
        w.pages = w.shell->find<PageNavigator>(QStringLiteral("pages"));
        QVERIFY(w.pages);
        Wendrel::instance()->setShell(w.shell->find<MenuNavigator>(QStringLiteral("menu")), nullptr,
                                      w.pages, nullptr);
        Wendrel::instance()->setMenuEnabled(false);

        QVariantMap init{{"pageName", pageName},
                         {"pageTitle", "Valdren Vosk"},
                         {"title", "Social"},
                         {"pageSubtitle", "Social"},
                         {"screenName", "valdrenvosk"},
                         {"userName", "valdrenvosk"},
                         {"uploads", pageName == "YouTubeVideoListPage"}};
        const bool pager = selectedRow == kPager;
        // The photo screens never sync: their photos are stored first.
        const bool stored = pageName == QLatin1String("FlickrListPage");
        if (stored) {
            FlickrDAO store;
            store.setApiKey(QStringLiteral("k3y"));
            store.setUserId(QStringLiteral("48213377@N05"));
            QSignalSpy events(&store, &BaseDAO::daoEvent);
            store.sync();
            QVERIFY(QTest::qWaitFor([&events] {
                return std::any_of(events.begin(), events.end(), [](const QList<QVariant> &args) {
                    return args.first().value<DAOEvent>().type()
                           == DAOEvent::FLICKR_PHOTOS_SYNC_COMPLETE;
                });
            }));
            if (pager)
                init.insert("id", store.find().at(0).toMap().value("id"));
        }
        w.pages->nav(new Node(init, w.shell->root()));
        for (QTimer *timer : w.pages->pendingTimers(PageNavigator::ACTIVATE_TIMER))
            QMetaObject::invokeMethod(timer, "timeout");
        auto *page = qobject_cast<StoreListPage *>(w.pages->viewAt(0));
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        if (!stored)
            QVERIFY(syncNow(page));
        QVERIFY(page->listCollection()->count() > 1);
        // The pager's one-page preview goes when its timer fires.
        for (QTimer *timer : page->findChildren<QTimer *>()) {
            if (timer->isActive() && timer->isSingleShot() && timer->interval() < 1000)
                QMetaObject::invokeMethod(timer, "timeout");
        }

        QQuickWindow *window = qobject_cast<QQuickItem *>(w.shell->root())->window();
        if (selectedRow >= 0) {
            QCoreApplication::processEvents();
            QQuickItem *row = nullptr;
            QMetaObject::invokeMethod(page->list(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                      Q_ARG(int, selectedRow));
            QVERIFY(row);
            QTest::mouseClick(window, Qt::LeftButton, {}, row->mapToScene(QPointF(8, 8)).toPoint());
            QCOMPARE(page->list()->property("currentIndex").toInt(), selectedRow);
        }
        // Every picture the first screenful asks for arrives before the grab.
        QCoreApplication::processEvents();
        QVERIFY(QTest::qWaitFor([&w] {
            const QList<CachedImage *> shown = pictures(w.pages);
            return std::none_of(shown.begin(), shown.end(),
                                [](CachedImage *p) { return p->status() == CachedImage::Loading; });
        }));
        const QImage shot = window->grabWindow();
        QCOMPARE(shot.size(), size);

        const QString folder = qEnvironmentVariable("WENDREL_GRAB_DIR");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            QString name = QString::fromLatin1(QTest::currentDataTag());
            name.replace(QLatin1String(", "), QLatin1String("-"))
                .replace(QLatin1Char(' '), QLatin1Char('-'));
            QVERIFY(shot.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
        }
        // Rows drawn: the first row is not one colour across.
        QQuickItem *first = nullptr;
        QMetaObject::invokeMethod(page->list(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first),
                                  Q_ARG(int, 0));
        QVERIFY(first);
        const QPoint centre =
            first->mapToScene(QPointF(first->width() / 2, first->height() / 2)).toPoint();
        bool varied = false;
        for (int x = 0; x < size.width() && !varied; x += 2)
            varied = shot.pixel(x, centre.y()) != shot.pixel(0, centre.y());
        QVERIFY(varied);
    }
};

QTEST_MAIN(tst_SocialLook)
#include "tst_SocialLook.moc"
