#include "database/Sqlite.h"
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "FixtureServer.h"
#include "SocialFeeds.h"
#include "TestClock.h"
#include "TestStorage.h"
#include "core/AppContext.h"
#include "database/Database.h"
#include "database/FlickrDAO.h"
#include "database/TweetDAO.h"
#include "database/YouTubePlaylistDAO.h"
#include "database/YouTubeVideoDAO.h"
#include "utils/AppUtil.h"
#include "utils/DateUtil.h"

namespace {

const QString kFlickrPath = QStringLiteral("/services/rest");
const QString kTimelinePath = QStringLiteral("/1/statuses/user_timeline.json");
const QString kPlaylistsPath = QStringLiteral("/feeds/users/valdrenvosk/playlists");
const QString kUploadsPath = QStringLiteral("/feeds/users/valdrenvosk/uploads");
const QString kPlaylistPath = QStringLiteral("/feeds/playlists/PLa1F0c3Kd92Qm");
const QString kFlickrWeb = QStringLiteral("www.flickr.test");
const QString kTwitterWeb = QStringLiteral("twitter.test");

SqliteConnection &connection()
{
    return AppContext::instance()->db()->conn();
}

QVariant scalar(const QString &sql, const QVariantMap &values = {})
{
    SqliteStatement query(connection());
    query.prepare(sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bindValue(it.key(), it.value());
    if (!query.exec() || !query.next())
        return QVariant();
    return query.value(0);
}

int rowCount(const QString &table)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM main.") + table).toInt();
}

QVariant syncRecord(const QString &resource)
{
    return scalar(QStringLiteral("SELECT rows_processed FROM main.app_syncs WHERE resource = :r"),
                  {{QStringLiteral(":r"), resource}});
}

QVariantMap rowWith(const QVariantList &rows, const QString &column, const QVariant &value)
{
    for (const QVariant &row : rows) {
        if (row.toMap().value(column) == value)
            return row.toMap();
    }
    return {};
}

QStringList ids(const QVariantList &rows)
{
    QStringList list;
    for (const QVariant &row : rows)
        list.append(row.toMap().value(QStringLiteral("id")).toString());
    return list;
}

// What one store sent during one sync.
struct Outcome
{
    QStringList types;
    DAOResult result;
};

// A status object for the entity and hostile tables.
QVariantMap status(const QString &idStr, const QString &text, const QVariant &entities = QVariant())
{
    QVariantMap item{
        {"id_str", idStr},
        {"text", text},
        {"created_at", "Mon Jul 01 19:45:12 +0000 2013"},
        {"user", QVariantMap{{"id", 318844021},
                             {"name", "Valdren Vosk"},
                             {"screen_name", "valdrenvosk"},
                             {"profile_image_url", "http://a0.test/p/vosk_normal.png"}}}};
    if (entities.isValid())
        item.insert(QStringLiteral("entities"), entities);
    return item;
}

QVariantMap entity(qint64 start, qint64 end, const QVariantMap &fields = {})
{
    QVariantMap map = fields;
    map.insert(QStringLiteral("indices"), QVariantList{start, end});
    return map;
}

QString anchor(const QString &target, const QString &label)
{
    return QStringLiteral("<a href=\"%1\" rel=\"nofollow\" target=\"_blank\">%2</a>")
        .arg(target, label);
}

} // namespace

// The four social stores on the real database file, synced from the fixture
// server through their real clients.
class tst_SocialDAOs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void flickrSync();
    void flickrSyncAgainUpdates();
    void flickrRecordMode();
    void flickrPaging();
    void flickrAnswers_data();
    void flickrAnswers();

    void playlistsSync();
    void videosUploadsAndPlaylists();
    void videosSyncAgainMatchesBothKeys();
    void videoRequests_data();
    void videoRequests();

    void tweetsSync();
    void tweetSyncAgainUpdatesInPlace();
    void tweetRequest();
    void tweetDates_data();
    void tweetDates();
    void avatars_data();
    void avatars();
    void entities_data();
    void entities();
    void astralTimeline_data();
    void astralTimeline();
    void timelineAnswers_data();
    void timelineAnswers();
    void hugeTimelinePage();
    void failedBatchLeavesNothing();

    void selectorsMissing_data();
    void selectorsMissing();
    void failedAnswerStoresNothing_data();
    void failedAnswerStoresNothing();
    void listenersDestroyed_data();
    void listenersDestroyed();

private:
    Outcome syncAndWait(BaseDAO &dao, const QString &syncCompleteType);
    std::unique_ptr<BaseDAO> makeStore(const QString &kind);

    TestStorage m_storage;
    TestClock m_clock{QDateTime(QDate(2013, 7, 2), QTime(12, 0), QTimeZone::utc())};
    FixtureServer m_api;
    FixtureServer m_feeds;
};

void tst_SocialDAOs::initTestCase()
{
    AppContext::instance()->db()->init(
        QStringLiteral("local.db"), QStringLiteral("assets/database/base.db"), AppUtil::version());
    QVERIFY(connection().isOpen());

    const quint16 tlsPort = m_feeds.listenWithTls();
    QVERIFY(tlsPort != 0);
    AppContext *app = AppContext::instance();
    const QString api = QStringLiteral("127.0.0.1:%1").arg(m_api.port());
    app->overrideSetting(QStringLiteral("flickrApiHost"), api);
    app->overrideSetting(QStringLiteral("twitterApiHost"), api);
    app->overrideSetting(QStringLiteral("youTubeFeedHost"),
                         QStringLiteral("127.0.0.1:%1").arg(tlsPort));
    app->overrideSetting(QStringLiteral("flickrWebHost"), kFlickrWeb);
    app->overrideSetting(QStringLiteral("twitterWebHost"), kTwitterWeb);
}

void tst_SocialDAOs::init()
{
    for (const char *table :
         {"flickr_photos", "youtube_playlists", "youtube_videos", "tweets", "app_syncs"}) {
        SqliteStatement query(connection());
        QVERIFY2(query.exec(QStringLiteral("DELETE FROM main.") + QLatin1String(table)),
                 qPrintable(query.lastError().text()));
    }
    m_api.clearRequests();
    m_feeds.clearRequests();
    m_api.route(kFlickrPath,
                FixtureServer::Answer::json(SocialFeeds::fixture("flickr/public_photos.json")));
    m_api.route(kTimelinePath,
                FixtureServer::Answer::json(SocialFeeds::fixture("twitter/user_timeline.json")));
    m_feeds.route(kPlaylistsPath,
                  FixtureServer::Answer::json(SocialFeeds::fixture("youtube/playlists.json")));
    m_feeds.route(kUploadsPath,
                  FixtureServer::Answer::json(SocialFeeds::fixture("youtube/uploads.json")));
    m_feeds.route(kPlaylistPath,
                  FixtureServer::Answer::json(SocialFeeds::fixture("youtube/playlist.json")));
}

