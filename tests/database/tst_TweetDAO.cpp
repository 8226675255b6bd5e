#include "SocialStoreHarness.h"

#include "database/Sqlite.h"
#include "utils/DateUtil.h"

#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

#include <stdexcept>

namespace {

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

// The tweet store on the real database file, synced from the fixture server
// through its real client: statuses, their dates, avatars and entities.
class tst_TweetDAO : public QObject, private SocialStoreHarness
{
    Q_OBJECT

private slots:
    void initTestCase() { setUp(); }
    void init() { reset(); }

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
};

void tst_TweetDAO::tweetsSync()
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

void tst_TweetDAO::tweetSyncAgainUpdatesInPlace()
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

void tst_TweetDAO::tweetRequest()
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

void tst_TweetDAO::tweetDates_data()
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

void tst_TweetDAO::tweetDates()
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

void tst_TweetDAO::avatars_data()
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

void tst_TweetDAO::avatars()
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

void tst_TweetDAO::entities_data()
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

    // A text past a line's bytes is cut before the entities are applied: one
    // that starts beyond the cut is gone.
    const QString past = QStringLiteral("#xyz ") + QString(3000, u'x');
    const QString kept = past.left(int(ColumnTable::maxBytes(ColumnTable::Cut::Line)));
    QTest::newRow("text past a line")
        << past
        << QVariant(QVariantMap{{"hashtags", QVariantList{entity(0, 4, {{"text", "xyz"}}),
                                                          entity(2900, 2904, {{"text", "x"}})}}})
        << kept << anchor(search + "xyz", "#xyz") + kept.mid(4);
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

void tst_TweetDAO::entities()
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
void tst_TweetDAO::astralTimeline_data()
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

void tst_TweetDAO::astralTimeline()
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

void tst_TweetDAO::timelineAnswers_data()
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

void tst_TweetDAO::timelineAnswers()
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
    expectColumns(rows.value(0).toMap(), expected);
}

void tst_TweetDAO::hugeTimelinePage()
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

void tst_TweetDAO::failedBatchLeavesNothing()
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

QTEST_MAIN(tst_TweetDAO)
#include "tst_TweetDAO.moc"
