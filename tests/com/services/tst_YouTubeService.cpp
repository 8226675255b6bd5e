#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTest>

#include "FixtureServer.h"
#include "SocialFeeds.h"
#include "com/services/youtube/YouTubeResultEvent.h"
#include "com/services/youtube/YouTubeService.h"
#include "core/AppContext.h"

namespace {

const QString kPlaylists = SocialFeeds::PLAYLISTS_PATH;
const QString kUploads = SocialFeeds::UPLOADS_PATH;
const QString kPlaylist = SocialFeeds::PLAYLIST_PATH;

QByteArray fixture(const QString &name)
{
    return SocialFeeds::fixture(QStringLiteral("youtube/") + name);
}

QVariantMap record(std::initializer_list<std::pair<QString, QVariant>> fields)
{
    QVariantMap map;
    for (const auto &[key, value] : fields)
        map.insert(key, value);
    return map;
}

// A 200 answer with one feed, as the hostile rows need it.
QByteArray feedWith(const QByteArray &feedMembers)
{
    return QByteArray(R"({"version":"1.0","feed":{)") + feedMembers + "}}";
}

} // namespace

// The YouTube client against the fixture server over TLS: the three feed
// requests, the flattening of feed entries into records, and the answers it
// reports empty or drops.
class tst_YouTubeService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void request_data();
    void request();
    void pathSegmentsStayInPlace();

    void playlists();
    void uploads();
    void playlistVideos();
    void videoId_data();
    void videoId();
    void otherStatusIsNotDecoded();
    void results_data();
    void results();
    void undecodableBodySendsNothing();

private:
    QList<QVariant> call(const QString &operation);

    FixtureServer m_server;
    quint16 m_tlsPort = 0;
};

void tst_YouTubeService::initTestCase()
{
    QVERIFY(QSslSocket::supportsSsl());
    m_tlsPort = m_server.listenWithTls();
    QVERIFY(m_tlsPort != 0);
    AppContext::instance()->overrideSetting(QStringLiteral("youTubeFeedHost"),
                                            QStringLiteral("127.0.0.1:%1").arg(m_tlsPort));
}

void tst_YouTubeService::init()
{
    m_server.clearRequests();
    m_server.route(kPlaylists,
                   FixtureServer::Answer::json(fixture(QStringLiteral("playlists.json"))));
    m_server.route(kUploads, FixtureServer::Answer::json(fixture(QStringLiteral("uploads.json"))));
    m_server.route(kPlaylist,
                   FixtureServer::Answer::json(fixture(QStringLiteral("playlist.json"))));
}

// Runs one operation with the fixture's names; the event's results,
// response and raw body.
QList<QVariant> tst_YouTubeService::call(const QString &operation)
{
    YouTubeService service;
    QSignalSpy spy(&service, &YouTubeService::serviceResult);
    if (operation == QLatin1String("playlists"))
        service.getPlaylists(QStringLiteral("valdrenvosk"));
    else if (operation == QLatin1String("uploads"))
        service.getVideos(QStringLiteral("valdrenvosk"));
    else
        service.getVideos(QStringLiteral("valdrenvosk"), QStringLiteral("PLa1F0c3Kd92Qm"));
    if (!FixtureServer::waitFor(spy) || spy.count() != 1)
        return {};
    const auto event = spy.at(0).at(0).value<ServiceResultEvent>();
    const QString expectedType = operation == QLatin1String("playlists")
                                     ? YouTubeResultEvent::PLAYLISTS_RESULT
                                     : YouTubeResultEvent::VIDEOS_RESULT;
    if (event.type() != expectedType)
        return {};
    return {event.results(), event.response(), event.raw()};
}

