/*
 * Exercises the post list page inside a PostScreenHarness world that init() builds anew before
 * each test function, and again for each row of its data table. A test opens the page from a menu
 * entry or from keys it picks itself, then reads the page's DAO, rows, sync timer and the action
 * button. Expected rows come from a separate PostDAO query rather than from fixed ids. A sync
 * starts when a test fires the page's timer by hand, and the fixture server's answers are set up
 * before the page opens.
 */
#include "StoreListWorld.h"

#include "TestDevice.h"

#include "core/AppContext.h"
#include "core/RowCollection.h"
#include "database/PostDAO.h"
#include "views/PostDetailPage.h"
#include "views/PostListPage.h"

#include <QRegularExpression>
#include <QScopeGuard>

// Qt Test runs the functions under private slots, treating init(), cleanup() and the _data
// functions specially. The helpers above that label are not run on their own.
class tst_PostListPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<PostScreenHarness> m_world;

    PostListPage *openEntry(const QString &title)
    {
        // The menu has to be loaded first, because the entry is looked up by title in rootMenu()
        // right after.
        Wendrel::instance()->menuLoad();
        return StoreListWorld::openEntry<PostListPage>(
            *m_world, StoreListWorld::entry(Wendrel::instance()->rootMenu(), title));
    }
    // Bypasses the menu, so a test decides itself which resource and selectors the node names.
    PostListPage *openList(const QVariantMap &init)
    {
        return m_world->openPage<PostListPage>(QStringLiteral("PostListPage"), init);
    }
    // Queries through its own DAO, so the mode, limit and resource of the page under test have no
    // influence on the reference rows. Both sides still share PostDAO's type query, so equal ids
    // alone would not prove the newest-first order.
    static QVariantList storedPosts(const QString &typeId)
    {
        PostDAO all;
        all.setMode(PostDAO::LIST_BY_TYPE_MODE);
        all.setTypeId(typeId);
        return all.find();
    }

