/*
 * Runs one social store at a time against canned answers and reads back both the events it sent
 * and the rows it left. setUp() has to come first, since it opens the database and points the host
 * settings at the two servers. reset() then gives each case empty tables and the default routes.
 * makeStore() builds a store whose selectors fit those routes, and syncAndWait() drives it and
 * collects its events. The remaining helpers query the database through the shared connection or
 * search and compare rows already read.
 */
#pragma once

#include "FixtureServer.h"
#include "SocialFeeds.h"
#include "TestClock.h"
#include "TestStorage.h"

#include "core/AppContext.h"
#include "database/BaseDAO.h"
#include "database/Database.h"
#include "database/FlickrDAO.h"
#include "database/TweetDAO.h"
#include "database/YouTubePlaylistDAO.h"
#include "database/YouTubeVideoDAO.h"
#include "utils/AppUtil.h"

#include "database/Sqlite.h"
#include <QTest>
#include <QTimeZone>

#include <memory>

// What the social store tests share: the seeded database in temporary
// storage, the clock pinned, one fixture server for the photo and timeline
// APIs and one over TLS for the video feeds, each answering from the
// fixture files until a case routes its own answer.
class SocialStoreHarness
{
protected:
    static inline const QString kFlickrPath = QStringLiteral("/services/rest");
    static inline const QString kTimelinePath = QStringLiteral("/1/statuses/user_timeline.json");
    // The user name in this path and in kUploadsPath is the one makeStore() sets on the stores;
    // change them together, or the requests miss the routes.
    static inline const QString kPlaylistsPath =
        QStringLiteral("/feeds/users/valdrenvosk/playlists");
    static inline const QString kUploadsPath = QStringLiteral("/feeds/users/valdrenvosk/uploads");
    static inline const QString kPlaylistPath = QStringLiteral("/feeds/playlists/PLa1F0c3Kd92Qm");
    // Neither server is bound to this name or to kTwitterWeb; setUp() only places them in the
    // settings.
    static inline const QString kFlickrWeb = QStringLiteral("www.flickr.test");
    static inline const QString kTwitterWeb = QStringLiteral("twitter.test");

    // What one store sent during one sync.
    struct Outcome
    {
        // In order of arrival, with "no completion" added last when the wait ran out.
        QStringList types;
        // Overwritten by each event, so it belongs to the last one recorded; default-constructed
        // if none came.
        DAOResult result;
    };

    TestStorage m_storage;
    // Pinned from construction, before setUp() runs. reset() does not turn it back, so a case that
    // advances it hands the later time to the next case.
    TestClock m_clock{QDateTime(QDate(2013, 7, 2), QTime(12, 0), QTimeZone::utc())};
    FixtureServer m_api;
    FixtureServer m_feeds;

    // Once per test: the database opened, the clients pointed at the servers.
    void setUp()
    {
        AppContext::instance()->db()->init(QStringLiteral("local.db"),
                                           QStringLiteral("assets/database/base.db"),
                                           AppUtil::version());
        QVERIFY(connection().isOpen());

        // The port is known only once the server listens, so this precedes the youTubeFeedHost
        // setting; 0 counts as failure.
        const quint16 tlsPort = m_feeds.listenWithTls();
        QVERIFY(tlsPort != 0);
        AppContext *app = AppContext::instance();
        // Host and port go into one setting. The photo and timeline clients share this server and
        // are told apart by path alone.
        const QString api = QStringLiteral("127.0.0.1:%1").arg(m_api.port());
        app->overrideSetting(QStringLiteral("flickrApiHost"), api);
        app->overrideSetting(QStringLiteral("twitterApiHost"), api);
        app->overrideSetting(QStringLiteral("youTubeFeedHost"),
                             QStringLiteral("127.0.0.1:%1").arg(tlsPort));
        app->overrideSetting(QStringLiteral("flickrWebHost"), kFlickrWeb);
        app->overrideSetting(QStringLiteral("twitterWebHost"), kTwitterWeb);
    }