void tst_YouTubeService::request_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("playlistId");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("startIndex");
    QTest::addColumn<QString>("maxResults");

    QTest::newRow("playlists, defaults")
        << "playlists"
        << "valdrenvosk" << QString() << -1 << -1 << kPlaylists << "1"
        << "25";
    QTest::newRow("playlists, page 3 of 25")
        << "playlists"
        << "valdrenvosk" << QString() << 3 << 25 << kPlaylists << "51"
        << "25";
    QTest::newRow("uploads, defaults") << "videos"
                                       << "valdrenvosk" << QString() << -1 << -1 << kUploads << "1"
                                       << "25";
    QTest::newRow("uploads, page 3 of 25")
        << "videos"
        << "valdrenvosk" << QString() << 3 << 25 << kUploads << "51"
        << "25";
    QTest::newRow("uploads, page 2 of 100: index before the cap")
        << "videos"
        << "valdrenvosk" << QString() << 2 << 100 << kUploads << "101"
        << "50";
    QTest::newRow("page 0") << "videos"
                            << "valdrenvosk" << QString() << 0 << 25 << kUploads << "1"
                            << "25";
    QTest::newRow("page 1") << "videos"
                            << "valdrenvosk" << QString() << 1 << 50 << kUploads << "1"
                            << "50";
    QTest::newRow("empty playlist id: uploads") << "videos"
                                                << "valdrenvosk"
                                                << "" << 1 << 25 << kUploads << "1"
                                                << "25";
    QTest::newRow("playlist, whatever the user") << "videos"
                                                 << "someoneelse"
                                                 << "PLa1F0c3Kd92Qm" << 1 << 25 << kPlaylist << "1"
                                                 << "25";
}

void tst_YouTubeService::request()
{
    QFETCH(QString, operation);
    QFETCH(QString, userName);
    QFETCH(QString, playlistId);
    QFETCH(int, page);
    QFETCH(int, perPage);
    QFETCH(QString, path);
    QFETCH(QString, startIndex);
    QFETCH(QString, maxResults);

    YouTubeService service;
    QSignalSpy spy(&service, &YouTubeService::serviceResult);
    if (operation == QLatin1String("playlists")) {
        if (page < 0)
            service.getPlaylists(userName);
        else
            service.getPlaylists(userName, page, perPage);
    } else if (page < 0) {
        service.getVideos(userName);
    } else {
        service.getVideos(userName, playlistId, page, perPage);
    }
    QVERIFY(FixtureServer::waitFor(spy));

    const FixtureServer::Request sent = m_server.lastRequest();
    QCOMPARE(sent.method, QByteArray("GET"));
    QCOMPARE(sent.path, path);
    QCOMPARE(sent.keys(), (QStringList{"alt", "v", "prettyprint", "start-index", "max-results"}));
    QCOMPARE(sent.value("alt"), QStringLiteral("json"));
    QCOMPARE(sent.value("v"), QStringLiteral("1"));
    QCOMPARE(sent.value("prettyprint"), QStringLiteral("true"));
    QCOMPARE(sent.value("start-index"), startIndex);
    QCOMPARE(sent.value("max-results"), maxResults);

    const QUrl answered(
        spy.at(0).at(0).value<ServiceResultEvent>().response().value("url").toString());
    QCOMPARE(answered.scheme(), QStringLiteral("https"));
    QCOMPARE(answered.port(), int(m_tlsPort));
}

void tst_YouTubeService::pathSegmentsStayInPlace()
{
    // A playlist id comes from a feed answer: one with delimiters in it must
    // not reach another feed or add query keys.
    YouTubeService service;
    QSignalSpy spy(&service, &YouTubeService::serviceResult);
    service.getVideos(QStringLiteral("valdrenvosk"), QStringLiteral("../users/x/uploads?alt=xml#"));
    QVERIFY(FixtureServer::waitFor(spy));

    const FixtureServer::Request sent = m_server.lastRequest();
    QCOMPARE(sent.keys(), (QStringList{"alt", "v", "prettyprint", "start-index", "max-results"}));
    QCOMPARE(sent.value("alt"), QStringLiteral("json"));
    const QUrl answered(
        spy.at(0).at(0).value<ServiceResultEvent>().response().value("url").toString());
    QCOMPARE(answered.path(QUrl::FullyEncoded),
             QStringLiteral("/feeds/playlists/..%2Fusers%2Fx%2Fuploads%3Falt%3Dxml%23"));
}

void tst_YouTubeService::playlists()
{
    const QList<QVariant> event = call(QStringLiteral("playlists"));
    QCOMPARE(event.size(), 3);
    QCOMPARE(event.at(1).toMap().value("status").toInt(), 200);
    QCOMPARE(event.at(2).toString(), QString::fromUtf8(fixture(QStringLiteral("playlists.json"))));

    const QVariantList records = event.at(0).toList();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).toMap(),
             record({{"id", "PLa1F0c3Kd92Qm"},
                     {"date_published", "2012-11-20T14:01:33.000Z"},
                     {"date_updated", "2013-06-30T18:22:05.000Z"},
                     {"author", "valdrenvosk"},
                     {"title", "Assembly sessions"},
                     {"description", "Every public session of the assembly, in full."},
                     {"image_height", 360},
                     {"image_url", "https://i.ytimg.example.com/vi/Qx3dTr0bWm4/hqdefault.jpg"},
                     {"image_width", 480},
                     {"video_count", 14}}));

    // Fewer than three thumbnails: no picture at all.
    const QVariantMap second = records.at(1).toMap();
    QCOMPARE(second.value("id").toString(), QStringLiteral("PLz7Ww0Rtc11Hb"));
    QCOMPARE(second.value("description").toString(), QString());
    for (const char *key : {"image_height", "image_url", "image_width"}) {
        QVERIFY2(second.contains(key), key);
        QVERIFY2(second.value(key).isNull(), key);
    }
    QCOMPARE(second.value("video_count").toInt(), 0);
}

