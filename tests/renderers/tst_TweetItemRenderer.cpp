#include "Contrast.h"
#include "OpenedUrls.h"
#include "QuickFixture.h"
#include "SocialFeeds.h"
#include "TestClock.h"
#include "TestDevice.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "core/AppContext.h"
#include "core/RowCollection.h"
#include "database/Database.h"
#include "database/TweetDAO.h"
#include "platform/ImageCache.h"
#include "platform/QmlModule.h"
#include "platform/StyleManager.h"
#include "renderers/TweetItemRendererBase.h"
#include "utils/AppUtil.h"

#include <QJsonDocument>
#include <QLocale>
#include <QQuickItem>
#include <QTest>
#include <QTimeZone>

#include <memory>

namespace {

const QString kHeaderTweet = QStringLiteral("351793301256204288"); // hashtag, link, mention
const QString kRetweet = QStringLiteral("350547418720649216"); // no entities
const QString kLongNameRetweet = QStringLiteral("345582638367936512");
const QString kEntityRetweet = QStringLiteral("351615993012469760");

} // namespace

// The tweet row in a list over the tweet store's own rows: what it shows of
// a tweet, how it measures and places its parts, its avatar by density, its
// two forms of the text and its background.
class tst_TweetItemRenderer : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestStorage> m_storage;
    std::unique_ptr<TestClock> m_clock;
    QVariantList m_rows;

    static QVariantMap rowOf(const QVariantList &rows, const QString &id)
    {
        for (const QVariant &row : rows) {
            if (row.toMap().value(QStringLiteral("id")).toString() == id)
                return row.toMap();
        }
        return {};
    }

    // The plain list skin with the tweet rows, as the tweet screen sets it up.
    static QQuickItem *makeList(QuickFixture &f, const QVariantList &rows)
    {
        auto *skin = f.make("import Wendrel\nListPageSkin { width: 480; height: 800 }");
        QQuickItem *list = QuickFixture::find(skin, QStringLiteral("list"));
        if (!list)
            return nullptr;
        list->setProperty("itemRenderer",
                          QmlModule::fileUrl(QStringLiteral("renderers/TweetItemRenderer.qml")));
        skin->property("listCollection").value<RowCollection *>()->reset(rows);
        f.settle();
        return list;
    }

    // The tweet row the list shows at index.
    static TweetItemRendererBase *row(QQuickItem *list, int index)
    {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, index));
        return qobject_cast<TweetItemRendererBase *>(item);
    }

    static QQuickItem *part(QQuickItem *row, const char *name)
    {
        return QuickFixture::find(row, QLatin1String(name));
    }

    static QString textOf(QQuickItem *row, const char *name)
    {
        return part(row, name)->property("text").toString();
    }

    // One row showing one record.
    TweetItemRendererBase *single(QuickFixture &f, const QVariantMap &record)
    {
        QQuickItem *list = makeList(f, {record});
        return list ? row(list, 0) : nullptr;
    }

