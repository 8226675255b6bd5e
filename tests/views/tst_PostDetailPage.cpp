/*
 * Checks the post screen from opening to background sync: the values it fills from the stored
 * record, the file and video lists it parses from JSON columns, and what it does when a sync
 * succeeds, fails or finds the post gone. Tests open the screen over a fresh harness, then fire
 * its sync timer by hand instead of waiting for the interval. Expected values mostly come from
 * storedPost, which reads the store apart from the screen. The time zone and the simulated device
 * change what is shown, so tests that depend on them set them before opening the page.
 */
#include "PostScreenHarness.h"

#include "OpenedUrls.h"
#include "TestDevice.h"

#include "components/SharingPanel.h"
#include "core/AppContext.h"
#include "core/RowCollection.h"
#include "database/PostDAO.h"
#include "views/PostDetailPage.h"
#include "views/WebPage.h"

#include <QJsonDocument>

#include <ctime>

namespace {

// This post must have a non-empty files_json; the file tests take its first row without a further
// check.
const QString WITH_FILES = QStringLiteral("467124a3-db9d-5dc5-aa6c-cdac3b59e829");
// This post must have at least one entry in youtubes_json, because storedVideoReplacesThePicture
// takes the first one unchecked.
const QString WITH_VIDEO = QStringLiteral("f22adc17-385d-5ef6-a39a-c18114bc8391");

// Returns an empty map when no row has the id, which goneRecordKeepsTheScreen uses as the sign
// that the record was deleted.
QVariantMap storedPost(const QString &id)
{
    PostDAO dao;
    dao.setMode(PostDAO::RECORD_MODE);
    dao.setId(id);
    const QVariantList rows = dao.find();
    return rows.isEmpty() ? QVariantMap() : rows.first().toMap();
}

} // namespace

class tst_PostDetailPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<PostScreenHarness> m_world;
    // Lives as long as the test object, unlike the harness, so init has to clear its list; fileRow
    // compares the whole list and would fail on a leftover address.
    OpenedUrls m_opened;

    PostDetailPage *openPost(const QVariantMap &init)
    {
        return m_world->openPage<PostDetailPage>(QStringLiteral("PostDetailPage"), init);
    }