void tst_YouTubeService::uploads()
{
    const QList<QVariant> event = call(QStringLiteral("uploads"));
    QCOMPARE(event.size(), 3);
    const QVariantList records = event.at(0).toList();
    QCOMPARE(records.size(), 2);

    // The uploads feed names no playlist: the records have no playlist_id.
    QCOMPARE(records.at(0).toMap(),
             record({{"id", "Qx3dTr0bWm4"},
                     {"date_published", "2013-06-28T19:30:02.000Z"},
                     {"date_updated", "2013-07-01T07:12:44.000Z"},
                     {"author", "valdrenvosk"},
                     {"title", "June session: harbour budget"},
                     {"description", "The assembly debates next year's harbour budget."},
                     {"keywords", "assembly, harbour, budget"},
                     {"duration", "7460"},
                     {"image_height", 360},
                     {"image_url", "https://i.ytimg.example.com/vi/Qx3dTr0bWm4/0.jpg"},
                     {"image_width", 480},
                     {"rating_average", 4.6},
                     {"rating_num_raters", 31},
                     {"favorite_count", "3"},
                     {"view_count", "1288"}}));

    // Only the objects the entry has give fields; an empty text is null.
    const QVariantMap second = records.at(1).toMap();
    QCOMPARE(second.value("id").toString(), QStringLiteral("Lm90aQe5Zc2"));
    QVERIFY(second.contains("description"));
    QVERIFY(second.value("description").isNull());
    QCOMPARE(second.value("duration").toString(), QStringLiteral("95"));
    for (const char *absent :
         {"playlist_id", "keywords", "image_height", "image_url", "image_width", "rating_average",
          "rating_num_raters", "favorite_count", "view_count", "position"})
        QVERIFY2(!second.contains(absent), absent);
}

void tst_YouTubeService::playlistVideos()
{
    const QList<QVariant> event = call(QStringLiteral("playlist"));
    QCOMPARE(event.size(), 3);
    const QVariantList records = event.at(0).toList();
    QCOMPARE(records.size(), 1);
    const QVariantMap video = records.at(0).toMap();
    QCOMPARE(video.value("id").toString(), QStringLiteral("Qx3dTr0bWm4"));
    QCOMPARE(video.value("playlist_id").toString(), QStringLiteral("PLa1F0c3Kd92Qm"));
    QCOMPARE(video.value("position").toInt(), 1);
    QVERIFY(video.contains("keywords"));
    QVERIFY(video.value("keywords").isNull());
}

void tst_YouTubeService::videoId_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("v then feature")
        << "https://www.youtube.example.com/watch?v=abc&feature=youtube_gdata" << QVariant("abc");
    QTest::newRow("v alone") << "https://www.youtube.example.com/watch?v=abc" << QVariant("abc");
    QTest::newRow("first parameter wins")
        << "https://www.youtube.example.com/watch?feature=player&v=abc" << QVariant("player");
    QTest::newRow("cut at a further equals sign")
        << "https://www.youtube.example.com/watch?v=abc=def&x=1" << QVariant("abc");
    QTest::newRow("no query") << "https://www.youtube.example.com/v/abc" << QVariant();
    QTest::newRow("no equals sign") << "https://www.youtube.example.com/watch?abc" << QVariant();
    QTest::newRow("empty value") << "https://www.youtube.example.com/watch?v=&x=1" << QVariant();
    QTest::newRow("no address") << "" << QVariant();
}

void tst_YouTubeService::videoId()
{
    QFETCH(QString, href);
    QFETCH(QVariant, expected);
    QCOMPARE(YouTubeService::videoIdOf(href), expected);
}