private slots:
    void initTestCase()
    {
        m_storage = std::make_unique<TestStorage>();
        m_clock = std::make_unique<TestClock>(
            QDateTime(QDate(2013, 7, 2), QTime(12, 0), QTimeZone::utc()));
        AppContext::instance()->db()->init(QStringLiteral("local.db"),
                                           QStringLiteral("assets/database/base.db"),
                                           AppUtil::version());
        AppContext::instance()->overrideSetting(QStringLiteral("twitterWebHost"),
                                                QStringLiteral("twitter.test"));
        TweetDAO dao;
        dao.process(QJsonDocument::fromJson(
                        SocialFeeds::fixture(QStringLiteral("twitter/user_timeline.json")))
                        .toVariant());
        m_rows = dao.find();
        QCOMPARE(m_rows.size(), 7);
    }
    void cleanup() { StyleManager::instance()->clearAll(); }

    void shows_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("retweetLine");

        QTest::newRow("own tweet, 45 seconds old") << "351793301256204289"
                                                   << "Valdren Vosk"
                                                   << "@valdrenvosk"
                                                   << "45s"
                                                   << "";
        QTest::newRow("own tweet, hours old") << kHeaderTweet << "Valdren Vosk"
                                              << "@valdrenvosk"
                                              << "16h"
                                              << "";
        QTest::newRow("retweet: the author in the header") << kRetweet << "Harbour Board"
                                                           << "@harbourboard"
                                                           << "4d"
                                                           << "Retweeted by Valdren Vosk";
        // The day it was written on where the reader is: Jun 14 in UTC, Jun 15
        // in Tokyo.
        const QDateTime written(QDate(2013, 6, 14), QTime(16, 48, 31), QTimeZone::utc());
        QTest::newRow("retweet eighteen days old: month and day")
            << kLongNameRetweet << "Valdren Coast Harbour and Inner Basin Maintenance Board"
            << "@innerbasinmaintenance"
            << QLocale::c().toString(written.toLocalTime().date(), QStringLiteral("MMM d"))
            << "Retweeted by Valdren Vosk";
    }
    void shows()
    {
        QFETCH(QString, id);
        QFETCH(QString, userName);
        QFETCH(QString, screenName);
        QFETCH(QString, age);
        QFETCH(QString, retweetLine);
        QuickFixture f;
        TweetItemRendererBase *tweet = single(f, rowOf(m_rows, id));
        QVERIFY(tweet);
        QCOMPARE(textOf(tweet, "userNameDisplay"), userName);
        QCOMPARE(textOf(tweet, "screenNameDisplay"), screenName);
        QCOMPARE(textOf(tweet, "dateCreatedDisplay"), age);
        const QString plain = rowOf(m_rows, id).value(QStringLiteral("title")).toString();
        QCOMPARE(tweet->tweet(), QStringLiteral("<tweet>")
                                     + TweetItemRendererBase::safeHtml(plain, false)
                                     + QStringLiteral("</tweet>"));
        QCOMPARE(part(tweet, "retweetedDisplay")->isVisible(), !retweetLine.isEmpty());
        if (!retweetLine.isEmpty())
            QCOMPARE(textOf(tweet, "retweetedDisplay"), retweetLine);
        else
            QCOMPARE(part(tweet, "retweetedDisplay")->size(), QSizeF(0, 0));
    }

    // The row's height is the sum of its parts; a retweet adds its line.
    void measure_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("retweet");
        QTest::newRow("tweet") << kHeaderTweet << false;
        QTest::newRow("retweet") << kRetweet << true;
    }
    void measure()
    {
        QFETCH(QString, id);
        QFETCH(bool, retweet);
        QuickFixture f;
        TweetItemRendererBase *tweet = single(f, rowOf(m_rows, id));
        QVERIFY(tweet);
        const QVariantMap styles = TweetItemRendererBase::defaultStyles();
        auto style = [&styles](const char *name) {
            return styles.value(QLatin1String(name)).toInt();
        };
        qreal expected = style("paddingTop") + style("paddingBottom")
                         + part(tweet, "userNameDisplay")->implicitHeight()
                         + part(tweet, "tweetDisplay")->implicitHeight() + style("gapVertical")
                         + 10;
        if (retweet)
            expected += part(tweet, "retweetedDisplay")->implicitHeight() + style("gapVertical");
        QCOMPARE(tweet->implicitHeight(), expected);
        QCOMPARE(tweet->height(), expected);
        QCOMPARE(part(tweet, "tweetDisplay")->width(),
                 480.0 - style("paddingLeft") - style("paddingRight") - style("iconWidth")
                     - style("gapHorizontal"));
        // The text sits under the header line, the retweet line under the text.
        QQuickItem *text = part(tweet, "tweetDisplay");
        QVERIFY(text->y()
                >= part(tweet, "userNameDisplay")->y() + part(tweet, "userNameDisplay")->height());
        if (retweet)
            QCOMPARE(part(tweet, "retweetedDisplay")->y(),
                     text->y() + text->height() + style("gapVertical"));
    }

    // Names are cut to the room the age leaves; the age never is.
    void header_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<bool>("userNameFits");
        QTest::newRow("name fits, screen name cut to the rest") << "Valdren Vosk" << true;
        QTest::newRow("name wider than the room") << QString(60, QLatin1Char('W')) << false;
    }
    void header()
    {
        QFETCH(QString, userName);
        QFETCH(bool, userNameFits);
        QVariantMap record = rowOf(m_rows, kHeaderTweet);
        record.insert(QStringLiteral("user_name"), userName);
        record.insert(QStringLiteral("user_screen_name"), QString(80, QLatin1Char('s')));
        QuickFixture f;
        TweetItemRendererBase *tweet = single(f, record);
        QVERIFY(tweet);
        const QVariantMap styles = TweetItemRendererBase::defaultStyles();
        auto style = [&styles](const char *name) {
            return styles.value(QLatin1String(name)).toInt();
        };
        QQuickItem *user = part(tweet, "userNameDisplay");
        QQuickItem *screen = part(tweet, "screenNameDisplay");
        QQuickItem *age = part(tweet, "dateCreatedDisplay");
        const qreal textLeft = style("paddingLeft") + style("iconWidth") + style("gapHorizontal");
        const qreal textWidth = 480 - style("paddingLeft") - style("paddingRight")
                                - style("iconWidth") - style("gapHorizontal");
        const qreal room = textWidth - age->implicitWidth() - style("wordSpacing");

        QCOMPARE(age->width(), age->implicitWidth());
        QCOMPARE(age->x(), 480 - style("paddingRight") - age->implicitWidth());
        QCOMPARE(user->x(), textLeft);
        if (userNameFits) {
            QCOMPARE(user->width(), user->implicitWidth());
            QCOMPARE(screen->width(), room - user->width() - style("wordSpacing"));
            QVERIFY(screen->width() < screen->implicitWidth());
            QCOMPARE(screen->x(), textLeft + user->width() + style("wordSpacing"));
        } else {
            QCOMPARE(user->width(), room);
            QCOMPARE(screen->width(), 0.0);
        }
        // All three sit on the bottom of one line.
        QCOMPARE(user->y() + user->height(), age->y() + age->height());
        QCOMPARE(screen->y() + screen->height(), age->y() + age->height());
    }

    // By the density class alone: a high-resolution screen of a lower
    // class keeps the normal avatar.
    void avatarByDensity_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("column");
        QTest::newRow("160") << 160 << QSize(480, 800) << "profile_image_url_normal";
        QTest::newRow("240") << 240 << QSize(480, 800) << "profile_image_url_normal";
        QTest::newRow("320") << 320 << QSize(480, 800) << "profile_image_url_bigger";
        QTest::newRow("160, high resolution")
            << 160 << QSize(1200, 1600) << "profile_image_url_normal";
        QTest::newRow("240, high resolution")
            << 240 << QSize(1080, 1920) << "profile_image_url_normal";
    }
    void avatarByDensity()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        QFETCH(QString, column);
        TestDevice device(dpi, size);
        QuickFixture f;
        const QVariantMap record = rowOf(m_rows, kRetweet);
        TweetItemRendererBase *tweet = single(f, record);
        QVERIFY(tweet);
        QCOMPARE(tweet->icon(), record.value(column).toString());
        QCOMPARE(part(tweet, "iconDisplay")->property("source").toUrl(),
                 QUrl(record.value(column).toString()));
        QCOMPARE(part(tweet, "iconDisplay")->property("cache").value<ImageCache *>(),
                 ImageCache::avatars());
        QVERIFY(ImageCache::avatars() != ImageCache::shared());
    }

    // Before a record, and for a record without a usable avatar address, the
    // packaged picture shows.
    void placeholderAvatar_data()
    {
        QTest::addColumn<QVariant>("address");
        QTest::newRow("no record") << QVariant();
        QTest::newRow("no avatar") << QVariant(QString());
        QTest::newRow("not a web address") << QVariant(QStringLiteral("file:///etc/passwd"));
        QTest::newRow("wrong type") << QVariant(QVariantList{1, 2});
    }
    void placeholderAvatar()
    {
        QFETCH(QVariant, address);
        QuickFixture f;
        QQuickItem *tweet = nullptr;
        if (!address.isValid()) {
            tweet = f.make("import Wendrel\nTweetItemRenderer {}");
        } else {
            QVariantMap record = rowOf(m_rows, kRetweet);
            record.insert(QStringLiteral("profile_image_url_normal"), address);
            tweet = single(f, record);
        }
        QVERIFY(tweet);
        f.settle();
        QQuickItem *icon = part(tweet, "iconDisplay");
        QCOMPARE(icon->property("source").toUrl(), QUrl(TweetItemRendererBase::PLACEHOLDER));
        QCOMPARE(icon->property("status").toInt(), 2 /* Ready */);
    }

    // A tap at the row chooses it: the text then shows its entities as
    // links; a tap on a link opens it with the system; the next row's tap
    // brings the plain text back.
    void selectionShowsLinks()
    {
        OpenedUrls opened;
        QuickFixture f;
        QVariantList rows{rowOf(m_rows, kHeaderTweet), rowOf(m_rows, kRetweet)};
        QQuickItem *list = makeList(f, rows);
        TweetItemRendererBase *first = row(list, 0);
        QVERIFY(first);
        auto *text = part(first, "tweetDisplay");
        QVERIFY(!text->property("text").toString().contains(QStringLiteral("<a ")));
        QCOMPARE(text->property("hoveredLink").toString(), QString());

        QTest::mouseClick(&f.view, Qt::LeftButton, {},
                          QuickFixture::centreOf(part(first, "iconBox")));
        QVERIFY(first->selected());
        f.settle();
        const QString linked = text->property("text").toString();
        QVERIFY(linked.contains(
            QStringLiteral("<a href=\"https://twitter.test/#!/search?q=%23budget\"")));
        QVERIFY(linked.contains(
            QStringLiteral("<a href=\"http://www.example.org/sessions/2013-07-01\"")));
        QVERIFY(linked.contains(QStringLiteral("<a href=\"https://twitter.test/harbourboard\"")));
        QVERIFY(opened.urls.isEmpty());

        // Find the hashtag's link on screen and tap it.
        QPoint linkPoint;
        for (int y = 2; y < text->height() && linkPoint.isNull(); y += 3) {
            for (int x = 2; x < text->width(); x += 3) {
                QString at;
                QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, at),
                                          Q_ARG(qreal, x), Q_ARG(qreal, y));
                if (at.contains(QStringLiteral("search"))) {
                    linkPoint = text->mapToScene(QPointF(x, y)).toPoint();
                    break;
                }
            }
        }
        QVERIFY(!linkPoint.isNull());
        QTest::mouseClick(&f.view, Qt::LeftButton, {}, linkPoint);
        QCOMPARE(opened.urls,
                 (QList<QUrl>{QUrl(QStringLiteral("https://twitter.test/#!/search?q=%23budget"))}));
        QVERIFY(first->selected());

        TweetItemRendererBase *second = row(list, 1);
        QTest::mouseClick(&f.view, Qt::LeftButton, {},
                          QuickFixture::centreOf(part(second, "iconBox")));
        f.settle();
        QVERIFY(!first->selected());
        QVERIFY(!text->property("text").toString().contains(QStringLiteral("<a ")));
    }

    void linksOpenOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://twitter.test/harbourboard" << true;
        QTest::newRow("http") << "http://www.example.org/a?b=1&c=2" << true;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("no host") << "http:///x" << false;
        QTest::newRow("empty") << "" << false;
    }
    void linksOpenOnlyWebAddresses()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        OpenedUrls opened;
        TweetItemRendererBase renderer;
        renderer.linkTapped(link);
        QCOMPARE(opened.urls.size(), opens ? 1 : 0);
    }

    // The text reaches the rich-text field as Twitter escapes it; nothing in
    // a tweet turns into markup but the store's own links.
    void safeHtml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("anchors");
        QTest::addColumn<QString>("html");
        QTest::newRow("escaped entities stay")
            << "Fish &amp; chips, 1 &lt; 2 &gt; 0" << false << "Fish &amp; chips, 1 &lt; 2 &gt; 0";
        QTest::newRow("stray markup shows as text")
            << "<img src=\"http://x/y.png\"> & <b>bold</b>" << false
            << "&lt;img src=\"http://x/y.png\"&gt; &amp; &lt;b&gt;bold&lt;/b&gt;";
        QTest::newRow("store links stay in the linked form")
            << "a <a href=\"https://t.test/x\" rel=\"nofollow\" target=\"_blank\">#x</a>" << true
            << "a <a href=\"https://t.test/x\" rel=\"nofollow\" target=\"_blank\">#x</a>";
        QTest::newRow("no links in the plain form")
            << "<a href=\"https://t.test/x\" rel=\"nofollow\" target=\"_blank\">#x</a>" << false
            << "&lt;a href=\"https://t.test/x\" rel=\"nofollow\" target=\"_blank\"&gt;#x&lt;/a&gt;";
        QTest::newRow("other anchors are text") << "<a href=\"x\" onclick=\"y\">z</a>" << true
                                                << "&lt;a href=\"x\" onclick=\"y\"&gt;z</a>";
        QTest::newRow("line breaks") << "one\ntwo" << false << "one<br>two";
        QTest::newRow("other entities become characters")
            << "it&apos;s &#8364;5 &#x3C;b&#x3e; &#0; &#55296;" << false
            << "it's \u20ac5 &lt;b&gt; &amp;#0; &amp;#55296;";
        QTest::newRow("emoji pass") << QStringLiteral("\U0001F44D\U0001F3FD ok") << false
                                    << QStringLiteral("\U0001F44D\U0001F3FD ok");
    }
    void safeHtml()
    {
        QFETCH(QString, text);
        QFETCH(bool, anchors);
        QFETCH(QString, html);
        QCOMPARE(TweetItemRendererBase::safeHtml(text, anchors), html);
    }

    // The list tells its rows which one the pointer is over and which one it
    // presses: one row at a time, by real input at window coordinates.
    void hoverAndPressFollowThePointer()
    {
        QuickFixture f;
        QQuickItem *list = makeList(f, {rowOf(m_rows, kHeaderTweet), rowOf(m_rows, kRetweet)});
        QVERIFY(list);
        TweetItemRendererBase *first = row(list, 0);
        TweetItemRendererBase *second = row(list, 1);
        QVERIFY(first && second);
        const QPoint onFirst = QuickFixture::centreOf(part(first, "iconBox"));
        const QPoint onSecond = QuickFixture::centreOf(part(second, "iconBox"));

        // From away from the rows (a move to where the pointer already is
        // would not count).
        QTest::mouseMove(&f.view, QPoint(470, 790));
        QTest::mouseMove(&f.view, onSecond);
        QTRY_VERIFY(second->hovered());
        QVERIFY(!first->hovered());
        QTest::mouseMove(&f.view, onFirst);
        QTRY_VERIFY(first->hovered());
        QVERIFY(!second->hovered());

        QTest::mousePress(&f.view, Qt::LeftButton, {}, onFirst);
        QVERIFY(first->pressed());
        QVERIFY(!second->pressed());
        QVERIFY(!part(first, "backgroundGradient")->isVisible());
        QTest::mouseRelease(&f.view, Qt::LeftButton, {}, onFirst);
        QVERIFY(!first->pressed());
        QVERIFY(first->selected());

        QTest::mouseMove(&f.view, QPoint(470, 790));
        QTRY_VERIFY(!first->hovered());
        QVERIFY(!second->hovered());
    }

    // The avatar box follows the row's styles; the background follows the
    // row's pressed, chosen and hovered flags.
    void stylesAndBackground()
    {
        QVariantMap styles = TweetItemRendererBase::defaultStyles();
        styles.insert(QStringLiteral("iconWidth"), 48);
        styles.insert(QStringLiteral("iconHeight"), 40);
        styles.insert(QStringLiteral("alternatingItemColors"), QVariantList{0x111111, 0x222222});
        StyleManager::instance()->setDeclaration(TweetItemRendererBase::SELECTOR, styles);
        QuickFixture f;
        QQuickItem *list = makeList(f, {rowOf(m_rows, kHeaderTweet), rowOf(m_rows, kRetweet)});
        TweetItemRendererBase *first = row(list, 0);
        TweetItemRendererBase *second = row(list, 1);
        // Away from both rows, so neither is hovered (a move to where the
        // pointer already is would not count).
        QTest::mouseMove(&f.view, QPoint(460, 780));
        QTest::mouseMove(&f.view, QPoint(470, 790));
        QTRY_VERIFY(!first->hovered());
        QCOMPARE(part(first, "iconBox")->size(), QSizeF(48, 40));
        QCOMPARE(part(first, "iconDisplay")->size(), QSizeF(48, 40));
        QCOMPARE(part(first, "iconBox")->property("color").value<QColor>(),
                 QColor::fromRgb(StyleManager::toRgb(styles.value("iconBgColor"))));

        QCOMPARE(first->backgroundColor(), QColor(0x11, 0x11, 0x11));
        QCOMPARE(second->backgroundColor(), QColor(0x22, 0x22, 0x22));
        QVERIFY(part(first, "backgroundGradient")->isVisible());
        first->setHovered(true);
        QCOMPARE(first->backgroundColor().rgb() & 0xffffff,
                 StyleManager::toRgb(styles.value("rollOverColor")));
        first->setSelected(true);
        QCOMPARE(first->backgroundColor().rgb() & 0xffffff,
                 StyleManager::toRgb(styles.value("selectionColor")));
        QVERIFY(!part(first, "backgroundGradient")->isVisible());
        first->setPressed(true);
        QCOMPARE(first->backgroundColor().rgb() & 0xffffff,
                 StyleManager::toRgb(styles.value("downColor")));
        first->setSelected(false);
        QVERIFY(!part(first, "backgroundGradient")->isVisible());
        first->setPressed(false);
        QVERIFY(part(first, "backgroundGradient")->isVisible());
    }

    // As drawn: a row not chosen shows its fill under the faint gradient
    // from 0x999999 to 0x666666 at alpha 0.1; a chosen row its selection
    // colour alone.
    void backgroundLook_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("not chosen") << false;
        QTest::newRow("chosen") << true;
    }
    void backgroundLook()
    {
        QFETCH(bool, chosen);
        const QVariantMap styles = TweetItemRendererBase::defaultStyles();
        QuickFixture f;
        QQuickItem *list = makeList(f, {rowOf(m_rows, kRetweet), rowOf(m_rows, kHeaderTweet)});
        QVERIFY(list);
        if (chosen)
            list->setProperty("currentIndex", 0);
        TweetItemRendererBase *tweet = row(list, 0);
        QVERIFY(tweet && tweet->height() > 20);
        // Away from the rows, so neither is hovered (a move to where the
        // pointer already is would not count).
        QTest::mouseMove(&f.view, QPoint(460, 780));
        QTest::mouseMove(&f.view, QPoint(470, 790));
        QTRY_VERIFY(!tweet->hovered());
        f.settle();
        const QImage shot = f.view.grabWindow();
        // In the right padding, clear of the text: just under the top edge
        // and just over the separator.
        const QPoint top = tweet->mapToScene(QPointF(tweet->width() - 2, 1)).toPoint();
        const QPoint bottom =
            tweet->mapToScene(QPointF(tweet->width() - 2, tweet->height() - 3)).toPoint();
        const auto over = [](const QColor &under, QRgb shade) {
            const auto mix = [](int a, int b) { return qRound(a * 0.9 + b * 0.1); };
            return QColor(mix(under.red(), qRed(shade)), mix(under.green(), qGreen(shade)),
                          mix(under.blue(), qBlue(shade)));
        };
        const QColor fill = QColor::fromRgb(
            StyleManager::toRgb(chosen ? styles.value("selectionColor")
                                       : styles.value("alternatingItemColors").toList().value(0)));
        const QColor topWanted = chosen ? fill : over(fill, 0x999999);
        const QColor bottomWanted = chosen ? fill : over(fill, 0x666666);
        QVERIFY2(coloursNear(shot.pixelColor(top), topWanted, 2),
                 qPrintable(shot.pixelColor(top).name() + " for " + topWanted.name()));
        QVERIFY2(coloursNear(shot.pixelColor(bottom), bottomWanted, 2),
                 qPrintable(shot.pixelColor(bottom).name() + " for " + bottomWanted.name()));
    }

    // A row reused for another record shows only that record.
    void reuse()
    {
        QuickFixture f;
        TweetItemRendererBase *tweet = single(f, rowOf(m_rows, kRetweet));
        QVERIFY(tweet);
        tweet->setRecord(rowOf(m_rows, kHeaderTweet));
        f.settle();
        QCOMPARE(textOf(tweet, "userNameDisplay"), QStringLiteral("Valdren Vosk"));
        QVERIFY(!part(tweet, "retweetedDisplay")->isVisible());
        QVERIFY(textOf(tweet, "tweetDisplay").contains(QStringLiteral("#budget")));
    }

    // Rows with missing or wrongly typed columns draw what they can.
    void oddRecords_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::newRow("empty") << QVariantMap();
        QTest::newRow("wrong types") << QVariantMap{{"user_name", QVariantList{1}},
                                                    {"date_created", QVariantMap{}},
                                                    {"is_retweet", "yes"},
                                                    {"title", 42},
                                                    {"title_as_html", QVariant()}};
        QTest::newRow("date not a date") << QVariantMap{{"date_created", "soon"}, {"title", "x"}};
    }
    void oddRecords()
    {
        QFETCH(QVariantMap, record);
        QuickFixture f;
        TweetItemRendererBase *tweet = single(f, record);
        QVERIFY(tweet);
        QCOMPARE(textOf(tweet, "dateCreatedDisplay"), QString());
        QVERIFY(!tweet->retweeted());
        QVERIFY(tweet->height() > 0);
    }
};

QTEST_MAIN(tst_TweetItemRenderer)
#include "tst_TweetItemRenderer.moc"