Outcome tst_SocialDAOs::syncAndWait(BaseDAO &dao, const QString &syncCompleteType)
{
    Outcome outcome;
    QMetaObject::Connection connection =
        connect(&dao, &BaseDAO::daoEvent, this, [&outcome](const DAOEvent &event) {
            outcome.types.append(event.type());
            outcome.result = event.result();
        });
    dao.sync();
    // A missing completion shows in the callers' comparisons of the types.
    if (!QTest::qWaitFor(
            [&outcome, &syncCompleteType] { return outcome.types.contains(syncCompleteType); }))
        outcome.types.append(QStringLiteral("no completion"));
    disconnect(connection);
    return outcome;
}

std::unique_ptr<BaseDAO> tst_SocialDAOs::makeStore(const QString &kind)
{
    if (kind == QLatin1String("flickr")) {
        auto dao = std::make_unique<FlickrDAO>();
        dao->setApiKey(QStringLiteral("k3y"));
        dao->setUserId(QStringLiteral("48213377@N05"));
        return dao;
    }
    if (kind == QLatin1String("playlists")) {
        auto dao = std::make_unique<YouTubePlaylistDAO>();
        dao->setUserName(QStringLiteral("valdrenvosk"));
        return dao;
    }
    if (kind == QLatin1String("videos")) {
        auto dao = std::make_unique<YouTubeVideoDAO>();
        dao->setUserName(QStringLiteral("valdrenvosk"));
        return dao;
    }
    auto dao = std::make_unique<TweetDAO>();
    dao->setScreenName(QStringLiteral("valdrenvosk"));
    return dao;
}

// --- photos --------------------------------------------------------------------

void tst_SocialDAOs::flickrSync()
{
    FlickrDAO dao;
    dao.setApiKey(QStringLiteral("k3y"));
    dao.setUserId(QStringLiteral("48213377@N05"));
    const Outcome outcome = syncAndWait(dao, DAOEvent::FLICKR_PHOTOS_SYNC_COMPLETE);

    QCOMPARE(outcome.types,
             (QStringList{"flickrPhotoCreate", "flickrPhotoCreate", "flickrPhotoCreate",
                          "flickrPhotosProcessComplete", "flickrPhotosSyncComplete"}));
    QCOMPARE(outcome.result.rowsCreated, 3);
    QCOMPARE(outcome.result.rowsAffected, 3);
    QCOMPARE(outcome.result.rowsProcessed, 3);
    QCOMPARE(syncRecord(QStringLiteral("flickr_photos")).toInt(), 3);
    QCOMPARE(dao.syncHelper()->age(), 0.0);

    const FixtureServer::Request sent = m_api.lastRequest();
    QCOMPARE(sent.value("api_key"), QStringLiteral("k3y"));
    QCOMPARE(sent.value("page"), QStringLiteral("1"));
    QCOMPARE(sent.value("per_page"), QStringLiteral("50"));

    const QVariantList rows = dao.find();
    QCOMPARE(ids(rows), (QStringList{"9021345871", "9019877402", "9011204455"}));
    const QVariantMap first = rows.at(0).toMap();
    QCOMPARE(first.keys(), (QStringList{"date_taken", "description", "farm", "height", "id",
                                        "image_normal_url", "owner", "owner_name", "rowid",
                                        "secret", "server", "title", "url", "url_share", "width"}));
    QCOMPARE(first.value("owner").toString(), QStringLiteral("48213377@N05"));
    QCOMPARE(first.value("owner_name").toString(), QStringLiteral("Valdren Vosk"));
    QCOMPARE(first.value("secret").toString(), QStringLiteral("4c1e8a92d0"));
    QCOMPARE(first.value("server").toString(), QStringLiteral("5473"));
    QCOMPARE(first.value("farm").toInt(), 6);
    QCOMPARE(first.value("date_taken").toString(), QStringLiteral("2013-06-14 07:42:18"));
    QCOMPARE(first.value("title").toString(), QStringLiteral("Harbour wall at low tide"));
    QCOMPARE(first.value("description").toString(),
             QStringLiteral("The old harbour wall, seen from the slipway."));
    QCOMPARE(first.value("height").toInt(), 427);
    QCOMPARE(first.value("width").toInt(), 640);
    const QString picture =
        QStringLiteral("http://farm6.staticflickr.example.com/5473/9021345871_4c1e8a92d0_z.jpg");
    QCOMPARE(first.value("url").toString(), picture);
    QCOMPARE(first.value("image_normal_url").toString(), picture);
    QCOMPARE(first.value("url_share").toString(),
             QStringLiteral("http://www.flickr.test/photos/48213377@N05/9021345871"));

    // Empty description: null. No description, size or picture: null, 0, 0, null.
    QVERIFY(rows.at(1).toMap().value("description").isNull());
    const QVariantMap bare = rows.at(2).toMap();
    QVERIFY(bare.value("description").isNull());
    QVERIFY(bare.value("title").isNull());
    QCOMPARE(bare.value("height"), QVariant(0));
    QCOMPARE(bare.value("width"), QVariant(0));
    QVERIFY(bare.value("url").isNull());
}

void tst_SocialDAOs::flickrSyncAgainUpdates()
{
    auto dao = makeStore(QStringLiteral("flickr"));
    syncAndWait(*dao, DAOEvent::FLICKR_PHOTOS_SYNC_COMPLETE);
    const Outcome again = syncAndWait(*dao, DAOEvent::FLICKR_PHOTOS_SYNC_COMPLETE);
    QCOMPARE(again.types.count(QStringLiteral("flickrPhotoUpdate")), 3);
    QCOMPARE(again.result.rowsCreated, 0);
    QCOMPARE(again.result.rowsUpdated, 3);
    QCOMPARE(rowCount(QStringLiteral("flickr_photos")), 3);
}

void tst_SocialDAOs::flickrRecordMode()
{
    FlickrDAO dao;
    dao.setApiKey(QStringLiteral("k3y"));
    dao.setUserId(QStringLiteral("48213377@N05"));
    syncAndWait(dao, DAOEvent::FLICKR_PHOTOS_SYNC_COMPLETE);

    dao.setMode(dao.RECORD_MODE);
    QVERIFY(dao.find().isEmpty()); // no id yet
    dao.setId(QStringLiteral("9019877402"));
    const QVariantList found = dao.find();
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.at(0).toMap().value("title").toString(),
             QStringLiteral("Assembly hall, east door"));

    // Record mode only reads.
    dao.sync();
    QVERIFY(dao.findChildren<QNetworkReply *>().isEmpty());
}

void tst_SocialDAOs::flickrPaging()
{
    auto dao = makeStore(QStringLiteral("flickr"));
    dao->setSyncPage(3);
    dao->setSyncCount(20);
    syncAndWait(*dao, DAOEvent::FLICKR_PHOTOS_SYNC_COMPLETE);
    QCOMPARE(m_api.lastRequest().value("page"), QStringLiteral("3"));
    QCOMPARE(m_api.lastRequest().value("per_page"), QStringLiteral("20"));
    QCOMPARE(dao->syncPage(), 2);
    syncAndWait(*dao, DAOEvent::FLICKR_PHOTOS_SYNC_COMPLETE);
    QCOMPARE(m_api.lastRequest().value("page"), QStringLiteral("2"));
    syncAndWait(*dao, DAOEvent::FLICKR_PHOTOS_SYNC_COMPLETE);
    QCOMPARE(dao->syncPage(), 1);
}