    // Before each case: the social tables empty, the fixture answers routed.
    void reset()
    {
        // app_syncs is emptied too, so syncRecord() answers null until the case's own sync writes
        // a record.
        for (const char *table :
             {"flickr_photos", "youtube_playlists", "youtube_videos", "tweets", "app_syncs"}) {
            SqliteStatement query(connection());
            QVERIFY2(query.exec(QStringLiteral("DELETE FROM main.") + QLatin1String(table)),
                     qPrintable(query.lastError().text()));
        }
        m_api.clearRequests();
        m_feeds.clearRequests();
        // Routing all five paths again replaces whatever answers the previous case put on them.
        m_api.route(kFlickrPath,
                    FixtureServer::Answer::json(SocialFeeds::fixture("flickr/public_photos.json")));
        m_api.route(kTimelinePath, FixtureServer::Answer::json(
                                       SocialFeeds::fixture("twitter/user_timeline.json")));
        m_feeds.route(kPlaylistsPath,
                      FixtureServer::Answer::json(SocialFeeds::fixture("youtube/playlists.json")));
        m_feeds.route(kUploadsPath,
                      FixtureServer::Answer::json(SocialFeeds::fixture("youtube/uploads.json")));
        m_feeds.route(kPlaylistPath,
                      FixtureServer::Answer::json(SocialFeeds::fixture("youtube/playlist.json")));
    }

    // Returns a value, so QVERIFY, which leaves with a plain return, cannot be used here; a
    // timeout is reported through the outcome instead.
    static Outcome syncAndWait(BaseDAO &dao, const QString &syncCompleteType)
    {
        Outcome outcome;
        // Connected before sync() so that events sent during the call itself are caught as well.
        const QMetaObject::Connection connection =
            QObject::connect(&dao, &BaseDAO::daoEvent, &dao, [&outcome](const DAOEvent &event) {
                outcome.types.append(event.type());
                outcome.result = event.result();
            });
        dao.sync();
        // A missing completion shows in the callers' comparisons of the types.
        if (!QTest::qWaitFor(
                [&outcome, &syncCompleteType] { return outcome.types.contains(syncCompleteType); }))
            outcome.types.append(QStringLiteral("no completion"));
        // The lambda holds a reference to the local outcome, and dao outlives this call; a later
        // event would otherwise write to a dead object.
        QObject::disconnect(connection);
        return outcome;
    }

    // A store of kind ("flickr", "playlists", "videos" or "tweets") with the
    // selectors the fixture answers are for.
    static std::unique_ptr<BaseDAO> makeStore(const QString &kind)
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
        // Any other kind ends up here too, not just "tweets".
        auto dao = std::make_unique<TweetDAO>();
        dao->setScreenName(QStringLiteral("valdrenvosk"));
        return dao;
    }

    static SqliteConnection &connection() { return AppContext::instance()->db()->conn(); }

    // The keys of values carry their colon, as in ":r". A null answer can mean a failed statement,
    // no row, or a stored null.
    static QVariant scalar(const QString &sql, const QVariantMap &values = {})
    {
        SqliteStatement query(connection());
        query.prepare(sql);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            query.bindValue(it.key(), it.value());
        if (!query.exec() || !query.next())
            return QVariant();
        return query.value(0);
    }

    // A failed statement also reads as 0, because the null variant converts to 0.
    static int rowCount(const QString &table)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM main.") + table).toInt();
    }

    static QVariant syncRecord(const QString &resource)
    {
        return scalar(
            QStringLiteral("SELECT rows_processed FROM main.app_syncs WHERE resource = :r"),
            {{QStringLiteral(":r"), resource}});
    }

    // The first match wins; no match gives an empty map.
    static QVariantMap rowWith(const QVariantList &rows, const QString &column,
                               const QVariant &value)
    {
        for (const QVariant &row : rows) {
            if (row.toMap().value(column) == value)
                return row.toMap();
        }
        return {};
    }

    // Keeps the order and length of rows, so a row without an id yields an empty string.
    static QStringList ids(const QVariantList &rows)
    {
        QStringList list;
        for (const QVariant &row : rows)
            list.append(row.toMap().value(QStringLiteral("id")).toString());
        return list;
    }

    // Each expected column of row: null where the expectation is null, else
    // the same text.
    static void expectColumns(const QVariantMap &row, const QVariantMap &expected)
    {
        // Only the expected columns are looked at; others in the row are ignored. A column the row
        // lacks reads as null and so meets a null expectation.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QVariant actual = row.value(it.key());
            // Null and empty text both convert to "", so nullness is compared separately.
            // Comparing as text lets a stored 5 match an expected "5".
            QVERIFY2(actual.isNull() == it.value().isNull()
                         && actual.toString() == it.value().toString(),
                     qPrintable(it.key() + QStringLiteral(": ") + actual.toString()));
        }
    }
};
