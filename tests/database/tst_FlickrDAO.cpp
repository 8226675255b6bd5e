#include "SocialStoreHarness.h"

#include <QNetworkReply>
#include <QTest>

// The photo store on the real database file, synced from the fixture server
// through its real client.
class tst_FlickrDAO : public QObject, private SocialStoreHarness
{
    Q_OBJECT

private slots:
    void initTestCase() { setUp(); }
    void init() { reset(); }

    void flickrSync();
    void flickrSyncAgainUpdates();
    void flickrRecordMode();
    void flickrPaging();
    void flickrAnswers_data();
    void flickrAnswers();
};

void tst_FlickrDAO::flickrSync()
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

void tst_FlickrDAO::flickrSyncAgainUpdates()
{
    auto dao = makeStore(QStringLiteral("flickr"));
    syncAndWait(*dao, DAOEvent::FLICKR_PHOTOS_SYNC_COMPLETE);
    const Outcome again = syncAndWait(*dao, DAOEvent::FLICKR_PHOTOS_SYNC_COMPLETE);
    QCOMPARE(again.types.count(QStringLiteral("flickrPhotoUpdate")), 3);
    QCOMPARE(again.result.rowsCreated, 0);
    QCOMPARE(again.result.rowsUpdated, 3);
    QCOMPARE(rowCount(QStringLiteral("flickr_photos")), 3);
}

void tst_FlickrDAO::flickrRecordMode()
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

void tst_FlickrDAO::flickrPaging()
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

void tst_FlickrDAO::flickrAnswers_data()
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

void tst_FlickrDAO::flickrAnswers()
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
    expectColumns(rows.value(0).toMap(), expected);
}

QTEST_MAIN(tst_FlickrDAO)
#include "tst_FlickrDAO.moc"