void tst_SocialDAOs::flickrAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("storedIds");
    QTest::addColumn<QVariantMap>("expected"); // columns of the first stored row

    QTest::newRow("failure stat") << SocialFeeds::fixture("flickr/user_not_found.json")
                                  << QStringList() << QVariantMap();
    QTest::newRow("no photo member")
        << QByteArray(R"({"photos":{"total":"0"},"stat":"ok"})") << QStringList() << QVariantMap();
    QTest::newRow("photo is an object, not an array")
        << QByteArray(R"({"photos":{"photo":{"id":"1","owner":"o"}}})") << QStringList()
        << QVariantMap();
    QTest::newRow("photos without ids are skipped") << QByteArray(
        R"({"photos":{"photo":[{"title":"no id"},{"id":"","owner":"o"},{"id":"7","owner":"o"}]}})")
                                                    << QStringList{"7"}
                                                    << QVariantMap{
                                                           {"title", QVariant()},
                                                           {"url_share",
                                                            "http://www.flickr.test/photos/o/7"}};
    QTest::newRow("elements that are no objects are skipped")
        << QByteArray(R"({"photos":{"photo":[1,"x",[],{"id":"8","owner":"o"}]}})")
        << QStringList{"8"} << QVariantMap{{"owner", "o"}};
    QTest::newRow("wrong types") << QByteArray(
        R"({"photos":{"photo":[{"id":9,"owner":{"nsid":"o"},"title":1234,)"
        R"("description":"plain text","height_z":{"px":5},"width_z":[1],"farm":"6",)"
        R"("url_z":["u"]}]}})") << QStringList{"9"}
                                 << QVariantMap{{"owner", QVariant()},
                                                {"title", "1234"},
                                                {"description", QVariant()},
                                                {"height", 0},
                                                {"width", 0},
                                                {"farm", 6},
                                                {"url", QVariant()},
                                                {"url_share", "http://www.flickr.test/photos//9"}};
    QTest::newRow("owner and id that would leave the photo page")
        << QByteArray(R"({"photos":{"photo":[{"id":"11?x=1#y","owner":"../../evil.test/a b"}]}})")
        << QStringList{"11?x=1#y"}
        << QVariantMap{
               {"url_share",
                "http://www.flickr.test/photos/..%2F..%2Fevil.test%2Fa%20b/11%3Fx%3D1%23y"}};
    QTest::newRow("missing nested description")
        << QByteArray(R"({"photos":{"photo":[{"id":"10","owner":"o","description":{}}]}})")
        << QStringList{"10"} << QVariantMap{{"description", QVariant()}};
}

void tst_SocialDAOs::flickrAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, storedIds);
    QFETCH(QVariantMap, expected);

    m_api.route(kFlickrPath, FixtureServer::Answer::json(body));
    auto dao = makeStore(QStringLiteral("flickr"));
    const Outcome outcome = syncAndWait(*dao, DAOEvent::FLICKR_PHOTOS_SYNC_COMPLETE);
    QCOMPARE(outcome.types.mid(outcome.types.size() - 2),
             (QStringList{"flickrPhotosProcessComplete", "flickrPhotosSyncComplete"}));
    QCOMPARE(outcome.result.rowsCreated, int(storedIds.size()));

    const QVariantList rows = dao->find();
    QCOMPARE(ids(rows), storedIds);
    // Nothing stored, nothing recorded: the resource stays due.
    QCOMPARE(syncRecord(QStringLiteral("flickr_photos")).isNull(), storedIds.isEmpty());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant actual = rows.at(0).toMap().value(it.key());
        QVERIFY2(actual.isNull() == it.value().isNull()
                     && actual.toString() == it.value().toString(),
                 qPrintable(it.key() + QStringLiteral(": ") + actual.toString()));
    }
}

// --- playlists and videos ------------------------------------------------------

void tst_SocialDAOs::playlistsSync()
{
    YouTubePlaylistDAO dao;
    dao.setUserName(QStringLiteral("valdrenvosk"));
    const Outcome outcome = syncAndWait(dao, YouTubePlaylistDAO::YOUTUBE_PLAYLISTS_SYNC_COMPLETE);
    QCOMPARE(outcome.types,
             (QStringList{"youtubePlaylistCreate", "youtubePlaylistCreate",
                          "youtubePlaylistsProcessComplete", "youtubePlaylistsSyncComplete"}));
    QCOMPARE(outcome.result.rowsCreated, 2);
    QCOMPARE(syncRecord(QStringLiteral("youtube_playlists")).toInt(), 2);

    const QVariantList rows = dao.find();
    QCOMPARE(ids(rows), (QStringList{"PLa1F0c3Kd92Qm", "PLz7Ww0Rtc11Hb"}));
    const QVariantMap first = rows.at(0).toMap();
    QVERIFY(first.contains("rowid"));
    QCOMPARE(first.value("title").toString(), QStringLiteral("Assembly sessions"));
    QCOMPARE(first.value("author").toString(), QStringLiteral("valdrenvosk"));
    QCOMPARE(first.value("date_updated").toString(), QStringLiteral("2013-06-30T18:22:05.000Z"));
    QCOMPARE(first.value("abstract").toString(),
             QStringLiteral("Every public session of the assembly, in full."));
    QCOMPARE(first.value("image_normal_url").toString(),
             QStringLiteral("https://i.ytimg.example.com/vi/Qx3dTr0bWm4/hqdefault.jpg"));
    QCOMPARE(first.value("image_height").toInt(), 360);
    QCOMPARE(first.value("video_count").toInt(), 14);

    const QVariantMap second = rows.at(1).toMap();
    QVERIFY(second.value("description").isNull());
    QCOMPARE(second.value("image_height"), QVariant(0));
    QVERIFY(second.value("image_url").isNull());
    QCOMPARE(second.value("image_width"), QVariant(0));
    QCOMPARE(second.value("video_count"), QVariant(0));

    dao.setMode(dao.RECORD_MODE);
    dao.setId(QStringLiteral("PLz7Ww0Rtc11Hb"));
    QCOMPARE(ids(dao.find()), QStringList{"PLz7Ww0Rtc11Hb"});
}