void tst_YouTubeService::otherStatusIsNotDecoded()
{
    const QByteArray body = R"({"feed":{"entry":[{"title":{"$t":"x"}}]}})";
    m_server.route(kUploads, FixtureServer::Answer::json(body, 404));
    const QList<QVariant> event = call(QStringLiteral("uploads"));
    QCOMPARE(event.size(), 3);
    QCOMPARE(event.at(0), QVariant(QVariantMap()));
    QCOMPARE(event.at(1).toMap().value("status").toInt(), 404);
    QCOMPARE(event.at(2).toString(), QString::fromUtf8(body));
}

void tst_YouTubeService::results_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QVariant>("expected");

    const QByteArray noFeed = R"({"error":{"code":400,"message":"Invalid request"}})";
    QTest::newRow("no feed: the whole answer")
        << "uploads" << noFeed << QJsonDocument::fromJson(noFeed).toVariant();
    QTest::newRow("feed without entry")
        << "uploads" << feedWith(R"("title":{"$t":"x"})") << QVariant(QVariantList());
    QTest::newRow("empty entry array")
        << "playlists" << feedWith(R"("entry":[])") << QVariant(QVariantList());
    QTest::newRow("entry is an object, not an array")
        << "uploads" << feedWith(R"("entry":{"title":{"$t":"x"}})") << QVariant(QVariantList());
    QTest::newRow("entries that are no objects are skipped")
        << "playlists" << feedWith(R"("entry":[3,"x",null,{"yt$playlistId":{"$t":"P1"}}])")
        << QVariant(QVariantList{record({{"id", "P1"},
                                         {"date_published", QVariant()},
                                         {"date_updated", QVariant()},
                                         {"author", QVariant()},
                                         {"title", QVariant()},
                                         {"description", QVariant()},
                                         {"image_height", QVariant()},
                                         {"image_url", QVariant()},
                                         {"image_width", QVariant()},
                                         {"video_count", QVariant()}})});
    QTest::newRow("entry without nested records: nulls")
        << "uploads" << feedWith(R"("entry":[{}])")
        << QVariant(QVariantList{record({{"id", QVariant()},
                                         {"date_published", QVariant()},
                                         {"date_updated", QVariant()},
                                         {"author", QVariant()},
                                         {"title", QVariant()}})});
    QTest::newRow("number where text is expected passes as it is")
        << "uploads"
        << feedWith(
               R"("entry":[{"title":{"$t":1999},"link":[{"href":"h?v=n1"}],"author":"nobody"}])")
        << QVariant(QVariantList{record({{"id", "n1"},
                                         {"date_published", QVariant()},
                                         {"date_updated", QVariant()},
                                         {"author", QVariant()},
                                         {"title", 1999}})});
    QTest::newRow("thumbnails not an array: no first thumbnail")
        << "uploads"
        << feedWith(
               R"("entry":[{"link":[{"href":"h?v=t1"}],"media$group":{"media$thumbnail":{"url":"u"}}}])")
        << QVariant(QVariantList{record({{"id", "t1"},
                                         {"date_published", QVariant()},
                                         {"date_updated", QVariant()},
                                         {"author", QVariant()},
                                         {"title", QVariant()},
                                         {"image_height", 0},
                                         {"image_url", QVariant()},
                                         {"image_width", 0}})});
    QTest::newRow("feed is not an object")
        << "uploads" << QByteArray(R"({"feed":"closed"})") << QVariant(QVariantList());
}

void tst_YouTubeService::results()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, body);
    QFETCH(QVariant, expected);

    m_server.route(operation == QLatin1String("playlists") ? kPlaylists : kUploads,
                   FixtureServer::Answer::json(body));
    const QList<QVariant> event = call(operation);
    QCOMPARE(event.size(), 3);
    QCOMPARE(event.at(0), expected);
}

void tst_YouTubeService::undecodableBodySendsNothing()
{
    m_server.route(kUploads,
                   FixtureServer::Answer::text("<html>Quota exceeded</html>", "text/html"));
    YouTubeService service;
    QSignalSpy spy(&service, &YouTubeService::serviceResult);
    QSignalSpy finished(AppContext::instance()->network(), &QNetworkAccessManager::finished);
    service.getVideos(QStringLiteral("valdrenvosk"));
    QVERIFY(FixtureServer::waitFor(finished));
    QCOMPARE(m_server.requestCount(), 1);
    QCOMPARE(spy.count(), 0);
}

QTEST_MAIN(tst_YouTubeService)
#include "tst_YouTubeService.moc"
