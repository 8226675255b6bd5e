#include "PostScreenHarness.h"
#include "ScreenShell.h"

#include "OpenedUrls.h"
#include "QuickFixture.h"
#include "SocialFeeds.h"
#include "StoreSync.h"
#include "TestDevice.h"

#include "components/PageBackdrop.h"
#include "core/AppContext.h"
#include "core/RowCollection.h"
#include "database/FlickrDAO.h"
#include "database/TweetDAO.h"
#include "database/YouTubePlaylistDAO.h"
#include "database/YouTubeVideoDAO.h"
#include "renderers/TweetItemRendererBase.h"
#include "views/FlickrListPage.h"
#include "views/ImageListPage.h"
#include "views/TweetListPage.h"
#include "views/WebPage.h"
#include "views/YouTubePlaylistListPage.h"
#include "views/YouTubeVideoListPage.h"

#include <QNetworkReply>
#include <QRegularExpression>

namespace {

QStringList g_messages;

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages << message;
}

} // namespace

// The four social list screens on the real database, synced from the
// fixture servers through the real clients, in the real page stack.
class tst_SocialListPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<PostScreenHarness> m_world;
    std::unique_ptr<FixtureServer> m_api;
    std::unique_ptr<FixtureServer> m_feeds;

    template<typename T>
    T *open(QVariantMap init)
    {
        return m_world->open<T>(m_world->node(init));
    }

    QQuickWindow *window() const
    {
        return qobject_cast<QQuickItem *>(m_world->shell->root())->window();
    }

    static QQuickItem *rowItem(ListPage *page, int index)
    {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(page->list(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, index));
        return item;
    }

    // A tap at the middle of a row, through the window.
    void tapRow(ListPage *page, int index)
    {
        QCoreApplication::processEvents();
        QQuickItem *item = rowItem(page, index);
        QVERIFY2(item, "no such row");
        QTest::mouseClick(window(), Qt::LeftButton, {}, QuickFixture::centreOf(item));
    }

    static QVariantMap tweetNode()
    {
        return {
            {"pageName", "TweetListPage"}, {"pageTitle", "Twitter"}, {"screenName", "valdrenvosk"}};
    }
    static QVariantMap playlistNode()
    {
        return {{"pageName", "YouTubePlaylistListPage"},
                {"pageTitle", "Playlists"},
                {"title", "Playlists"},
                {"userName", "valdrenvosk"},
                {"resource", "youtube-valdrenvosk-playlists"}};
    }
    static QVariantMap uploadsNode()
    {
        return {{"pageName", "YouTubeVideoListPage"},
                {"pageTitle", "Videos"},
                {"pageSubtitle", "Valdren Vosk"},
                {"userName", "valdrenvosk"},
                {"uploads", true},
                {"resource", "youtube-uploads-valdrenvosk"}};
    }
    static QVariantMap flickrNode()
    {
        return {{"pageName", "FlickrListPage"}, {"title", "Photos"},
                {"pageTitle", "Photos"},        {"apiKey", "k3y-s3cret"},
                {"userId", "48213377@N05"},     {"resource", "flickr-vosk"}};
    }