void tst_SocialDAOs::videosUploadsAndPlaylists()
{
    YouTubeVideoDAO uploads(QStringLiteral("youtube-uploads-valdrenvosk"));
    uploads.setUserName(QStringLiteral("valdrenvosk"));
    uploads.setMode(YouTubeVideoDAO::LIST_UPLOADS_MODE);
    const Outcome first = syncAndWait(uploads, YouTubeVideoDAO::YOUTUBE_VIDEOS_SYNC_COMPLETE);
    QCOMPARE(first.result.rowsCreated, 2);
    QCOMPARE(syncRecord(QStringLiteral("youtube-uploads-valdrenvosk")).toInt(), 2);

    const QVariantList stored = uploads.find();
    QCOMPARE(ids(stored), (QStringList{"Qx3dTr0bWm4", "Lm90aQe5Zc2"}));
    for (const QVariant &row : stored)
        QCOMPARE(row.toMap().value("playlist_id").toString(), QStringLiteral("NULL"));
    QVERIFY(!stored.at(0).toMap().contains("rowid"));

    const QVariantMap video = stored.at(0).toMap();
    QCOMPARE(video.value("date_written").toString(), QStringLiteral("2013-06-28T19:30:02.000Z"));
    QCOMPARE(video.value("abstract").toString(),
             QStringLiteral("The assembly debates next year's harbour budget."));
    QCOMPARE(video.value("image_normal_url").toString(),
             QStringLiteral("https://i.ytimg.example.com/vi/Qx3dTr0bWm4/0.jpg"));
    QCOMPARE(video.value("duration").toInt(), 7460);
    QCOMPARE(video.value("rating_average").toDouble(), 4.6);
    QCOMPARE(video.value("rating_num_raters").toInt(), 31);
    QCOMPARE(video.value("favorite_count").toInt(), 3);
    QCOMPARE(video.value("view_count").toInt(), 1288);
    QCOMPARE(video.value("position"), QVariant(0));

    // An entry without thumbnails, rating or statistics: nulls and zeros.
    const QVariantMap plain = stored.at(1).toMap();
    QVERIFY(plain.value("description").isNull());
    QVERIFY(plain.value("keywords").isNull());
    QCOMPARE(plain.value("duration").toInt(), 95);
    for (const char *zero : {"image_height", "image_width", "rating_average", "rating_num_raters",
                             "favorite_count", "view_count", "position"})
        QVERIFY2(plain.value(zero) == QVariant(0), zero);
    QVERIFY(plain.value("image_url").isNull());

    // The same video through a playlist is a second row.
    YouTubeVideoDAO playlist(QStringLiteral("youtube-valdrenvosk-playlist_PLa1F0c3Kd92Qm"));
    playlist.setUserName(QStringLiteral("valdrenvosk"));
    playlist.setPlaylistId(QStringLiteral("PLa1F0c3Kd92Qm"));
    playlist.setMode(YouTubeVideoDAO::LIST_BY_PLAYLIST_MODE);
    const Outcome second = syncAndWait(playlist, YouTubeVideoDAO::YOUTUBE_VIDEOS_SYNC_COMPLETE);
    QCOMPARE(second.types.first(), YouTubeVideoDAO::YOUTUBE_VIDEO_CREATE);
    QCOMPARE(rowCount(QStringLiteral("youtube_videos")), 3);
    const QVariantList inPlaylist = playlist.find();
    QCOMPARE(ids(inPlaylist), QStringList{"Qx3dTr0bWm4"});
    QCOMPARE(inPlaylist.at(0).toMap().value("playlist_id").toString(),
             QStringLiteral("PLa1F0c3Kd92Qm"));
    QCOMPARE(inPlaylist.at(0).toMap().value("position").toInt(), 1);
    QCOMPARE(uploads.find().size(), 2);

    // The uploads and playlist finders have no cap; the plain list has.
    uploads.setLimit(1);
    QCOMPARE(uploads.find().size(), 2);
    uploads.setMode(uploads.LIST_MODE);
    QCOMPARE(uploads.find().size(), 1);
    uploads.setLimit(500);
    const QVariantList all = uploads.find();
    QCOMPARE(all.size(), 3);
    QVERIFY(all.at(0).toMap().contains("rowid"));

    // Record mode reads the video of the store's playlist, the uploads without one.
    playlist.setMode(playlist.RECORD_MODE);
    playlist.setId(QStringLiteral("Qx3dTr0bWm4"));
    QCOMPARE(playlist.find().size(), 1);
    QCOMPARE(playlist.find().at(0).toMap().value("playlist_id").toString(),
             QStringLiteral("PLa1F0c3Kd92Qm"));
    uploads.setMode(uploads.RECORD_MODE);
    uploads.setId(QStringLiteral("Qx3dTr0bWm4"));
    QCOMPARE(uploads.find().at(0).toMap().value("playlist_id").toString(), QStringLiteral("NULL"));
}

void tst_SocialDAOs::videosSyncAgainMatchesBothKeys()
{
    auto dao = makeStore(QStringLiteral("videos"));
    syncAndWait(*dao, YouTubeVideoDAO::YOUTUBE_VIDEOS_SYNC_COMPLETE);
    const Outcome again = syncAndWait(*dao, YouTubeVideoDAO::YOUTUBE_VIDEOS_SYNC_COMPLETE);
    QCOMPARE(again.types.count(YouTubeVideoDAO::YOUTUBE_VIDEO_UPDATE), 2);
    QCOMPARE(again.result.rowsCreated, 0);
    QCOMPARE(again.result.rowsUpdated, 2);
    QCOMPARE(rowCount(QStringLiteral("youtube_videos")), 2);
}

void tst_SocialDAOs::videoRequests_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("playlistId");
    QTest::addColumn<QString>("path"); // empty: nothing is sent

    QTest::newRow("list: uploads") << "list"
                                   << "valdrenvosk"
                                   << "" << kUploadsPath;
    QTest::newRow("listUploads: uploads") << "listUploads"
                                          << "valdrenvosk"
                                          << "" << kUploadsPath;
    QTest::newRow("listByPlaylist: the playlist") << "listByPlaylist"
                                                  << "valdrenvosk"
                                                  << "PLa1F0c3Kd92Qm" << kPlaylistPath;
    QTest::newRow("list with a playlist id: the playlist") << "list"
                                                           << ""
                                                           << "PLa1F0c3Kd92Qm" << kPlaylistPath;
    QTest::newRow("listByPlaylist without a playlist") << "listByPlaylist"
                                                       << "valdrenvosk"
                                                       << "" << QString();
    QTest::newRow("list without user or playlist") << "list"
                                                   << ""
                                                   << "" << QString();
    QTest::newRow("record mode") << "record"
                                 << "valdrenvosk"
                                 << "" << QString();
}

void tst_SocialDAOs::videoRequests()
{
    QFETCH(QString, mode);
    QFETCH(QString, userName);
    QFETCH(QString, playlistId);
    QFETCH(QString, path);

    YouTubeVideoDAO dao;
    dao.setMode(mode);
    dao.setUserName(userName);
    dao.setPlaylistId(playlistId);
    dao.setSyncPage(2);
    if (path.isEmpty()) {
        dao.sync();
        QVERIFY(dao.findChildren<QNetworkReply *>().isEmpty());
        QCOMPARE(dao.syncPage(), 2);
        return;
    }
    syncAndWait(dao, YouTubeVideoDAO::YOUTUBE_VIDEOS_SYNC_COMPLETE);
    QCOMPARE(m_feeds.lastRequest().path, path);
    QCOMPARE(m_feeds.lastRequest().value("start-index"), QStringLiteral("51"));
    QCOMPARE(m_feeds.lastRequest().value("max-results"), QStringLiteral("50"));
    QCOMPARE(dao.syncPage(), 1);
}

// --- tweets --------------------------------------------------------------------