private slots:
    void init()
    {
        m_world = std::make_unique<PostScreenHarness>();
        // If this fails, Qt Test skips the test function, so the tests can use m_world without
        // testing it again.
        QVERIFY(m_world->ready());
    }
    void cleanup() { m_world.reset(); }

    // Each row pairs node keys with the DAO state they must lead to. typeId outranks feature,
    // feature outranks labelId, and with none of them the plain list mode applies. Keys under dao
    // override the mode and the limit of 500.
    void dataAccess_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("rows");

        const QString press = AppContext::instance()->contentType(10);
        // -2: every stored post of the type; -1: not counted.
        const int pressCount = -2;
        QTest::newRow("type") << QVariantMap{{"typeId", press}, {"feature", "f"}}
                              << PostDAO::LIST_BY_TYPE_MODE << 500 << pressCount;
        QTest::newRow("feature") << QVariantMap{{"feature", "f"}, {"labelId", "l"}}
                                 << PostDAO::LIST_BY_FEATURE_MODE << 500 << -1;
        QTest::newRow("label") << QVariantMap{{"labelId", "l"}} << PostDAO::LIST_BY_LABEL_MODE
                               << 500 << 0;
        // 55 is the count of stored posts and lies below the limit of 500, so nothing is cut off.
        // When the stored posts change in number, the "own mode" row needs the same new value.
        QTest::newRow("all") << QVariantMap{} << PostDAO::LIST_MODE << 500 << 55;
        QTest::newRow("limit only")
            << QVariantMap{{"dao", QVariantMap{{"limit", 15}}}} << PostDAO::LIST_MODE << 15 << 15;
        // Needs at least two stored posts of the type, otherwise the count falls short of the
        // limit.
        QTest::newRow("limit, type")
            << QVariantMap{{"typeId", press}, {"dao", QVariantMap{{"limit", 2}}}}
            << PostDAO::LIST_BY_TYPE_MODE << 2 << 2;
        // typeId alone would select the type mode. The explicit mode wins, and the full 55 rows
        // show that the type no longer filters.
        QTest::newRow("own mode") << QVariantMap{{"typeId", press},
                                                 {"dao", QVariantMap{{"mode", "list"}}}}
                                  << PostDAO::LIST_MODE << 500 << 55;
    }
    void dataAccess()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QString, mode);
        QFETCH(int, limit);
        QFETCH(int, rows);
        params.insert("resource", "posts-somewhere");
        PostListPage *page = openList(params);
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        QCOMPARE(page->dao()->resource(), QStringLiteral("posts-somewhere"));
        QCOMPARE(page->dao()->mode(), mode);
        QCOMPARE(page->dao()->limit(), limit);
        QVERIFY(page->dao()->syncContent());
        QCOMPARE(page->navPageName(), QStringLiteral("PostDetailPage"));
        // -2 is resolved here and not in the data function, because Qt Test calls the data
        // function before init() has built the world for the row.
        if (rows == -2)
            rows = int(storedPosts(params.value("typeId").toString()).size());
        // A value of -1 skips the comparison, while 0 still demands an empty list, as in the
        // "label" row.
        if (rows >= 0)
            QCOMPARE(page->listCollection()->count(), rows);
    }

    void shippedEntryListsItsTypeNewestFirst()
    {
        PostListPage *page = openEntry(QStringLiteral("Press Releases"));
        QVERIFY(page);
        QCOMPARE(page->dao()->resource(), QStringLiteral("posts-press-releases"));
        const QVariantList rows = page->listCollection()->rows();
        // With fewer than two rows the order loop below would have nothing to compare and would
        // pass unnoticed.
        QVERIFY(rows.size() > 1);
        // Compares the ids position by position, so a different order fails as well as a missing
        // post.
        QCOMPARE(PostScreenHarness::ids(rows),
                 PostScreenHarness::ids(storedPosts(AppContext::instance()->contentType(10))));
        // The dates are compared as text, which matches time order only while they are written
        // year first with fixed width: "2024-02-01" sorts above "2024-01-31". Posts with equal
        // dates may follow each other.
        for (qsizetype i = 1; i < rows.size(); ++i)
            QVERIFY(rows.at(i - 1).toMap().value("date_written").toString()
                    >= rows.at(i).toMap().value("date_written").toString());
        QCOMPARE(page->list()->property("count").toInt(), int(rows.size()));
        QVERIFY(!m_world->pages->backdrop()->empty());
    }

    void noRowsShowTheEmptyBackdrop()
    {
        // The returned page is not needed: the backdrop belongs to the page stack and is read from
        // there.
        openList({{"labelId", "no-such-label"}});
        QVERIFY(m_world->pages->backdrop()->empty());
    }

    // age is in minutes, and NaN stands for no sync record at all. The limit is 10 minutes, or 99
    // with debug on: 50 minutes would be stale at 10 but is still fresh at 99.
    void threshold_data()
    {
        QTest::addColumn<double>("age");
        QTest::addColumn<bool>("debug");
        QTest::addColumn<bool>("timer");
        QTest::newRow("never synced") << qQNaN() << false << true;
        QTest::newRow("fresh") << 9.0 << false << false;
        QTest::newRow("stale") << 10.5 << false << true;
        QTest::newRow("debug, 50 minutes") << 50.0 << true << false;
        QTest::newRow("debug, 100 minutes") << 100.0 << true << true;
    }
    void threshold()
    {
        QFETCH(double, age);
        QFETCH(bool, debug);
        QFETCH(bool, timer);
        TestDevice device;
        // Debug state and sync record must be in place before the page opens, as the timer is
        // inspected straight after opening.
        device.setDebug(debug);
        if (!qIsNaN(age))
            m_world->recordSync("posts-press-releases", age);
        PostListPage *page = openList({{"resource", "posts-press-releases"}, {"typeId", "t"}});
        QCOMPARE(page->syncRefreshTime(), debug ? 99 : 10);
        // A null timer means that no sync is pending, so the pointer itself shows whether the page
        // found its data stale.
        QCOMPARE(page->syncTimer() != nullptr, timer);
        // Reading the interval is possible only here: QCOMPARE returns from the function on a
        // mismatch, so the pointer is known to be set.
        if (timer)
            QCOMPARE(page->syncTimer()->interval(), 3333);
    }

    // An id in the node turns the page into a pager: it fills no list, starts no sync of its own
    // and offers sharing instead of refreshing.
    void nodeWithIdIsAPager()
    {
        const QVariantList stored = storedPosts(AppContext::instance()->contentType(10));
        PostListPage *page = openList({{"resource", "posts-press-releases"},
                                       {"typeId", AppContext::instance()->contentType(10)},
                                       {"id", stored.first().toMap().value("id")}});
        QVERIFY(page->isDetail());
        QCOMPARE(page->listCollection()->count(), 0);
        QVERIFY(!page->syncTimer());
        // The pager leaves the backdrop alone.
        QVERIFY(!m_world->pages->backdrop()->empty());
        QCOMPARE(m_world->actionButton()->type(), QStringLiteral("share"));
    }

    void syncAsksForTheType()
    {
        const QString press = AppContext::instance()->contentType(10);
        PostListPage *page = openEntry(QStringLiteral("Press Releases"));
        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        // Busy must be set as soon as the timer has fired, before the answer is in. Waiting for
        // the completion first would miss that state.
        QVERIFY(m_world->actionButton()->busy());
        QVERIFY(PostScreenHarness::syncCompleted(page->dao()));
        QVERIFY(!m_world->actionButton()->busy());
        const FixtureServer::Request request = m_world->postRequests().first();
        QCOMPARE(request.value("type_id"), press);
        QCOMPARE(request.value("is_featured"), QStringLiteral("false"));
        QVERIFY(request.value("inc").contains("content"));
        // The finished sync has written its record. An age of exactly 0 relies on the harness
        // clock, which a test moves by hand with advance().
        QCOMPARE(page->dao()->syncHelper()->age(), 0.0);
    }

    // Offline, refused or silent: the failed sync ends the busy state and
    // leaves the list and its sync record as they were; Refresh, tapped on
    // the window, then syncs again instead of going back.
    void failedSyncEndsBusy_data()
    {
        // "error status" gets an answer with status 500, "connection closed" gets none, and "never
        // answered" can end only through the request timeout.
        QTest::addColumn<FixtureServer::Answer>("answer");
        QTest::newRow("error status") << FixtureServer::Answer::json("[]", 500);
        QTest::newRow("connection closed") << FixtureServer::Answer::closed();
        QTest::newRow("never answered") << FixtureServer::Answer::unanswered();
    }
    void failedSyncEndsBusy()
    {
        QFETCH(FixtureServer::Answer, answer);
        const QString timeout = AppContext::instance()->setting("requestTimeout");
        AppContext::instance()->overrideSetting("requestTimeout", "500");
        // AppContext is shared by the whole test run, so the short timeout must not outlive this
        // test. The guard also runs when a failed check returns early. It holds timeout by
        // reference, which works because timeout is declared earlier and so destroyed later.
        const auto restore = qScopeGuard(
            [&timeout] { AppContext::instance()->overrideSetting("requestTimeout", timeout); });
        // The route must be set before the sync fires, or the request would get the server's
        // normal answer.
        m_world->server->routeApi("post.cfc", answer);
        PostListPage *page = openEntry(QStringLiteral("Press Releases"));
        const int shown = page->listCollection()->count();
        TypedButton *button = m_world->actionButton();

        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        QVERIFY(button->busy());
        QTRY_VERIFY_WITH_TIMEOUT(!button->busy(), 10000);
        QCOMPARE(button->type(), TypedButton::TYPE_REFRESH);
        QCOMPARE(page->listCollection()->count(), shown);
        // NaN means the failure was not recorded as a sync, so the list still counts as never
        // synced.
        QVERIFY(qIsNaN(page->dao()->syncHelper()->age()));

        // The click goes to the window at the button's centre, so it reaches the button through
        // normal event delivery, and an item covering it would be noticed.
        QTest::mouseClick(button->window(), Qt::LeftButton, {}, QuickFixture::centreOf(button));
        // Two requests in total: the failed one and the retry.
        QVERIFY(m_world->server->waitForRequests(2));
        QVERIFY(button->busy());
        // The same pointer on top shows that the page was neither closed nor replaced by a new
        // one.
        QCOMPARE(m_world->top<PostListPage>(), page);
        QVERIFY(!Wendrel::instance()->menuEnabled());
    }

    // The opened post carries this list's titles, resource and selectors.
    void nextNode_data()
    {
        QTest::addColumn<QVariantMap>("listInit");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("labelId");
        QTest::addColumn<QString>("typeId");
        // pageTitle "BP" must win over title "Broken Promises" as the heading of the opened post.
        QTest::newRow("titled type list") << QVariantMap{{"title", "Broken Promises"},
                                                         {"pageTitle", "BP"},
                                                         {"pageSubtitle", "Year three"},
                                                         {"typeId", "t5"},
                                                         {"icon", "news"}}
                                          << "BP"
                                          << "Year three"
                                          << ""
                                          << "t5";
        // Without a pageTitle the title is passed on, and keys the list lacks arrive as empty
        // strings.
        QTest::newRow("label list")
            << QVariantMap{{"title", "Labelled"}, {"labelId", "l1"}} << "Labelled"
            << ""
            << "l1"
            << "";
    }
    void nextNode()
    {
        QFETCH(QVariantMap, listInit);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, labelId);
        QFETCH(QString, typeId);
        listInit.insert("resource", "posts-a-list");
        PostListPage *page = openList(listInit);
        // The row is a real stored post but need not belong to the list: "t5" and "l1" serve only
        // as values to find again in the next node.
        const QVariantMap row =
            storedPosts(AppContext::instance()->contentType(10)).first().toMap();
        page->listChange(row);
        auto *post = m_world->top<PostDetailPage>();
        QVERIFY(post);
        Node *next = post->node();
        QCOMPARE(next->pageName(), QStringLiteral("PostDetailPage"));
        QCOMPARE(next->id(), row.value("id").toString());
        QCOMPARE(next->pageTitle(), title);
        QCOMPARE(next->pageSubtitle(), subtitle);
        QCOMPARE(next->resource(), QStringLiteral("posts-a-list"));
        QCOMPARE(next->param("labelId").toString(), labelId);
        QCOMPARE(next->param("typeId").toString(), typeId);
        QCOMPARE(next->icon(), listInit.value("icon").toString());
        QCOMPARE(m_world->pages->pageActionBar()->title(), title);
    }

    // Without a usable database every post screen opens empty, and the
    // stack goes on working.
    void withoutTheDatabase_data()
    {
        QTest::addColumn<QString>("pageName");
        QTest::newRow("home") << "StartPage";
        QTest::newRow("list") << "PostListPage";
        QTest::newRow("post") << "PostDetailPage";
    }
    void withoutTheDatabase()
    {
        QFETCH(QString, pageName);
        // Closed after the harness is ready and before the page opens, so the failure hits the
        // page's own DAO.
        SqliteConnection &connection = AppContext::instance()->db()->conn();
        connection.close();
        // Must be registered before the page opens. Qt Test also fails the test when an announced
        // message does not arrive, so this line checks the warning too.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("its store PostDAO .*cannot be used"));
        m_world->pages->nav(
            m_world->node({{"pageName", pageName}, {"id", "p1"}, {"resource", "r"}}));
        m_world->settleActivation();
        // The cast to the common base ListPage lets one body serve the three page names.
        auto *page = m_world->top<ListPage>();
        QVERIFY(page);
        QCOMPARE(page->listCollection()->count(), 0);
        QVERIFY(!page->syncTimer());
        m_world->pages->nav(m_world->node({{"pageName", "ListPage"}}));
        QCOMPARE(m_world->pages->length(), 2);
    }

    // A record sync of a post opened here counts as a sync of the list.
    void postSyncCountsForTheList()
    {
        PostListPage *page = openEntry(QStringLiteral("Press Releases"));
        // The list has never been synced at this point, so it wants a sync of its own.
        QVERIFY(page->syncTimer());
        page->listChange(page->listCollection()->get(0));
        auto *post = m_world->top<PostDetailPage>();
        QVERIFY(post);
        // Opening the post has cancelled the list's pending timer, so the sync below can come only
        // from the post.
        QVERIFY(!page->syncTimer());
        QVERIFY(PostScreenHarness::fire(post->syncTimer()));
        QVERIFY(PostScreenHarness::syncCompleted(post->dao()));
        // 5 * 60000 ms are five minutes, inside the list's limit of 10. The post uses the list's
        // resource, so its sync record is the one the list consults on return.
        m_world->clock->advance(5 * 60000);
        m_world->pages->back();
        m_world->settleActivation();
        QCOMPARE(m_world->top<PostListPage>(), page);
        QVERIFY(!page->syncTimer());
    }
};

// The class is defined in a .cpp file, so its meta-object code comes in through the include below,
// which has to follow the class definition.
QTEST_MAIN(tst_PostListPage)
#include "tst_PostListPage.moc"
