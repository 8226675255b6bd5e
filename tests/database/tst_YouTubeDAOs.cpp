#include "SocialStoreHarness.h"

#include <QNetworkReply>
#include <QTest>

// The playlist and video stores on the real database file, synced from the
// fixture server over TLS through their real client.
class tst_YouTubeDAOs : public QObject, private SocialStoreHarness
{
    Q_OBJECT

private slots:
    void initTestCase() { setUp(); }
    void init() { reset(); }

    void playlistsSync();
    void videosUploadsAndPlaylists();
    void videosSyncAgainMatchesBothKeys();
    void videoRequests_data();
    void videoRequests();
};

void tst_YouTubeDAOs::playlistsSync()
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

void tst_YouTubeDAOs::videosUploadsAndPlaylists()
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

void tst_YouTubeDAOs::videosSyncAgainMatchesBothKeys()
{
    auto dao = makeStore(QStringLiteral("videos"));
    syncAndWait(*dao, YouTubeVideoDAO::YOUTUBE_VIDEOS_SYNC_COMPLETE);
    const Outcome again = syncAndWait(*dao, YouTubeVideoDAO::YOUTUBE_VIDEOS_SYNC_COMPLETE);
    QCOMPARE(again.types.count(YouTubeVideoDAO::YOUTUBE_VIDEO_UPDATE), 2);
    QCOMPARE(again.result.rowsCreated, 0);
    QCOMPARE(again.result.rowsUpdated, 2);
    QCOMPARE(rowCount(QStringLiteral("youtube_videos")), 2);
}

void tst_YouTubeDAOs::videoRequests_data()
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

void tst_YouTubeDAOs::videoRequests()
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

QTEST_MAIN(tst_YouTubeDAOs)
#include "tst_YouTubeDAOs.moc"