void tst_SocialDAOs::tweetsSync()
{
    TweetDAO dao;
    dao.setScreenName(QStringLiteral("valdrenvosk"));
    const Outcome outcome = syncAndWait(dao, DAOEvent::TWEETS_SYNC_COMPLETE);
    QStringList expected(7, QStringLiteral("tweetCreate"));
    expected << "tweetsProcessComplete"
             << "tweetsSyncComplete";
    QCOMPARE(outcome.types, expected);
    QCOMPARE(syncRecord(QStringLiteral("tweets")).toInt(), 7);

    const QVariantList rows = dao.find();
    // Newest first; 10:30:59 at +0200 is 08:30:59Z. The first two ids are one
    // apart, the same number once read as a double: only id_str tells them apart.
    QCOMPARE(ids(rows),
             (QStringList{"351793301256204289", "351793301256204288", "351615993012469760",
                          "351241070153801728", "350547418720649216", "350566534105706496",
                          "345582638367936512"}));
    QCOMPARE(rows.at(0).toMap().keys(),
             (QStringList{"date_created", "id", "is_retweet", "profile_image_url_bigger",
                          "profile_image_url_normal", "retweet_screen_name", "retweet_user_name",
                          "rowid", "title", "title_as_html", "user_name", "user_screen_name"}));

    const QVariantMap tweet = rowWith(rows, "id", "351793301256204288");
    const QString text = QStringLiteral("Tonight's session is online: #budget debate and vote ");
    QCOMPARE(tweet.value("title").toString(),
             text
                 + QStringLiteral("example.org/sessions/2013-\u2026 with thanks to @harbourboard"));
    QCOMPARE(tweet.value("title_as_html").toString(),
             QStringLiteral("Tonight's session is online: ")
                 + anchor("https://twitter.test/#!/search?q=%23budget", "#budget")
                 + QStringLiteral(" debate and vote ")
                 + anchor("http://www.example.org/sessions/2013-07-01",
                          QStringLiteral("example.org/sessions/2013-\u2026"))
                 + QStringLiteral(" with thanks to ")
                 + anchor("https://twitter.test/harbourboard", "@harbourboard"));
    QCOMPARE(tweet.value("user_name").toString(), QStringLiteral("Valdren Vosk"));
    QCOMPARE(tweet.value("is_retweet").toInt(), 0);
    QVERIFY(tweet.value("retweet_user_name").isNull());

    // Columns outside the list query.
    auto column = [](const QString &name, const QString &id) {
        return scalar(QStringLiteral("SELECT ") + name
                          + QStringLiteral(" FROM main.tweets WHERE id = :id"),
                      {{QStringLiteral(":id"), id}});
    };
    QCOMPARE(column("url", "351793301256204288").toString(),
             QStringLiteral("https://twitter.test/#!/valdrenvosk/status/351793301256204288"));
    QCOMPARE(column("user_id", "351793301256204288").toLongLong(), Q_INT64_C(318844021));
    QVERIFY(column("in_reply_to_user_id", "351793301256204288").isNull());
    QCOMPARE(
        column("profile_image_url", "351793301256204288").toString(),
        QStringLiteral("http://a0.twimg.example.com/profile_images/3300012177/vosk_crest.png"));

    // A retweet shows the retweeted author; the retweeter goes into retweet_.
    const QVariantMap retweet = rowWith(rows, "id", "350547418720649216");
    QCOMPARE(retweet.value("is_retweet").toInt(), 1);
    QCOMPARE(retweet.value("user_name").toString(), QStringLiteral("Harbour Board"));
    QCOMPARE(retweet.value("user_screen_name").toString(), QStringLiteral("harbourboard"));
    QCOMPARE(
        retweet.value("profile_image_url_normal").toString(),
        QStringLiteral("http://a0.twimg.example.com/profile_images/1122334455/board_normal.jpeg"));
    QCOMPARE(
        retweet.value("profile_image_url_bigger").toString(),
        QStringLiteral("http://a0.twimg.example.com/profile_images/1122334455/board_bigger.jpeg"));
    QCOMPARE(retweet.value("title").toString(),
             QStringLiteral(
                 "Dredging of the inner basin starts Monday. Berths 4 to 9 closed for two weeks."));
    QCOMPARE(retweet.value("title_as_html"), retweet.value("title"));
    QCOMPARE(retweet.value("retweet_user_name").toString(), QStringLiteral("Valdren Vosk"));
    QCOMPARE(retweet.value("retweet_screen_name").toString(), QStringLiteral("valdrenvosk"));
    QCOMPARE(column("retweet_user_id", "350547418720649216").toLongLong(), Q_INT64_C(318844021));
    QCOMPARE(column("user_id", "350547418720649216").toLongLong(), Q_INT64_C(140221877));
    QCOMPARE(column("url", "350547418720649216").toString(),
             QStringLiteral("https://twitter.test/#!/valdrenvosk/status/350547418720649216"));

    // No entities member: the raw text in both forms.
    const QVariantMap reply = rowWith(rows, "id", "350566534105706496");
    const QString replyText =
        QStringLiteral("@harbourboard Thank you, the notice is on our site as well.");
    QCOMPARE(reply.value("title").toString(), replyText);
    QCOMPARE(reply.value("title_as_html").toString(), replyText);
    QCOMPARE(column("in_reply_to_user_id", "350566534105706496").toLongLong(),
             Q_INT64_C(140221877));
    QCOMPARE(column("in_reply_to_screen_name", "350566534105706496").toString(),
             QStringLiteral("harbourboard"));
}

void tst_SocialDAOs::tweetSyncAgainUpdatesInPlace()
{
    auto dao = makeStore(QStringLiteral("tweets"));
    syncAndWait(*dao, DAOEvent::TWEETS_SYNC_COMPLETE);
    QByteArray changed = SocialFeeds::fixture("twitter/user_timeline.json");
    changed.replace("Berths 4 to 9", "Berths 4 to 11");
    m_api.route(kTimelinePath, FixtureServer::Answer::json(changed));
    const Outcome again = syncAndWait(*dao, DAOEvent::TWEETS_SYNC_COMPLETE);
    QCOMPARE(again.result.rowsCreated, 0);
    QCOMPARE(again.result.rowsUpdated, 7);
    QCOMPARE(rowCount(QStringLiteral("tweets")), 7);
    QVERIFY(rowWith(dao->find(), "id", "350547418720649216")
                .value("title")
                .toString()
                .contains(QStringLiteral("Berths 4 to 11")));
}

void tst_SocialDAOs::tweetRequest()
{
    auto dao = makeStore(QStringLiteral("tweets"));
    dao->setSyncPage(3);
    syncAndWait(*dao, DAOEvent::TWEETS_SYNC_COMPLETE);
    const FixtureServer::Request sent = m_api.lastRequest();
    QCOMPARE(sent.path, kTimelinePath);
    QCOMPARE(sent.value("screen_name"), QStringLiteral("valdrenvosk"));
    QCOMPARE(sent.value("include_rts"), QStringLiteral("1"));
    QCOMPARE(sent.value("include_entities"), QStringLiteral("1"));
    QCOMPARE(sent.value("trim_user"), QStringLiteral("0"));
    QCOMPARE(sent.value("count"), QStringLiteral("50"));
    QCOMPARE(sent.value("page"), QStringLiteral("3"));
    QCOMPARE(dao->syncPage(), 2);
}