private slots:
    void init()
    {
        m_world = std::make_unique<PostScreenHarness>();
        m_api = std::make_unique<FixtureServer>();
        m_feeds = std::make_unique<FixtureServer>();
        QVERIFY(m_world->ready());
        QVERIFY(SocialFeeds::install(*m_api, *m_feeds));
        AppContext::instance()->overrideSetting(QStringLiteral("videoWebHost"),
                                                QStringLiteral("video.test"));
        AppContext::instance()->overrideSetting(QStringLiteral("videoMobileHost"),
                                                QStringLiteral("m.video.test"));
    }
    void cleanup()
    {
        m_world.reset();
        m_feeds.reset();
        m_api.reset();
    }

    // Each screen syncs 3333 ms after an activation when its store was never
    // synced or is older than its threshold; the photo pager never does.
    void threshold_data()
    {
        QTest::addColumn<QVariantMap>("node");
        QTest::addColumn<double>("age");
        QTest::addColumn<bool>("timer");

        QVariantMap pager = flickrNode();
        pager.insert("id", "9021345871");
        QTest::newRow("tweets, never synced") << tweetNode() << qQNaN() << true;
        QTest::newRow("tweets, 3.9 minutes") << tweetNode() << 3.9 << false;
        QTest::newRow("tweets, 4.1 minutes") << tweetNode() << 4.1 << true;
        QTest::newRow("playlists, 9 minutes") << playlistNode() << 9.0 << false;
        QTest::newRow("playlists, 11 minutes") << playlistNode() << 11.0 << true;
        QTest::newRow("videos, never synced") << uploadsNode() << qQNaN() << true;
        QTest::newRow("videos, 9 minutes") << uploadsNode() << 9.0 << false;
        QTest::newRow("videos, 9.9 minutes") << uploadsNode() << 9.9 << false;
        QTest::newRow("videos, 10.1 minutes") << uploadsNode() << 10.1 << true;
        QTest::newRow("photo grid, 11 minutes") << flickrNode() << 11.0 << true;
        QTest::newRow("photo grid, 10.1 minutes") << flickrNode() << 10.1 << true;
        QTest::newRow("photo grid, 9.9 minutes") << flickrNode() << 9.9 << false;
        QTest::newRow("photo grid, 9 minutes") << flickrNode() << 9.0 << false;
        QTest::newRow("photo pager, never synced") << pager << qQNaN() << false;
    }
    void threshold()
    {
        QFETCH(QVariantMap, node);
        QFETCH(double, age);
        QFETCH(bool, timer);
        const QString resource = node.value("resource", QStringLiteral("tweets")).toString();
        if (!qIsNaN(age))
            m_world->recordSync(resource, age);
        auto *page = open<StoreListPage>(node);
        QVERIFY(page);
        QCOMPARE(page->dao()->resource(), resource);
        QCOMPARE(page->syncTimer() != nullptr, timer);
        if (timer)
            QCOMPARE(page->syncTimer()->interval(), 3333);
    }

    // The tweet, playlist and video lists have no pager form: a node that
    // carries an id still shows the list, syncs when due, and its rows
    // answer taps.
    void listsWithAnIdStayLists_data()
    {
        QTest::addColumn<QVariantMap>("node");
        QTest::addColumn<int>("screensAfterTap");
        QTest::addColumn<int>("urlsOpened");

        QVariantMap tweets = tweetNode();
        tweets.insert("id", "7711");
        QVariantMap playlists = playlistNode();
        playlists.insert("id", "valdrenvosk");
        QVariantMap videos = uploadsNode();
        videos.insert("id", "PLv0sk");
        QTest::newRow("tweets") << tweets << 1 << 0;
        QTest::newRow("playlists") << playlists << 2 << 0;
        QTest::newRow("videos") << videos << 1 << 1;
    }
    void listsWithAnIdStayLists()
    {
        QFETCH(QVariantMap, node);
        OpenedUrls opened;
        TestDevice device;
        device.setOs(QStringLiteral("android 4.2"));
        auto *page = open<StoreListPage>(node);
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        QCOMPARE(page->skinClass().toString(), QStringLiteral("ListPageSkin"));
        QVERIFY(!page->isDetail());
        QCOMPARE(m_world->actionButton()->type(), QStringLiteral("share"));
        QVERIFY(page->syncTimer());
        QCOMPARE(page->syncTimer()->interval(), 3333);
        QVERIFY(syncNow(page));
        QVERIFY(!m_world->actionButton()->busy());
        QVERIFY(page->listCollection()->count() > 1);
        tapRow(page, page->listCollection()->count() - 1);
        QTEST(int(m_world->pages->length()), "screensAfterTap");
        QTEST(int(opened.urls.size()), "urlsOpened");
    }

    // The tweet list syncs through the real client, draws its rows with the
    // tweet row, and a tap chooses a tweet without opening anything.
    void tweets()
    {
        auto *page = open<TweetListPage>(tweetNode());
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        QCOMPARE(page->dao()->screenName(), QStringLiteral("valdrenvosk"));
        QVERIFY(m_world->pages->backdrop()->empty());
        QVERIFY(syncNow(page));
        QVERIFY(!m_world->actionButton()->busy());
        const FixtureServer::Request sent = m_api->lastRequest();
        QCOMPARE(sent.path, SocialFeeds::TIMELINE_PATH);
        QCOMPARE(sent.value("screen_name"), QStringLiteral("valdrenvosk"));
        QCOMPARE(sent.value("count"), QStringLiteral("50"));
        QCOMPARE(page->listCollection()->count(), 7);
        QVERIFY(!m_world->pages->backdrop()->empty());

        // The skin's row is the tweet row.
        auto *first = qobject_cast<TweetItemRendererBase *>(rowItem(page, 0));
        QVERIFY(first);
        QCOMPARE(first->userName(), QStringLiteral("Valdren Vosk"));
        tapRow(page, 1);
        QCOMPARE(page->list()->property("currentIndex").toInt(), 1);
        QVERIFY(qobject_cast<TweetItemRendererBase *>(rowItem(page, 1))->selected());
        QCOMPARE(m_world->pages->length(), 1);
    }

    // An emoji in a tweet draws in colour from the system's emoji face, not
    // as an empty box in the text's own grey.
    void tweetEmojiDrawInColour()
    {
        m_world->resizeTo(QSize(480, 800));
        auto *page = open<TweetListPage>(tweetNode());
        QVERIFY(page);
        QVERIFY(syncNow(page));
        const QString thumbsUp = QStringLiteral("\U0001F44D");
        int index = -1;
        for (int i = 0; i < page->listCollection()->count() && index < 0; ++i) {
            if (page->listCollection()->get(i).toMap().value("title").toString().contains(thumbsUp))
                index = i;
        }
        QVERIFY(index >= 0);
        QMetaObject::invokeMethod(page->list(), "positionViewAtIndex", Q_ARG(int, index),
                                  Q_ARG(int, 1)); // ListView.Beginning
        QCoreApplication::processEvents();
        QQuickItem *row = rowItem(page, index);
        QVERIFY(row);
        auto *text = row->findChild<QQuickItem *>(QStringLiteral("tweetDisplay"));
        QVERIFY(text);
        const QImage shot = window()->grabWindow();
        QVERIFY(m_world->look(QStringLiteral("tweet-emoji"), QStringLiteral("social-screens")));
        const QRect box = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()))
                              .toAlignedRect()
                              .intersected(shot.rect());
        QVERIFY(!box.isEmpty());
        // The thumb's warm skin tone: no text, link or row colour is near it.
        int warm = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                if (pixel.red() > 150 && pixel.red() - pixel.blue() > 60
                    && pixel.green() > pixel.blue())
                    ++warm;
            }
        }
        QVERIFY2(warm >= 20, qPrintable(QString::number(warm)));
    }

    // The playlist list always heads its rows with "All Uploads", which opens
    // the uploads; a playlist opens its videos as a plain list.
    void playlists()
    {
        auto *page = open<YouTubePlaylistListPage>(playlistNode());
        QVERIFY(page);
        QCOMPARE(ScreenShell::titles(page->listCollection()), QStringList{"All Uploads"});
        QVERIFY(!m_world->pages->backdrop()->empty());
        QCOMPARE(page->navPageName(), QStringLiteral("YouTubeVideoListPage"));
        QVERIFY(syncNow(page));
        const int stored = int(page->dao()->find().size());
        QVERIFY(stored > 0);
        QCOMPARE(page->listCollection()->count(), stored + 1);
        const QVariantMap playlist = page->listCollection()->get(1).toMap();

        tapRow(page, 0);
        auto *uploads = m_world->top<YouTubeVideoListPage>();
        QVERIFY(uploads);
        m_world->settleActivation();
        QCOMPARE(uploads->dao()->mode(), YouTubeVideoDAO::LIST_UPLOADS_MODE);
        QCOMPARE(uploads->dao()->resource(), QStringLiteral("youtube-uploads-valdrenvosk"));
        QCOMPARE(uploads->dao()->userName(), QStringLiteral("valdrenvosk"));
        QCOMPARE(m_world->pages->pageActionBar()->title(), QStringLiteral("All Uploads"));
        QCOMPARE(m_world->pages->pageActionBar()->subtitle(), QStringLiteral("Playlists"));
        QCOMPARE(m_world->actionButton()->type(), QStringLiteral("refresh"));

        m_world->pages->back();
        m_world->settleActivation();
        QCOMPARE(m_world->top<YouTubePlaylistListPage>(), page);
        tapRow(page, 1);
        auto *videos = m_world->top<YouTubeVideoListPage>();
        QVERIFY(videos && videos != uploads);
        m_world->settleActivation();
        const QString id = playlist.value("id").toString();
        QCOMPARE(videos->dao()->mode(), YouTubeVideoDAO::LIST_BY_PLAYLIST_MODE);
        QCOMPARE(videos->dao()->playlistId(), id);
        QCOMPARE(videos->dao()->resource(), QStringLiteral("youtube-valdrenvosk-playlist_") + id);
        QVERIFY(videos->node()->id().isEmpty());
        QCOMPARE(m_world->actionButton()->type(), QStringLiteral("refresh"));
        QCOMPARE(m_world->pages->pageActionBar()->title(), playlist.value("title").toString());
        QCOMPARE(m_world->pages->pageActionBar()->subtitle(), QStringLiteral("Playlists"));
        // Its sync asks for that playlist's feed.
        QVERIFY(syncNow(videos));
        QCOMPARE(m_feeds->lastRequest().path, QStringLiteral("/feeds/playlists/") + id);
        QVERIFY(videos->listCollection()->count() > 0);
    }

    // Away from iOS a tapped video plays with the system's player and the
    // list keeps no chosen row.
    void videoPlaysWithTheSystem()
    {
        OpenedUrls opened;
        TestDevice device;
        device.setOs(QStringLiteral("android 4.2"));
        auto *page = open<YouTubeVideoListPage>(uploadsNode());
        QVERIFY(syncNow(page));
        QVERIFY(page->listCollection()->count() > 0);
        const QString id = page->listCollection()->get(0).toMap().value("id").toString();
        tapRow(page, 0);
        QCOMPARE(opened.urls,
                 (QList<QUrl>{QUrl(QStringLiteral("http://video.test/v/") + id + "&autoplay=1")}));
        QCOMPARE(page->list()->property("currentIndex").toInt(), -1);
        QCOMPARE(m_world->pages->length(), 1);
    }

    // The shipped menu's video entry opens the uploads of the configured user.
    void shippedVideoEntry()
    {
        Wendrel *app = Wendrel::instance();
        app->menuLoad();
        Node *shipped = nullptr;
        const std::function<void(Node *)> walk = [&](Node *from) {
            if (!from->children())
                return;
            for (const QVariant &child : from->children()->rows()) {
                Node *node = Node::fromVariant(child);
                if (node->pageName() == QLatin1String("YouTubeVideoListPage"))
                    shipped = node;
                walk(node);
            }
        };
        walk(app->rootMenu());
        QVERIFY(shipped);
        Node *copy = Page::nodeFromRow(QVariant::fromValue(shipped));
        copy->setParent(m_world->shell->root());
        auto *page = m_world->open<YouTubeVideoListPage>(copy);
        QVERIFY(page);
        QCOMPARE(page->dao()->mode(), YouTubeVideoDAO::LIST_UPLOADS_MODE);
        QCOMPARE(page->dao()->userName(),
                 AppContext::instance()->config().value("youTubeUserName").toString());
        QCOMPARE(page->dao()->resource(), QStringLiteral("youtube_videos"));
        QCOMPARE(m_world->pages->pageActionBar()->title(), QStringLiteral("YouTube"));
    }

    void videoDataAccess_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<bool>("debug");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("perPage");
        QTest::newRow("uploads") << QVariantMap{{"uploads", true}, {"playlistId", "P"}} << false
                                 << YouTubeVideoDAO::LIST_UPLOADS_MODE << 500 << 50;
        QTest::newRow("playlist, debug run") << QVariantMap{{"playlistId", "P"}} << true
                                             << YouTubeVideoDAO::LIST_BY_PLAYLIST_MODE << 500 << 25;
        QTest::newRow("plain, limit 7") << QVariantMap{{"dao", QVariantMap{{"limit", 7}}}} << false
                                        << BaseDAO::LIST_MODE << 7 << 50;
        QTest::newRow("limit 0") << QVariantMap{{"dao", QVariantMap{{"limit", 0}}}} << false
                                 << BaseDAO::LIST_MODE << 500 << 50;
        QTest::newRow("limit not a number") << QVariantMap{{"dao", QVariantMap{{"limit", "many"}}}}
                                            << false << BaseDAO::LIST_MODE << 500 << 50;
    }
    void videoDataAccess()
    {
        QFETCH(QVariantMap, params);
        QFETCH(bool, debug);
        QFETCH(QString, mode);
        QFETCH(int, limit);
        QFETCH(int, perPage);
        TestDevice device;
        device.setDebug(debug);
        params.insert("pageName", "YouTubeVideoListPage");
        params.insert("userName", "valdrenvosk");
        auto *page = open<YouTubeVideoListPage>(params);
        QVERIFY(page);
        QCOMPARE(page->dao()->mode(), mode);
        QCOMPARE(page->dao()->limit(), limit);
        QCOMPARE(page->dao()->syncCount(), perPage);
    }

    void playlistLimit_data()
    {
        QTest::addColumn<QVariant>("dao");
        QTest::addColumn<int>("limit");
        QTest::newRow("none") << QVariant() << 500;
        QTest::newRow("0") << QVariant(QVariantMap{{"limit", 0}}) << 500;
        QTest::newRow("12") << QVariant(QVariantMap{{"limit", 12}}) << 12;
    }
    void playlistLimit()
    {
        QFETCH(QVariant, dao);
        QFETCH(int, limit);
        QVariantMap node = playlistNode();
        if (dao.isValid())
            node.insert("dao", dao);
        auto *page = open<YouTubePlaylistListPage>(node);
        QCOMPARE(page->dao()->limit(), limit);
    }

    // Addresses built from a record carry its id as one component; an id
    // that names nothing opens nothing.
    void videoAddresses_data()
    {
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QString>("watch");
        QTest::addColumn<QString>("player");
        QTest::newRow("plain id") << QVariant("Xk3dP0_9-aQ")
                                  << "https://m.video.test/#/watch?v=Xk3dP0_9-aQ"
                                  << "http://video.test/v/Xk3dP0_9-aQ&autoplay=1";
        QTest::newRow("hostile id") << QVariant("a&b=c/../d#e f")
                                    << "https://m.video.test/#/watch?v=a%26b%3Dc%2F..%2Fd%23e%20f"
                                    << "http://video.test/v/a%26b%3Dc%2F..%2Fd%23e%20f&autoplay=1";
        QTest::newRow("number") << QVariant(42) << "https://m.video.test/#/watch?v=42"
                                << "http://video.test/v/42&autoplay=1";
        QTest::newRow("empty") << QVariant("") << ""
                               << "";
        QTest::newRow("blank") << QVariant("  ") << ""
                               << "";
        QTest::newRow("missing") << QVariant() << ""
                                 << "";
        QTest::newRow("a record") << QVariant(QVariantMap{{"v", "x"}}) << ""
                                  << "";
    }
    void videoAddresses()
    {
        QFETCH(QVariant, id);
        QFETCH(QString, watch);
        QFETCH(QString, player);
        QCOMPARE(YouTubeVideoListPage::watchPageUrl(id), watch);
        QCOMPARE(YouTubeVideoListPage::playerUrl(id), player);
    }

    // On iOS a video opens the web screen on its mobile watch page, under the
    // video list's titles, keeping its id (so the web screen offers Share).
    void videoOnIOSIsAWebScreenNode()
    {
        TestDevice device;
        device.setOs(QStringLiteral("ios 6.1"), QStringLiteral("iPhone OS 6.1"));
        auto *page = open<YouTubeVideoListPage>(uploadsNode());
        const QVariantMap video{{"id", "Qx3dTr0bWm4"}, {"title", "June session"}};
        Node *next = Page::nodeFromRow(YouTubeVideoListPage::watchRow(video));
        next->setParent(m_world->shell->root());
        page->navNodePrep(next);
        QCOMPARE(next->pageName(), QStringLiteral("WebPage"));
        QCOMPARE(next->url(), QStringLiteral("https://m.video.test/#/watch?v=Qx3dTr0bWm4"));
        QCOMPARE(next->id(), QStringLiteral("Qx3dTr0bWm4"));
        QCOMPARE(next->pageTitle(), QStringLiteral("Videos"));
        QCOMPARE(next->pageSubtitle(), QStringLiteral("Valdren Vosk"));
        QCOMPARE(next->resource(), QStringLiteral("youtube-uploads-valdrenvosk"));
        QVERIFY(!YouTubeVideoListPage::watchRow(QVariantMap{{"title", "no id"}}).isValid());
    }

    // On iOS a tapped video opens the web screen on that video's mobile
    // watch page, under the video list's titles and with Share; nothing
    // goes to the system. Back, another video opens its own page.
    void videoOnIOSOpensTheWatchPage()
    {
        OpenedUrls opened;
        TestDevice device;
        device.setOs(QStringLiteral("ios 6.1"), QStringLiteral("iPhone OS 6.1"));
        // The web screen loads the watch page: keep it on loopback.
        const QString mobileHost =
            AppContext::instance()->setting(QStringLiteral("youTubeFeedHost"));
        AppContext::instance()->overrideSetting(QStringLiteral("videoMobileHost"), mobileHost);
        auto *page = open<YouTubeVideoListPage>(uploadsNode());
        QVERIFY(syncNow(page));
        QCOMPARE(page->listCollection()->count(), 2);
        for (int index : {1, 0}) {
            const QString id = page->listCollection()->get(index).toMap().value("id").toString();
            tapRow(page, index);
            m_world->settleActivation();
            QCOMPARE(m_world->pages->length(), 2);
            auto *web = m_world->top<WebPage>();
            QVERIFY(web);
            QCOMPARE(web->url(), "https://" + mobileHost + "/#/watch?v=" + id);
            QCOMPARE(web->node()->id(), id);
            QCOMPARE(m_world->pages->pageActionBar()->title(), QStringLiteral("Videos"));
            QCOMPARE(m_world->pages->pageActionBar()->subtitle(), QStringLiteral("Valdren Vosk"));
            QCOMPARE(m_world->actionButton()->type(), QStringLiteral("share"));
            m_world->pages->back();
            m_world->settleActivation();
            QCOMPARE(m_world->top<YouTubeVideoListPage>(), page);
        }
        QVERIFY(opened.urls.isEmpty());
    }

    void videoWithoutAnIdOpensNothing()
    {
        OpenedUrls opened;
        TestDevice device;
        device.setOs(QStringLiteral("android 4.2"));
        auto *page = open<YouTubeVideoListPage>(uploadsNode());
        page->listChange(QVariantMap{{"title", "no id"}});
        QVERIFY(opened.urls.isEmpty());
        QCOMPARE(m_world->pages->length(), 1);
    }

    // The photo screen takes its key and user from its node; the key goes
    // out with the request, never into a log, and stays out of the node of a
    // tapped photo.
    void photos()
    {
        g_messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        // A tapped photo's subtitle is the grid's title, not its page title.
        QVariantMap grid = flickrNode();
        grid.insert("title", "Harbour Photos");
        auto *page = open<FlickrListPage>(grid);
        QVERIFY(page);
        QCOMPARE(page->skinClass().toString(), ImageListPage::GRID_SKIN);
        QVERIFY(!page->isDetail());
        QCOMPARE(page->dao()->apiKey(), QStringLiteral("k3y-s3cret"));
        QCOMPARE(page->dao()->userId(), QStringLiteral("48213377@N05"));
        const bool synced = syncNow(page);
        qInstallMessageHandler(previous);
        QVERIFY(synced);
        QCOMPARE(m_api->lastRequest().value("api_key"), QStringLiteral("k3y-s3cret"));
        QCOMPARE(page->dao()->find().size(), 3);
        for (const QString &message : std::as_const(g_messages))
            QVERIFY2(!message.contains(QStringLiteral("k3y-s3cret")), qPrintable(message));

        const QVariantMap photo = page->dao()->find().at(1).toMap();
        Node *next = Page::nodeFromRow(photo);
        next->setParent(m_world->shell->root());
        page->navNodePrep(next);
        QCOMPARE(next->pageName(), QStringLiteral("FlickrListPage"));
        QCOMPARE(next->pageTitle(), QStringLiteral("Loading..."));
        QCOMPARE(next->pageSubtitle(), QStringLiteral("Harbour Photos"));
        QCOMPARE(next->resource(), QStringLiteral("flickr-vosk"));
        QCOMPARE(next->id(), photo.value("id").toString());
        QVERIFY(!next->params().contains("apiKey"));
        QVERIFY(!next->params().contains("userId"));
        QVERIFY(!next->url().contains(QStringLiteral("k3y")));
        QVERIFY(!next->url_share().contains(QStringLiteral("k3y")));
    }

    // A tap on a photo of the grid opens the same screen on that photo as
    // the pager, titled by the photo's position; the pager never syncs.
    void photoGridOpensThePager()
    {
        auto *grid = open<FlickrListPage>(flickrNode());
        QVERIFY(grid);
        QVERIFY2(!grid->hasSkinError(), qPrintable(grid->skinError()));
        QVERIFY(syncNow(grid));
        QCOMPARE(grid->listCollection()->count(), 3);
        const QString id = grid->listCollection()->get(1).toMap().value("id").toString();
        tapRow(grid, 1);
        auto *pager = m_world->top<FlickrListPage>();
        QVERIFY(pager && pager != grid);
        m_world->settleActivation();
        QVERIFY2(!pager->hasSkinError(), qPrintable(pager->skinError()));
        QVERIFY(pager->isDetail());
        QCOMPARE(pager->node()->id(), id);
        QVERIFY(!pager->node()->params().contains("apiKey"));
        QCOMPARE(pager->listCollection()->count(), 3);
        QVERIFY(!pager->syncTimer());
        QCOMPARE(m_world->actionButton()->type(), QStringLiteral("share"));
        QCOMPARE(m_world->pages->pageActionBar()->title(), QStringLiteral("2 of 3"));
        QCOMPARE(m_world->pages->pageActionBar()->subtitle(), QStringLiteral("Photos"));
    }

    void photoPager()
    {
        QVariantMap node = flickrNode();
        node.remove("apiKey");
        node.remove("userId");
        node.insert("id", "9021345871");
        auto *page = open<FlickrListPage>(node);
        QVERIFY(page);
        QCOMPARE(page->skinClass().toString(), ImageListPage::PAGER_SKIN);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        QVERIFY(page->isDetail());
        QVERIFY(!page->syncTimer());
        QCOMPARE(m_world->actionButton()->type(), QStringLiteral("share"));
        // Without key and user a sync sends nothing.
        page->dao()->sync();
        QCOMPARE(m_api->requestCount(), 0);
    }

    // A failed, refused or empty sync ends the busy state and leaves the rows
    // and the sync record as they were.
    void failedSyncs_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("connection closed") << QVariant::fromValue(FixtureServer::Answer::closed());
        QTest::newRow("status 500") << QVariant::fromValue(FixtureServer::Answer::json("[]", 500));
        QTest::newRow("not JSON") << QVariant::fromValue(
            FixtureServer::Answer::text("<html>", "text/html"));
        QTest::newRow("empty timeline") << QVariant::fromValue(FixtureServer::Answer::json("[]"));
        QTest::newRow("not a list")
            << QVariant::fromValue(FixtureServer::Answer::json("{\"error\":\"x\"}"));
    }
    void failedSyncs()
    {
        QFETCH(QVariant, answer);
        m_api->route(SocialFeeds::TIMELINE_PATH, answer.value<FixtureServer::Answer>());
        auto *page = open<TweetListPage>(tweetNode());
        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        QVERIFY(m_world->actionButton()->busy());
        // The request is over once its reply is gone.
        QVERIFY(QTest::qWaitFor(
            [page] { return page->dao()->findChildren<QNetworkReply *>().isEmpty(); }));
        QVERIFY(!m_world->actionButton()->busy());
        QCOMPARE(page->listCollection()->count(), 0);
        QVERIFY(page->dao()->syncHelper()->age() != page->dao()->syncHelper()->age());
    }

    // Without a usable database the screens open empty and the stack goes on.
    void withoutTheDatabase_data()
    {
        QTest::addColumn<QVariantMap>("node");
        QTest::newRow("tweets") << tweetNode();
        QTest::newRow("playlists") << playlistNode();
        QTest::newRow("videos") << uploadsNode();
        QTest::newRow("photos") << flickrNode();
    }
    void withoutTheDatabase()
    {
        QFETCH(QVariantMap, node);
        AppContext::instance()->db()->conn().close();
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("its store \\w+DAO .*cannot be used"));
        auto *page = open<StoreListPage>(node);
        QVERIFY(page);
        QVERIFY(!page->dao());
        QVERIFY(!page->syncTimer());
        m_world->pages->nav(m_world->node({{"pageName", "ListPage"}}));
        QCOMPARE(m_world->pages->length(), 2);
    }
};

QTEST_MAIN(tst_SocialListPages)
#include "tst_SocialListPages.moc"