private slots:
    void initTestCase()
    {
        // Dates read the same wherever the tests run.
        qputenv("TZ", "UTC");
        // Makes the C library take up the changed variable; setting the environment alone does not
        // guarantee that for every time function.
        tzset();
    }

    void init()
    {
        m_opened.urls.clear();
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
    }
    void cleanup() { m_world.reset(); }

    void fillShowsTheRecord()
    {
        const QVariantMap stored = storedPost(WITH_FILES);
        QVERIFY(!stored.isEmpty());
        // The row's titles differ from the stored ones, so the checks show where each goes: the
        // screen displays the record's values, while the file rows carry the row's titles as page
        // titles.
        PostDetailPage *page =
            openPost({{"id", WITH_FILES}, {"title", "Row title"}, {"subtitle", "Row sub"}});
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        QCOMPARE(page->titleValue(), stored.value("title").toString());
        QCOMPARE(page->subtitleValue(), stored.value("subtitle").toString());
        QCOMPARE(page->bylineValue(), stored.value("byline").toString());
        QCOMPARE(page->contentValue(), stored.value("content").toString());
        QCOMPARE(page->dateValue(), QStringLiteral("04/06/25"));
        QCOMPARE(page->sharingPanel()->url(), stored.value("url").toString());
        // Files have a list of their own; the general list collection stays empty.
        QCOMPARE(page->listCollection()->count(), 0);

        const QVariantList files =
            QJsonDocument::fromJson(stored.value("files_json").toByteArray()).toVariant().toList();
        QVERIFY(!files.isEmpty());
        QCOMPARE(page->filesListCollection()->count(), files.size());
        const QVariantMap file = files.first().toMap();
        const QVariantMap row = page->filesListCollection()->get(0).toMap();
        // The whole map is compared, so an extra or missing key fails too. The file's type becomes
        // the row's subtitle, and the resource is the fixed word "file".
        const QVariantMap expected{{"pageName", "WebPage"},        {"pageTitle", "Row title"},
                                   {"pageSubtitle", "Row sub"},    {"name", file.value("name")},
                                   {"title", file.value("title")}, {"subtitle", file.value("type")},
                                   {"resource", "file"},           {"url", file.value("url")}};
        QCOMPARE(row, expected);
        QCOMPARE(page->filesList()->property("count").toInt(), files.size());
        QCOMPARE(m_world->actionButton()->type(), QStringLiteral("share"));
        QVERIFY(m_world->look(QStringLiteral("post")));
    }

    // Stored at 18:30 local time, shown by its UTC wall time: ten hours
    // behind UTC that is the next morning.
    void dateShownInUtcWallTime_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTC") << QByteArray("UTC") << "04/06/25";
        // 18:30 on 04/06 plus ten hours is 04:30 on 04/07.
        QTest::newRow("ten hours behind UTC") << QByteArray("Pacific/Honolulu") << "04/07/25";
    }
    void dateShownInUtcWallTime()
    {
        QFETCH(QByteArray, zone);
        // The zone has to change before the page opens, because opening it already fills the date.
        qputenv("TZ", zone);
        tzset();
        // The text is kept in a local so the zone can be restored before anything is compared.
        const QString shown = openPost({{"id", WITH_FILES}})->dateValue();
        qputenv("TZ", "UTC");
        tzset();
        // QTEST leaves the function on a mismatch; placed after the restore, it cannot leave the
        // other zone set for later tests.
        QTEST(shown, "shown");
    }

    void resourceAndLookup_data()
    {
        // A given resource is used as it is. Otherwise it is "post-detail-" plus the id, or plus
        // the name when there is no id. The "@video" marker is swapped in the test body, because
        // this function runs before init has set up a harness to read the real name from.
        QTest::addColumn<QVariantMap>("init");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("shownId");
        const QString video = WITH_VIDEO;
        QTest::newRow("id") << QVariantMap{{"id", WITH_FILES}} << "post-detail-" + WITH_FILES
                            << WITH_FILES;
        QTest::newRow("name") << QVariantMap{{"name", "@video"}} << "post-detail-@video" << video;
        QTest::newRow("id wins over name") << QVariantMap{{"id", WITH_FILES}, {"name", "@video"}}
                                           << "post-detail-" + WITH_FILES << WITH_FILES;
        QTest::newRow("own resource") << QVariantMap{{"id", WITH_FILES}, {"resource", "posts-blog"}}
                                      << "posts-blog" << WITH_FILES;
        // The resource is still built from the name, but no post is found, so the DAO's id and the
        // title stay empty.
        QTest::newRow("unknown name")
            << QVariantMap{{"name", "no-such-post"}} << "post-detail-no-such-post"
            << "";
    }
    void resourceAndLookup()
    {
        QFETCH(QVariantMap, init);
        QFETCH(QString, resource);
        QFETCH(QString, shownId);
        // Names of stored posts are looked up by the test, not guessed.
        if (init.value("name") == QLatin1String("@video")) {
            const QString name = storedPost(WITH_VIDEO).value("name").toString();
            // The "id wins over name" row gets the real name too, so its id and name point to two
            // different posts and the result shows which one counted.
            init.insert("name", name);
            resource.replace("@video", name);
        }
        PostDetailPage *page = openPost(init);
        QCOMPARE(page->node()->resource(), resource);
        QCOMPARE(page->dao()->resource(), resource);
        QCOMPARE(page->dao()->mode(), PostDAO::RECORD_MODE);
        // When only a name was given, the DAO must end up with the id of the post found by it.
        QCOMPARE(page->dao()->id().toString(), shownId);
        QCOMPARE(page->titleValue(),
                 shownId.isEmpty() ? QString() : storedPost(shownId).value("title").toString());
    }

    void firstVideo_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("play");
        QTest::addColumn<QString>("image");
        // Two entries, to show that only the first is played and pictured.
        const QString two =
            "[{\"id\":\"V1\",\"image_normal_url\":\"http://pics/v1.jpg\"},{\"id\":\"V2\"}]";
        QTest::newRow("desktop") << "desktop 1.0" << two
                                 << "http://www.youtube.example.com/v/V1&autoplay=1"
                                 << "http://pics/v1.jpg";
        QTest::newRow("ios") << "ios 6.1" << two << "https://m.youtube.example.com/#/watch?v=V1"
                             << "http://pics/v1.jpg";
        // An empty picture address makes the screen build one from the video id.
        QTest::newRow("no picture") << "desktop 1.0"
                                    << "[{\"id\":\"V3\",\"image_normal_url\":\"\"}]"
                                    << "http://www.youtube.example.com/v/V3&autoplay=1"
                                    << "http://img.youtube.example.com/vi/V3/0.jpg";
        // The id is one address component: it cannot reach another path, a
        // query or a fragment of the video site.
        const QString hostile = "[{\"id\":\"abc/../../x?y=1#z\"}]";
        // In the encoded id each slash becomes %2F, the question mark %3F, the equals sign %3D and
        // the hash %23, while letters, digits and dots stay as they are.
        QTest::newRow("hostile id") << "desktop 1.0" << hostile
                                    << "http://www.youtube.example.com/v/"
                                       "abc%2F..%2F..%2Fx%3Fy%3D1%23z&autoplay=1"
                                    << "http://img.youtube.example.com/vi/"
                                       "abc%2F..%2F..%2Fx%3Fy%3D1%23z/0.jpg";
        QTest::newRow("hostile id, ios") << "ios 6.1" << hostile
                                         << "https://m.youtube.example.com/#/watch?v="
                                            "abc%2F..%2F..%2Fx%3Fy%3D1%23z"
                                         << "http://img.youtube.example.com/vi/"
                                            "abc%2F..%2F..%2Fx%3Fy%3D1%23z/0.jpg";
        QTest::newRow("invalid") << "desktop 1.0"
                                 << "[{\"id\":"
                                 << ""
                                 << "";
        // Valid JSON without a video must have the same effect as JSON that does not parse.
        QTest::newRow("empty") << "desktop 1.0"
                               << "[]"
                               << ""
                               << "";
    }
    void firstVideo()
    {
        QFETCH(QString, os);
        QFETCH(QString, json);
        QFETCH(QString, play);
        QFETCH(QString, image);
        TestDevice device;
        device.setOs(os);
        // No stored post matches this name, so the play and picture values start empty and the
        // rows without a video can expect them still empty.
        PostDetailPage *page = openPost({{"name", "no-such-post"}});
        // One row is put in beforehand so that an emptied list (0) can be told from an untouched
        // one (1).
        page->youTubesListCollection()->append(QVariantMap{{"id", "old"}});
        // Attached after opening, so it counts only the change made by the call below.
        QSignalSpy played(page, &PostDetailPage::youTubeValueChanged);
        page->youTubeFill(json);
        QCOMPARE(page->youTubeValue(), play);
        QCOMPARE(page->imageValue(), image);
        QCOMPARE(played.size(), play.isEmpty() ? 0 : 1);
        // A used video list is emptied and stays so.
        QCOMPARE(page->youTubesListCollection()->count(), play.isEmpty() ? 1 : 0);
    }

    void storedVideoReplacesThePicture()
    {
        const QVariantMap stored = storedPost(WITH_VIDEO);
        const QVariantMap video =
            QJsonDocument::fromJson(stored.value("youtubes_json").toByteArray())
                .toVariant()
                .toList()
                .first()
                .toMap();
        // Opening the post must be enough to fill the video; the test never calls youTubeFill
        // itself.
        PostDetailPage *page = openPost({{"id", WITH_VIDEO}});
        QCOMPARE(page->imageValue(), video.value("image_normal_url").toString());
        QCOMPARE(page->youTubeValue(), "http://www.youtube.example.com/v/"
                                           + video.value("id").toString() + "&autoplay=1");
    }

    void filesKeepTheListOnNoFiles_data()
    {
        // Three ways to have no files: JSON that does not parse, a valid but empty list, and a
        // valid object where a list is expected.
        QTest::addColumn<QString>("json");
        QTest::newRow("invalid") << "{oops";
        QTest::newRow("empty") << "[]";
        QTest::newRow("not a list") << "{\"name\":\"a\"}";
    }
    void filesKeepTheListOnNoFiles()
    {
        QFETCH(QString, json);
        PostDetailPage *page = openPost({{"id", WITH_FILES}});
        const QVariantList before = page->filesListCollection()->rows();
        // Without this check, two empty lists would compare equal below and prove nothing.
        QVERIFY(!before.isEmpty());
        page->fileFill(json);
        QCOMPARE(page->filesListCollection()->rows(), before);
    }

    void valuesAreNeverCleared()
    {
        PostDetailPage *page = openPost({{"id", WITH_FILES}});
        const QString title = page->titleValue();
        QSignalSpy changed(page, &PostDetailPage::titleValueChanged);
        // Writes straight to the table, so the screen learns of the change only through the fill
        // call below. NULL and the empty string are both tried, and neither may replace a value
        // already shown.
        SqliteStatement blank(AppContext::instance()->db()->conn());
        QVERIFY(blank.prepare("UPDATE main.posts SET title = NULL, byline = '' WHERE id = :id"));
        blank.bindValue(":id", WITH_FILES);
        QVERIFY(blank.exec());
        page->fill();
        QCOMPARE(page->titleValue(), title);
        QVERIFY(!page->bylineValue().isEmpty());
        // The title must not even be announced as changed, let alone cleared.
        QCOMPARE(changed.size(), 0);
    }

    void fileRow_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("outside");
        // Only on Android does the file go to an outside opener; the other two systems show it in
        // a web page inside the app.
        QTest::newRow("android") << "android 4.0" << true;
        QTest::newRow("desktop") << "desktop 1.0" << false;
        QTest::newRow("ios") << "ios 6.1" << false;
    }
    void fileRow()
    {
        QFETCH(QString, os);
        QFETCH(bool, outside);
        TestDevice device;
        device.setOs(os);
        PostDetailPage *page =
            openPost({{"id", WITH_FILES}, {"title", "Post"}, {"subtitle", "Sub"}});
        const QVariantMap file = page->filesListCollection()->get(0).toMap();
        page->listChange(file);
        if (outside) {
            QCOMPARE(m_opened.urls, QList<QUrl>{QUrl(file.value("url").toString())});
            // The post screen must still be on top, so nothing was opened inside the app as well.
            QCOMPARE(m_world->top<PostDetailPage>(), page);
            return;
        }
        QVERIFY(m_opened.urls.isEmpty());
        auto *web = m_world->top<WebPage>();
        QVERIFY(web);
        QCOMPARE(web->node()->pageName(), QStringLiteral("WebPage"));
        QCOMPARE(web->node()->url(), file.value("url").toString());
        // These titles come from the pageTitle and pageSubtitle in the file row, which the post
        // took from its own opening values.
        QCOMPARE(m_world->pages->pageActionBar()->title(), QStringLiteral("Post"));
        QCOMPARE(m_world->pages->pageActionBar()->subtitle(), QStringLiteral("Sub"));
    }

    // A tap on a file row where the window shows it chooses the row and
    // opens the file.
    void fileRowTapped()
    {
        TestDevice device;
        // Fixed to desktop because on Android the tap would open the file outside and no web page
        // would appear.
        device.setOs(QStringLiteral("desktop 1.0"));
        PostDetailPage *page = openPost({{"id", WITH_FILES}, {"title", "Post"}});
        QQuickItem *list = page->filesList();
        QVERIFY(m_world->tapRow(page, list, 0));
        QCOMPARE(list->property("currentIndex").toInt(), 0);
        auto *web = m_world->top<WebPage>();
        QVERIFY(web);
        QCOMPARE(web->node()->url(),
                 page->filesListCollection()->get(0).toMap().value("url").toString());
    }

    void threshold_data()
    {
        // Ages are in minutes, so a second ago is 1/60, about 0.017. With a refresh time of 0 that
        // is already due, but an age of exactly 0 is not: the age must be greater than the limit.
        // NaN means no sync was ever recorded.
        QTest::addColumn<double>("age");
        QTest::addColumn<bool>("timer");
        QTest::newRow("never synced") << qQNaN() << true;
        QTest::newRow("this very moment") << 0.0 << false;
        QTest::newRow("a second ago") << 1.0 / 60 << true;
    }
    void threshold()
    {
        QFETCH(double, age);
        QFETCH(bool, timer);
        // The record has to be written before the page opens, since opening decides whether a
        // timer is created.
        if (!qIsNaN(age))
            m_world->recordSync("post-detail-" + WITH_FILES, age);
        PostDetailPage *page = openPost({{"id", WITH_FILES}});
        QCOMPARE(page->syncRefreshTime(), 0);
        QCOMPARE(page->syncTimer() != nullptr, timer);
        // The timer is null when no sync is due, so its interval may be read only in the other
        // case.
        if (timer)
            QCOMPARE(page->syncTimer()->interval(), 3333);
    }

    // Coming back: no refill, the chosen file cleared a frame later, and
    // the record due again.
    void returnSyncsAgain()
    {
        PostDetailPage *page = openPost({{"id", WITH_FILES}});
        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        QVERIFY(PostScreenHarness::syncCompleted(page->dao()));
        page->filesList()->setProperty("currentIndex", 0);
        page->listChange(page->filesListCollection()->get(0));
        QVERIFY(m_world->top<WebPage>());
        // The sync above has just been recorded, and an age of exactly zero starts no timer, so
        // the clock must move on before the return.
        m_world->clock->advance(1000);
        // Emptied so that a refill on return would show up as a count above zero.
        page->filesListCollection()->reset();
        m_world->pages->back();
        m_world->settleActivation();
        QCOMPARE(m_world->top<PostDetailPage>(), page);
        QCOMPARE(page->filesListCollection()->count(), 0);
        // Still chosen right after the return; one more pass of the event loop below clears it to
        // -1.
        QCOMPARE(page->filesList()->property("currentIndex").toInt(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(page->filesList()->property("currentIndex").toInt(), -1);
        QVERIFY(page->syncTimer());
    }

    // A post missing locally shows nothing until its record sync creates it.
    void recordSyncCreatesThenFills()
    {
        // Read before the row is deleted, to compare with what the sync brings back.
        const QString title = storedPost(WITH_VIDEO).value("title").toString();
        SqliteStatement drop(AppContext::instance()->db()->conn());
        QVERIFY(drop.prepare("DELETE FROM main.posts WHERE id = :id"));
        drop.bindValue(":id", WITH_VIDEO);
        QVERIFY(drop.exec());
        PostDetailPage *page = openPost({{"id", WITH_VIDEO}});
        QVERIFY(page->titleValue().isEmpty());
        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        QVERIFY(m_world->actionButton()->busy());
        QVERIFY(PostScreenHarness::syncCompleted(page->dao()));
        QCOMPARE(m_world->postRequests().first().value("id"), WITH_VIDEO);
        QCOMPARE(page->titleValue(), title);
        // The video comes from the same new record, so this shows the sync leads to a full fill
        // and not just a new title.
        QVERIFY(!page->youTubeValue().isEmpty());
        QVERIFY(!m_world->actionButton()->busy());
    }

    // A failed record sync brings Share back; tapped on the window, it opens
    // the sharing panel instead of going back.
    void failedSyncBringsShareBack()
    {
        // The route is set before the timer fires, so the page's first request already meets the
        // closed connection.
        m_world->server->routeApi("post.cfc", FixtureServer::Answer::closed());
        PostDetailPage *page = openPost({{"id", WITH_FILES}});
        const QString title = page->titleValue();
        TypedButton *button = m_world->actionButton();
        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        QVERIFY(button->busy());
        // Polls the button because this sync fails and there is no completion to wait for.
        QTRY_VERIFY_WITH_TIMEOUT(!button->busy(), 5000);
        QCOMPARE(button->type(), TypedButton::TYPE_SHARE);
        QCOMPARE(page->titleValue(), title);

        // The click goes to the window at the button's centre, so it takes the usual path of mouse
        // input instead of calling a handler.
        QTest::mouseClick(button->window(), Qt::LeftButton, {}, QuickFixture::centreOf(button));
        QCOMPARE(m_world->top<PostDetailPage>(), page);
        QVERIFY(page->sharingPanel()->isEnabled());
    }

    // An answer without the record deletes it; the screen keeps what it shows.
    void goneRecordKeepsTheScreen()
    {
        // An empty list is a successful answer, so unlike the closed connection above it counts as
        // news that the record is gone.
        m_world->server->routeApi("post.cfc", FixtureServer::Answer::json("[]"));
        PostDetailPage *page = openPost({{"id", WITH_FILES}});
        const QString title = page->titleValue();
        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        QVERIFY(m_world->server->waitForRequests(1));
        // The request arriving does not mean its answer has been handled, so the store is polled
        // until the row has disappeared.
        QTRY_VERIFY(storedPost(WITH_FILES).isEmpty());
        QCOMPARE(page->titleValue(), title);
    }
};

// Supplies the main function that runs the private slots; the moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_PostDetailPage)
#include "tst_PostDetailPage.moc"