void tst_SocialDAOs::tweetDates_data()
{
    QTest::addColumn<QString>("createdAt");
    QTest::addColumn<QDateTime>("instant");

    QTest::newRow("UTC") << "Mon Jul 01 19:45:12 +0000 2013"
                         << QDateTime(QDate(2013, 7, 1), QTime(19, 45, 12), QTimeZone::utc());
    QTest::newRow("east of UTC") << "Fri Jun 28 10:30:59 +0200 2013"
                                 << QDateTime(QDate(2013, 6, 28), QTime(8, 30, 59),
                                              QTimeZone::utc());
    QTest::newRow("west of UTC") << "Tue Dec 31 22:15:00 -0530 2013"
                                 << QDateTime(QDate(2014, 1, 1), QTime(3, 45), QTimeZone::utc());
    QTest::newRow("not a date") << "yesterday" << QDateTime();
    QTest::newRow("offset not a number") << "Mon Jul 01 19:45:12 GMT 2013" << QDateTime();
}

void tst_SocialDAOs::tweetDates()
{
    QFETCH(QString, createdAt);
    QFETCH(QDateTime, instant);

    QCOMPARE(TweetDAO::createdAt(createdAt).toUTC(), instant.toUTC());

    QVariantMap item = status(QStringLiteral("42"), QStringLiteral("x"));
    item.insert(QStringLiteral("created_at"), createdAt);
    TweetDAO dao;
    dao.process(QVariantList{item});
    const QVariant stored = dao.find().at(0).toMap().value("date_created");
    if (!instant.isValid()) {
        QVERIFY(stored.isNull());
        return;
    }
    // Written shifted to UTC; shifted back when read it is the same instant.
    QCOMPARE(stored, Database::toStoredDate(DateUtil::localToUTC(instant)));
    QCOMPARE(DateUtil::utcToLocal(Database::fromStoredDate(stored)).toUTC(), instant.toUTC());
}

void tst_SocialDAOs::avatars_data()
{
    QTest::addColumn<QVariant>("address");
    QTest::addColumn<QVariant>("full");
    QTest::addColumn<QVariant>("bigger");

    QTest::newRow("normal png") << QVariant("http://a0.test/p/1/me_normal.png")
                                << QVariant("http://a0.test/p/1/me.png")
                                << QVariant("http://a0.test/p/1/me_bigger.png");
    QTest::newRow("normal jpeg") << QVariant("http://a0.test/p/2/crest_normal.jpeg")
                                 << QVariant("http://a0.test/p/2/crest.jpeg")
                                 << QVariant("http://a0.test/p/2/crest_bigger.jpeg");
    QTest::newRow("every occurrence") << QVariant("http://a0.test/x_normal.d/y_normal.gif")
                                      << QVariant("http://a0.test/x.d/y.gif")
                                      << QVariant("http://a0.test/x_bigger.d/y_bigger.gif");
    QTest::newRow("no _normal.") << QVariant("http://a0.test/p/3/plain.png")
                                 << QVariant("http://a0.test/p/3/plain.png")
                                 << QVariant("http://a0.test/p/3/plain.png");
    QTest::newRow("none") << QVariant() << QVariant() << QVariant();
}

void tst_SocialDAOs::avatars()
{
    QFETCH(QVariant, address);
    QFETCH(QVariant, full);
    QFETCH(QVariant, bigger);

    QVariantMap item = status(QStringLiteral("1"), QStringLiteral("x"));
    QVariantMap user = item.value("user").toMap();
    user.insert(QStringLiteral("profile_image_url"), address);
    item.insert(QStringLiteral("user"), user);
    const QVariantList values = TweetDAO::columnValues(item);
    QCOMPARE(values.at(10), full);
    QCOMPARE(values.at(11), address);
    QCOMPARE(values.at(12), bigger);
}

void tst_SocialDAOs::entities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("entities");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("linked");

    const QString search = QStringLiteral("https://twitter.test/#!/search?q=%23");
    const QVariantMap shortUrl{{"url", "http://t.co/aB1"},
                               {"expanded_url", "http://example.org/long/path"},
                               {"display_url", "example.org/long\u2026"}};
    const QString shortLink =
        anchor("http://example.org/long/path", QStringLiteral("example.org/long\u2026"));

    QTest::newRow("hashtag") << "abc #xyz"
                             << QVariant(QVariantMap{
                                    {"hashtags", QVariantList{entity(4, 8, {{"text", "xyz"}})}}})
                             << "abc #xyz"
                             << "abc " + anchor(search + "xyz", "#xyz");
    QTest::newRow("url over a short link")
        << "see http://t.co/aB1 now"
        << QVariant(QVariantMap{{"urls", QVariantList{entity(4, 19, shortUrl)}}})
        << QString("see example.org/long\u2026 now") << "see " + shortLink + " now";
    QTest::newRow("media")
        << "pic http://t.co/m1"
        << QVariant(QVariantMap{
               {"media", QVariantList{entity(4, 18,
                                             {{"display_url", "pic.test/m1"},
                                              {"expanded_url", "http://pic.test/m1/photo"}})}}})
        << "pic pic.test/m1"
        << "pic " + anchor("http://pic.test/m1/photo", "pic.test/m1");
    QTest::newRow("mention") << "hi @board!"
                             << QVariant(QVariantMap{
                                    {"user_mentions",
                                     QVariantList{entity(3, 9, {{"screen_name", "board"}})}}})
                             << "hi @board!"
                             << "hi " + anchor("https://twitter.test/board", "@board") + "!";
    QTest::newRow("hashtag wins over a url at the same start")
        << "#tag rest"
        << QVariant(QVariantMap{{"hashtags", QVariantList{entity(0, 4, {{"text", "tag"}})}},
                                {"urls", QVariantList{entity(0, 9, shortUrl)}}})
        << "#tag rest" << anchor(search + "tag", "#tag") + " rest";
    QTest::newRow("first of two at one start")
        << "#a b"
        << QVariant(QVariantMap{{"hashtags", QVariantList{entity(0, 2, {{"text", "a"}}),
                                                          entity(0, 4, {{"text", "other"}})}}})
        << "#a b" << anchor(search + "a", "#a") + " b";
    QTest::newRow("entity inside an earlier one is skipped")
        << "go http://t.co/aB1"
        << QVariant(QVariantMap{{"urls", QVariantList{entity(3, 18, shortUrl)}},
                                {"hashtags", QVariantList{entity(10, 12, {{"text", "co"}})}}})
        << QString("go example.org/long\u2026") << "go " + shortLink;
    QTest::newRow("end past the text ends the walk")
        << "abc http://t.co"
        << QVariant(QVariantMap{{"urls", QVariantList{entity(4, 140, shortUrl)}}})
        << QString("abc example.org/long\u2026") << "abc " + shortLink;
    QTest::newRow("hashtag past the end keeps the rest of the text")
        << "abc #xy"
        << QVariant(QVariantMap{{"hashtags", QVariantList{entity(4, 99, {{"text", "xyz"}})}}})
        << "abc #xy"
        << "abc " + anchor(search + "xyz", "#xy");
    QTest::newRow("start beyond the text is ignored")
        << "short" << QVariant(QVariantMap{{"urls", QVariantList{entity(40, 60, shortUrl)}}})
        << "short"
        << "short";
    QTest::newRow("negative start is ignored")
        << "short" << QVariant(QVariantMap{{"urls", QVariantList{entity(-3, 2, shortUrl)}}})
        << "short"
        << "short";
    QTest::newRow("end not beyond start is ignored")
        << "ab cd"
        << QVariant(QVariantMap{{"hashtags", QVariantList{entity(3, 3, {{"text", "x"}}),
                                                          entity(1, 0, {{"text", "y"}})}}})
        << "ab cd"
        << "ab cd";
    QTest::newRow("unreadable indices are ignored")
        << "ab cd"
        << QVariant(QVariantMap{
               {"hashtags",
                QVariantList{QVariantMap{{"text", "a"}},
                             QVariantMap{{"text", "b"}, {"indices", QVariantList{0}}},
                             QVariantMap{{"text", "c"}, {"indices", QVariantList{"0", "2"}}},
                             QVariantMap{{"text", "d"}, {"indices", "0,2"}},
                             QVariantMap{{"text", "e"}, {"indices", QVariantList{0, 1e300}}}, 7}}})
        << "ab cd"
        << "ab cd";
    QTest::newRow("categories of the wrong kind take no part")
        << "#a @b"
        << QVariant(QVariantMap{{"hashtags", QVariantMap{{"indices", QVariantList{0, 2}}}},
                                {"user_mentions", "@b"},
                                {"urls", QVariantList()}})
        << "#a @b"
        << "#a @b";
    QTest::newRow("entities not an object") << "#a" << QVariant(QVariantList{1}) << "#a"
                                            << "#a";
    QTest::newRow("entities null") << "#a" << QVariant::fromValue(nullptr) << "#a"
                                   << "#a";
    QTest::newRow("link without display or expanded address keeps its text")
        << "at http://x.test/a"
        << QVariant(QVariantMap{
               {"urls", QVariantList{entity(3, 18,
                                            {{"url", "http://x.test/a"},
                                             {"expanded_url", QVariant::fromValue(nullptr)}})}}})
        << "at http://x.test/a"
        << "at " + anchor("http://x.test/a", "http://x.test/a");
    QTest::newRow("quote in an address cannot leave the attribute")
        << "go x"
        << QVariant(QVariantMap{
               {"urls", QVariantList{entity(3, 4,
                                            {{"display_url", "x"},
                                             {"expanded_url", "http://e.test/\" onclick=\"y"}})}}})
        << "go x"
        << "go " + anchor("http://e.test/%22 onclick=%22y", "x");
    QTest::newRow("positions count code points")
        << QString::fromUtf8("\xF0\x9F\x98\x80 #ab")
        << QVariant(QVariantMap{{"hashtags", QVariantList{entity(2, 5, {{"text", "ab"}})}}})
        << QString::fromUtf8("\xF0\x9F\x98\x80 #ab")
        << QString::fromUtf8("\xF0\x9F\x98\x80 ") + anchor(search + "ab", "#ab");
    QTest::newRow("a lone surrogate is no half character")
        << QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b #x")
        << QVariant(QVariantMap{{"hashtags", QVariantList{entity(4, 6, {{"text", "x"}})}}})
        << QStringLiteral("a\uFFFDb #x")
        << QStringLiteral("a\uFFFDb ") + anchor(search + "x", "#x");
}

