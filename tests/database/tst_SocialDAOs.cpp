#include "SocialStoreHarness.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

// What every social store does alike: no request without its selectors,
// nothing stored from a failed answer, no events once its listeners are gone.
class tst_SocialDAOs : public QObject, private SocialStoreHarness
{
    Q_OBJECT

private slots:
    void initTestCase() { setUp(); }
    void init() { reset(); }

    void selectorsMissing_data();
    void selectorsMissing();
    void failedAnswerStoresNothing_data();
    void failedAnswerStoresNothing();
    void listenersDestroyed_data();
    void listenersDestroyed();
};

void tst_SocialDAOs::selectorsMissing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cleared");

    QTest::newRow("photos without api key") << "flickr"
                                            << "apiKey";
    QTest::newRow("photos without user id") << "flickr"
                                            << "userId";
    QTest::newRow("playlists without user name") << "playlists"
                                                 << "userName";
    QTest::newRow("uploads without user name") << "videos"
                                               << "userName";
    QTest::newRow("tweets without screen name") << "tweets"
                                                << "screenName";
}

void tst_SocialDAOs::selectorsMissing()
{
    QFETCH(QString, kind);
    QFETCH(QString, cleared);

    auto dao = makeStore(kind);
    if (auto *photos = qobject_cast<FlickrDAO *>(dao.get()))
        cleared == QLatin1String("apiKey") ? photos->setApiKey(QString())
                                           : photos->setUserId(QString());
    else if (auto *playlists = qobject_cast<YouTubePlaylistDAO *>(dao.get()))
        playlists->setUserName(QString());
    else if (auto *videos = qobject_cast<YouTubeVideoDAO *>(dao.get()))
        videos->setUserName(QString());
    else if (auto *tweets = qobject_cast<TweetDAO *>(dao.get()))
        tweets->setScreenName(QString());
    dao->setSyncPage(3);
    dao->sync();
    QVERIFY(dao->findChildren<QNetworkReply *>().isEmpty());
    QCOMPARE(dao->syncPage(), 3);
}

void tst_SocialDAOs::failedAnswerStoresNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("photos, 500 with photos")
        << "flickr" << 500 << SocialFeeds::fixture("flickr/public_photos.json");
    QTest::newRow("photos, not JSON") << "flickr" << 200 << QByteArray("<html></html>");
    QTest::newRow("playlists, 404")
        << "playlists" << 404 << SocialFeeds::fixture("youtube/playlists.json");
    QTest::newRow("videos, 403") << "videos" << 403 << SocialFeeds::fixture("youtube/uploads.json");
    QTest::newRow("videos, not JSON") << "videos" << 200 << QByteArray("quota");
    QTest::newRow("tweets, 401 with statuses")
        << "tweets" << 401 << SocialFeeds::fixture("twitter/user_timeline.json");
    QTest::newRow("tweets, not JSON") << "tweets" << 200 << QByteArray("[{\"id_str\":");
    QTest::newRow("tweets, connection dropped")
        << "tweets" << -1 << QByteArray("[{\"id_str\":\"1\"");
}

void tst_SocialDAOs::failedAnswerStoresNothing()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    const FixtureServer::Answer answer = status < 0 ? FixtureServer::Answer::dropped(body)
                                                    : FixtureServer::Answer::json(body, status);
    if (kind == QLatin1String("flickr"))
        m_api.route(kFlickrPath, answer);
    else if (kind == QLatin1String("tweets"))
        m_api.route(kTimelinePath, answer);
    else
        m_feeds.route(kind == QLatin1String("playlists") ? kPlaylistsPath : kUploadsPath, answer);

    auto dao = makeStore(kind);
    QStringList types;
    connect(dao.get(), &BaseDAO::daoEvent, this,
            [&types](const DAOEvent &event) { types.append(event.type()); });
    QSignalSpy finished(AppContext::instance()->network(), &QNetworkAccessManager::finished);
    dao->sync();
    QVERIFY(FixtureServer::waitFor(finished));
    QCOMPARE(types, QStringList{dao->syncFailedEventType()});
    QVERIFY(types.first().endsWith(QLatin1String("SyncFailed")));
    QVERIFY(dao->find().isEmpty());
    QVERIFY(std::isnan(dao->syncHelper()->age()));
    QVERIFY(syncRecord(dao->resource()).isNull());
}

void tst_SocialDAOs::listenersDestroyed_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"flickr", "playlists", "videos", "tweets"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void tst_SocialDAOs::listenersDestroyed()
{
    QFETCH(QString, kind);

    auto dao = makeStore(kind);
    QStringList types;
    connect(dao.get(), &BaseDAO::daoEvent, this,
            [&types](const DAOEvent &event) { types.append(event.type()); });
    dao->listenersDestroy();
    QSignalSpy finished(AppContext::instance()->network(), &QNetworkAccessManager::finished);
    dao->sync();
    QVERIFY(FixtureServer::waitFor(finished));
    QCOMPARE(types, QStringList());
    QVERIFY(dao->find().isEmpty());
}

QTEST_MAIN(tst_SocialDAOs)
#include "tst_SocialDAOs.moc"