void tst_SocialDAOs::entities()
{
    QFETCH(QString, text);
    QFETCH(QVariant, entities);
    QFETCH(QString, plain);
    QFETCH(QString, linked);

    const QVariantList values = TweetDAO::columnValues(status(QStringLiteral("1"), text, entities));
    QCOMPARE(values.at(3).toString(), plain);
    QCOMPARE(values.at(4).toString(), linked);
}

// Real timelines count entity positions in code points; emoji and other
// characters outside the Basic Multilingual Plane stand before, between and
// inside the entities, and "&amp;" stays as the timeline sends it.
void tst_SocialDAOs::astralTimeline_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("linked");

    const QString search = QStringLiteral("https://twitter.test/#!/search?q=%23");
    QTest::newRow("emoji before a link")
        << "352100000000000001"
        << QStringLiteral("\U0001F4C8 example.org/figures/q2 Quarterly figures are out")
        << QStringLiteral("\U0001F4C8 ")
               + anchor("http://www.example.org/figures/q2", "example.org/figures/q2")
               + QStringLiteral(" Quarterly figures are out");
    QTest::newRow("a link where UTF-16 would split a pair")
        << "352100000000000002"
        << QStringLiteral(
               "\U0001F389\U0001F389 example.org/festival The harbour festival starts today")
        << QStringLiteral("\U0001F389\U0001F389 ")
               + anchor("http://www.example.org/festival", "example.org/festival")
               + QStringLiteral(" The harbour festival starts today");
    QTest::newRow("&amp; before a mention, emoji between entities")
        << "352100000000000003"
        << QStringLiteral("Q&amp;A with @harbourboard at 18:00 \U0001F449 example.org/qa #harbour")
        << QStringLiteral("Q&amp;A with ")
               + anchor("https://twitter.test/harbourboard", "@harbourboard")
               + QStringLiteral(" at 18:00 \U0001F449 ")
               + anchor("http://www.example.org/qa", "example.org/qa") + QStringLiteral(" ")
               + anchor(search + "harbour", "#harbour");
    QTest::newRow("a hashtag holding an astral character, media after emoji")
        << "352100000000000004"
        << QStringLiteral(
               "Dinner at #\U00020BB7\u91CE\u5BB6 with @valdrenvosk \U0001F42E\U0001F35A "
               "pic.twitter.example.com/Md5Ef6Gh7I")
        << QStringLiteral("Dinner at ")
               + anchor(search + QStringLiteral("\U00020BB7\u91CE\u5BB6"),
                        QStringLiteral("#\U00020BB7\u91CE\u5BB6"))
               + QStringLiteral(" with ")
               + anchor("https://twitter.test/valdrenvosk", "@valdrenvosk")
               + QStringLiteral(" \U0001F42E\U0001F35A ")
               + anchor("http://twitter.example.com/valdrenvosk/status/352100000000000004/photo/1",
                        "pic.twitter.example.com/Md5Ef6Gh7I");
    QTest::newRow("a modified emoji between hashtags, astral text after")
        << "352100000000000005"
        << QStringLiteral(
               "#vote \U0001F44D\U0001F3FD #budget \U0001D54D\U0001D560\U0001D54C\U0001D55C")
        << anchor(search + "vote", "#vote") + QStringLiteral(" \U0001F44D\U0001F3FD ")
               + anchor(search + "budget", "#budget")
               + QStringLiteral(" \U0001D54D\U0001D560\U0001D54C\U0001D55C");
}

void tst_SocialDAOs::astralTimeline()
{
    QFETCH(QString, id);
    QFETCH(QString, plain);
    QFETCH(QString, linked);

    m_api.route(kTimelinePath,
                FixtureServer::Answer::json(SocialFeeds::fixture("twitter/astral_timeline.json")));
    auto dao = makeStore(QStringLiteral("tweets"));
    QCOMPARE(syncAndWait(*dao, DAOEvent::TWEETS_SYNC_COMPLETE).result.rowsCreated, 5);
    // Read back from the file: a half character would have been paired with
    // its neighbour there.
    const QVariantMap row = rowWith(dao->find(), "id", id);
    QCOMPARE(row.value("title").toString(), plain);
    QCOMPARE(row.value("title_as_html").toString(), linked);
}

void tst_SocialDAOs::timelineAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("storedIds");
    QTest::addColumn<QVariantMap>("expected"); // list columns of the first stored row

    QTest::newRow("error object") << QByteArray(
        R"({"errors":[{"message":"Rate limit exceeded","code":88}]})")
                                  << QStringList() << QVariantMap();
    QTest::newRow("empty timeline") << QByteArray("[]") << QStringList() << QVariantMap();
    QTest::newRow("no status has an id_str")
        << QByteArray(R"([{"id":5,"text":"no id_str"},{"id_str":"","text":"empty"}])")
        << QStringList() << QVariantMap();
    QTest::newRow("statuses without id_str are skipped") << QByteArray(
        R"([{"id":5,"text":"no id_str"},{"id_str":"","text":"empty"},{"id_str":"6","text":"kept"}])")
                                                         << QStringList{"6"}
                                                         << QVariantMap{{"title", "kept"}};
    QTest::newRow("missing user") << QByteArray(
        R"([{"id_str":"7","text":"who?","created_at":"Mon Jul 01 19:45:12 +0000 2013"}])")
                                  << QStringList{"7"}
                                  << QVariantMap{{"user_name", QVariant()},
                                                 {"user_screen_name", QVariant()},
                                                 {"profile_image_url_normal", QVariant()},
                                                 {"is_retweet", 0}};
    QTest::newRow("wrong types") << QByteArray(
        R"([{"id_str":"8","text":12345,"user":["x"],"retweeted_status":"yes",)"
        R"("entities":[1,2],"created_at":42}])")
                                 << QStringList{"8"}
                                 << QVariantMap{{"title", "12345"},
                                                {"title_as_html", "12345"},
                                                {"user_name", QVariant()},
                                                {"is_retweet", 0},
                                                {"date_created", QVariant()}};
    QTest::newRow("retweet without nested user")
        << QByteArray(R"([{"id_str":"9","text":"RT x","user":{"name":"Me","screen_name":"me"},)"
                      R"("retweeted_status":{"text":"x"}}])")
        << QStringList{"9"}
        << QVariantMap{{"title", "x"},
                       {"user_name", QVariant()},
                       {"is_retweet", 1},
                       {"retweet_user_name", "Me"},
                       {"retweet_screen_name", "me"}};
    QTest::newRow("elements that are no objects are skipped")
        << QByteArray(R"([null,"x",3,{"id_str":"10","text":"ok"}])") << QStringList{"10"}
        << QVariantMap{{"title", "ok"}};
}

void tst_SocialDAOs::timelineAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, storedIds);
    QFETCH(QVariantMap, expected);

    m_api.route(kTimelinePath, FixtureServer::Answer::json(body));
    auto dao = makeStore(QStringLiteral("tweets"));
    const Outcome outcome = syncAndWait(*dao, DAOEvent::TWEETS_SYNC_COMPLETE);
    QCOMPARE(outcome.types.mid(outcome.types.size() - 2),
             (QStringList{"tweetsProcessComplete", "tweetsSyncComplete"}));
    QCOMPARE(outcome.result.rowsCreated, int(storedIds.size()));
    QCOMPARE(syncRecord(QStringLiteral("tweets")).isNull(), storedIds.isEmpty());

    const QVariantList rows = dao->find();
    QCOMPARE(ids(rows), storedIds);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant actual = rows.at(0).toMap().value(it.key());
        QVERIFY2(actual.isNull() == it.value().isNull()
                     && actual.toString() == it.value().toString(),
                 qPrintable(it.key() + QStringLiteral(": ") + actual.toString()));
    }
}

void tst_SocialDAOs::hugeTimelinePage()
{
    // Far more than was asked for: the page asked for (its first syncCount()
    // statuses) is stored, the rest ignored, and the log says so.
    QVariantList page;
    const QDateTime newest(QDate(2013, 7, 1), QTime(12, 0), QTimeZone::utc());
    for (int i = 0; i < 1200; ++i) {
        QVariantMap item =
            status(QString::number(100000 + i), QStringLiteral("tweet %1 #n").arg(i),
                   QVariantMap{
                       {"hashtags", QVariantList{entity(QStringLiteral("tweet %1 ").arg(i).size(),
                                                        QStringLiteral("tweet %1 #n").arg(i).size(),
                                                        {{"text", "n"}})}}});
        item.insert(QStringLiteral("created_at"),
                    QLocale::c().toString(newest.addSecs(-60 * i),
                                          QStringLiteral("ddd MMM dd HH:mm:ss +0000 yyyy")));
        page.append(item);
    }
    m_api.route(kTimelinePath, FixtureServer::Answer::json(QJsonDocument::fromVariant(page).toJson(
                                   QJsonDocument::Compact)));
    auto dao = makeStore(QStringLiteral("tweets"));
    QCOMPARE(dao->syncCount(), 50);
    QTest::ignoreMessage(QtWarningMsg,
                         "tweets: the answer holds 1200 items where 50 were asked for; the rest "
                         "is ignored");
    const Outcome outcome = syncAndWait(*dao, DAOEvent::TWEETS_SYNC_COMPLETE);
    QCOMPARE(outcome.result.rowsCreated, 50);
    QCOMPARE(rowCount(QStringLiteral("tweets")), 50);
    QCOMPARE(syncRecord(QStringLiteral("tweets")).toInt(), 50);

    const QVariantList rows = dao->find();
    QCOMPARE(rows.size(), 50);
    QCOMPARE(rows.first().toMap().value("id").toString(), QStringLiteral("100000"));
    QCOMPARE(rows.last().toMap().value("id").toString(), QStringLiteral("100049"));
}

void tst_SocialDAOs::failedBatchLeavesNothing()
{
    // The database refuses the third status: none of the batch may stay.
    SqliteStatement trigger(connection());
    QVERIFY2(
        trigger.exec(QStringLiteral("CREATE TEMP TRIGGER refuse_tweet BEFORE INSERT ON main.tweets "
                                    "WHEN NEW.id = '3' BEGIN SELECT RAISE(ABORT, 'refused'); END")),
        qPrintable(trigger.lastError().text()));

    TweetDAO dao;
    QStringList types;
    connect(&dao, &BaseDAO::daoEvent, this,
            [&types](const DAOEvent &event) { types.append(event.type()); });
    bool thrown = false;
    try {
        dao.process(QVariantList{status("1", "one"), status("2", "two"), status("3", "three")});
    } catch (const std::runtime_error &) {
        thrown = true;
    }
    QVERIFY(trigger.exec(QStringLiteral("DROP TRIGGER temp.refuse_tweet")));

    QVERIFY(thrown);
    QCOMPARE(rowCount(QStringLiteral("tweets")), 0);
    QVERIFY(syncRecord(QStringLiteral("tweets")).isNull());
    QVERIFY(!types.contains(DAOEvent::TWEETS_PROCESS_COMPLETE));
    QVERIFY(!types.contains(DAOEvent::TWEETS_SYNC_COMPLETE));

    // The connection is free again: the next batch is stored whole.
    dao.process(QVariantList{status("1", "one"), status("2", "two"), status("3", "three")});
    QCOMPARE(rowCount(QStringLiteral("tweets")), 3);
}

// --- every store ---------------------------------------------------------------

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
