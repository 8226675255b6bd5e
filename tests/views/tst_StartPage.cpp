/*
 * Tests the home page: how node parameters choose the modes of its recent and featured post lists,
 * how the recent list leaves out the first featured post, when a sync is due and how the two syncs
 * follow each other. Every test gets a new harness from init() and opens the page on it, mostly
 * through openHome(), then fires timers, emits events or changes server answers and reads back
 * collections, list items and requests. Sync ages have to be recorded before the page opens, since
 * opening it decides whether a sync timer exists. Server answers have to be routed before the sync
 * they are meant for.
 */
#include "PostScreenHarness.h"
#include "QuickFixture.h"
#include "TestDevice.h"

#include "core/RowCollection.h"
#include "database/PostDAO.h"
#include "views/PostDetailPage.h"
#include "views/StartPage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

class tst_StartPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<PostScreenHarness> m_world;

    // The shipped home entry, the first record of the menu tree.
    Node *homeNode() const
    {
        // The menu has to be loaded before its root is read.
        Wendrel::instance()->menuLoad();
        Node *root = Wendrel::instance()->rootMenu();
        return Node::fromVariant(root->children()->get(0));
    }
    StartPage *openHome()
    {
        Node *home = Page::nodeFromRow(QVariant::fromValue(homeNode()));
        // Parented to the shell's root, so the node lives as long as the shell and is deleted with
        // it.
        home->setParent(m_world->shell->root());
        return m_world->open<StartPage>(home);
    }
    // The chosen row as the home skin hands it over: rewritten to open the post.
    static QVariantMap chosen(RowCollection *rows, int index)
    {
        // Works on a copy, so the row in the collection keeps its own pageName.
        QVariantMap row = rows->get(index).toMap();
        row.insert("pageName", "PostDetailPage");
        return row;
    }
    // The content API's fixture item of a post.
    static QJsonObject fixturePost(const QString &id)
    {
        QFile file(FixtureDataSet::fixturesDirectory() + "/corvane/posts.json");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Searches from the start and returns the first match. An unreadable file and an unknown
        // id both give an empty object, which the caller has to check.
        for (const QJsonValue item : QJsonDocument::fromJson(file.readAll()).array()) {
            if (item[QLatin1String("id")].toString() == id)
                return item.toObject();
        }
        return {};
    }
    static QQuickItem *rowItem(QQuickItem *list, int index)
    {
        // Stays null when the view has no item for that index at the moment, for example a row far
        // out of view.
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, index));
        return item;
    }
    static bool isFeaturedRequest(const FixtureServer::Request &request)
    {
        // A request without the parameter counts as not featured, which is how the recent sync is
        // told apart.
        return request.value("is_featured") == QLatin1String("true");
    }

private slots:
    void init()
    {
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
    }
    void cleanup() { m_world.reset(); }

    void dataAccess_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typeId");
        QTest::addColumn<QString>("feature");
        QTest::addColumn<QString>("labelId");
        QTest::addColumn<QString>("featuredMode");
        // Holds a feature or a type id, depending on featuredMode; dataAccess() picks the getter
        // to match.
        QTest::addColumn<QString>("featuredSelector");

        // The two lists are set independently: typeId drives the recent list and featuredTypeId
        // the featured one.
        QTest::newRow("types") << QVariantMap{{"typeId", "t1,t2"}, {"featuredTypeId", "t3"}}
                               << PostDAO::LIST_BY_TYPE_MODE << "t1,t2"
                               << ""
                               << "" << PostDAO::LIST_FEATURED_BY_TYPE_MODE << "t3";
        // A feature beats both other selectors, and they are dropped rather than passed on: the
        // label and type ids are expected to be empty.
        QTest::newRow("feature wins")
            << QVariantMap{{"feature", "f"}, {"labelId", "l"}, {"typeId", "t"}}
            << PostDAO::LIST_BY_FEATURE_MODE << ""
            << "f"
            << "" << PostDAO::LIST_FEATURED_MODE << "";
        // Labels are handed over, the list mode stays.
        QTest::newRow("label") << QVariantMap{{"labelId", "l"}, {"typeId", "t"}}
                               << PostDAO::LIST_MODE << ""
                               << ""
                               << "l" << PostDAO::LIST_FEATURED_MODE << "";
        QTest::newRow("nothing") << QVariantMap{} << PostDAO::LIST_MODE << ""
                                 << ""
                                 << "" << PostDAO::LIST_FEATURED_MODE << "";
        // The same precedence on the featured side: featuredFeature wins over featuredTypeId, and
        // the recent list is not affected by either.
        QTest::newRow("featured feature")
            << QVariantMap{{"featuredFeature", "ff"}, {"featuredTypeId", "t"}} << PostDAO::LIST_MODE
            << ""
            << ""
            << "" << PostDAO::LIST_BY_FEATURE_MODE << "ff";
    }
    void dataAccess()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QString, mode);
        QFETCH(QString, typeId);
        QFETCH(QString, feature);
        QFETCH(QString, labelId);
        QFETCH(QString, featuredMode);
        QFETCH(QString, featuredSelector);
        // Added here so that the data rows list only the parameters under test.
        params.insert("pageName", "StartPage");
        auto *page = m_world->open<StartPage>(m_world->node(params));
        QVERIFY(page);
        // Checked before any getter, so that a broken skin fails with its own message.
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        PostDAO *recent = page->dao();
        PostDAO *featured = page->daoFeatured();
        QCOMPARE(recent->resource(), QStringLiteral("home-posts-recent"));
        QCOMPARE(recent->limit(), 15);
        QVERIFY(recent->syncContent());
        QCOMPARE(recent->mode(), mode);
        QCOMPARE(recent->typeId(), typeId);
        QCOMPARE(recent->feature(), feature);
        QCOMPARE(recent->labelId(), labelId);
        QCOMPARE(featured->resource(), QStringLiteral("home-posts-featured"));
        QCOMPARE(featured->limit(), 6);
        QVERIFY(featured->syncContent());
        QCOMPARE(featured->mode(), featuredMode);
        // In the plain featured mode this compares typeId() with an empty string, which shows that
        // no type was set.
        QCOMPARE(featuredMode == PostDAO::LIST_BY_FEATURE_MODE ? featured->feature()
                                                               : featured->typeId(),
                 featuredSelector);
        // The same limits and mode again, this time as the properties that the skin can read.
        QCOMPARE(page->property("daoLimit").toInt(), 15);
        QCOMPARE(page->property("daoFeaturedLimit").toInt(), 6);
        QCOMPARE(page->property("daoFeaturedMode").toString(), featuredMode);
    }

    // The shipped entry over the seed: the newest posts of its types, and
    // never the first featured post among them.
    void firstFeaturedLeavesTheRecentList()
    {
        StartPage *page = openHome();
        QVERIFY(page);
        const QStringList featured = PostScreenHarness::ids(page->listCollectionFeatured()->rows());
        const QStringList recent = PostScreenHarness::ids(page->listCollection()->rows());
        QVERIFY(!featured.isEmpty());
        QVERIFY(featured.size() <= 6);
        QVERIFY(!recent.contains(featured.first()));
        QStringList stored = PostScreenHarness::ids(page->dao()->find());
        // The featured post is in the store's answer, so its absence from the recent list comes
        // from the removal and not from the query.
        QVERIFY(stored.contains(featured.first()));
        stored.removeAll(featured.first());
        // Compares order as well as content: with a, b, c stored and b featured first, the recent
        // list has to be a, c.
        QCOMPARE(recent, stored);
        QCOMPARE(page->listFeatured()->property("count").toInt(), featured.size());
        QCOMPARE(page->list()->property("count").toInt(), recent.size());
        QVERIFY(m_world->look(QStringLiteral("home")));

        // A later fill of the recent list repeats the removal; another
        // featured post may stay listed.
        page->fill();
        QCOMPARE(PostScreenHarness::ids(page->listCollection()->rows()), recent);
        // Makes the top recent post the only featured one, so the removal has to act on the
        // current featured list and not on the one from opening.
        page->listCollectionFeatured()->reset({QVariantMap{{"id", recent.first()}}});
        page->removeFirstFeaturedItemFromRecentList();
        QVERIFY(!PostScreenHarness::ids(page->listCollection()->rows()).contains(recent.first()));
    }

    void recentSyncRefillsInPlace_data() { PostScreenHarness::lookDevices(); }
    // A recent sync that brings a newer post and another title for a listed
    // one puts them into the rows on screen (written to home-screens/ to be
    // looked at, before and after): the list then holds what a fresh fill
    // holds, and a tap on the new first row opens the new post.
    void recentSyncRefillsInPlace()
    {
        QFETCH(int, density);
        QFETCH(QSize, screen);
        const QString tag = QLatin1String(QTest::currentDataTag());
        // init() has already built a harness at the default density. It goes first, so that the
        // new one is built entirely under the device set here.
        m_world.reset();
        TestDevice device(density, screen);
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
        QVERIFY(m_world->resizeTo(screen));
        // A sync one minute old is under the ten-minute limit, so the page opens without a sync
        // timer and the sync called below is the only one.
        m_world->recordSync(StartPage::RECENT_RESOURCE, 1);
        StartPage *page = openHome();
        QVERIFY(page);
        RowCollection *rows = page->listCollection();
        const QStringList before = PostScreenHarness::ids(rows->rows());
        // Rows 0 and 1 serve as models below; a third leaves at least one row that the answer does
        // not touch.
        QVERIFY(before.size() >= 3);
        QVERIFY(m_world->look("home-" + tag, QStringLiteral("home-screens")));

        // Starting from listed posts keeps the remaining fields, such as the type, fit for this
        // list.
        QJsonObject newer = fixturePost(before.at(0));
        QJsonObject renamed = fixturePost(before.at(1));
        QVERIFY(!newer.isEmpty() && !renamed.isEmpty());
        // The new id makes this a post the store does not have yet, and the later date puts it on
        // top. The renamed post keeps its id and so updates the stored one.
        newer["id"] = "5f0c2b9e-0000-4000-8000-000000000001";
        newer["name"] = "harbour-lights-return";
        newer["title"] = "Harbour Lights Return";
        newer["date_written"] = "2025-05-10 09:00:00";
        renamed["title"] = "A Title Set Again";
        // Routed after the page has opened, so the rows seen before the sync come from the seed
        // alone.
        m_world->server->routeApi(
            "post.cfc",
            FixtureServer::Answer::json(QJsonDocument(QJsonArray{newer, renamed}).toJson()));
        // A reset would rebuild the whole list on screen. The count of 0 below shows that the rows
        // were changed one by one.
        QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
        QQuickItem *const firstRow = rowItem(page->list(), 0);
        page->dao()->sync();
        QVERIFY(PostScreenHarness::syncCompleted(page->dao()));

        // Rebuilds what a fresh fill would give: the store's answer without the first featured
        // post.
        QStringList expected = PostScreenHarness::ids(page->dao()->find());
        expected.removeAll(page->listCollectionFeatured()->get(0).toMap().value("id").toString());
        QCOMPARE(PostScreenHarness::ids(rows->rows()), expected);
        QCOMPARE(expected.first(), newer["id"].toString());
        QCOMPARE(resets.count(), 0);
        QCOMPARE(page->list()->property("count").toInt(), expected.size());
        // A list view applies model changes in its next layout pass. Forcing it now makes the
        // items read below match the rows.
        QMetaObject::invokeMethod(page->list(), "forceLayout");
        QQuickItem *first = rowItem(page->list(), 0);
        QVERIFY(first);
        // The same item object is still at index 0 and now shows the new record. A row inserted
        // above it would have moved it to index 1.
        QCOMPARE(first, firstRow);
        QCOMPARE(first->property("record").toMap().value("title").toString(),
                 QStringLiteral("Harbour Lights Return"));
        // Above 0 rules out two cases at once: -1 for a post that went missing and 0 for the place
        // of the new post.
        const int renamedAt = int(expected.indexOf(renamed["id"].toString()));
        QVERIFY(renamedAt > 0);
        QCOMPARE(rowItem(page->list(), renamedAt)->property("record").toMap().value("title"),
                 QVariant("A Title Set Again"));
        QVERIFY(m_world->look("home-synced-" + tag, QStringLiteral("home-screens")));

        // Scrolled so the row is in view if the carousel hides it.
        QQuickItem *scroller = page->scroller();
        // Mapped to the content item, so the position does not depend on how far the page is
        // scrolled.
        const QPointF top = first->mapToItem(
            scroller->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
        // Puts the row's bottom edge at the bottom of the view: a row at 900 with height 100 in a
        // view of 800 gives 200. A row that already fits gives a negative value, which becomes 0.
        scroller->setProperty("contentY",
                              qMax(0.0, top.y() + first->height() - scroller->height()));
        m_world->tapAt(QuickFixture::centreOf(first));
        auto *post = m_world->top<PostDetailPage>();
        QVERIFY(post);
        QCOMPARE(post->node()->resource(), "post-detail-" + newer["id"].toString());
    }

    void threshold_data()
    {
        QTest::addColumn<double>("recentAge");
        QTest::addColumn<double>("featuredAge");
        QTest::addColumn<bool>("timer");
        // NaN stands for a resource with no recorded sync.
        const double never = qQNaN();
        QTest::newRow("never synced") << never << never << true;
        QTest::newRow("fresh") << 5.0 << never << false;
        // The limit itself still counts as fresh: 10 minutes give no timer, 11 do.
        QTest::newRow("exactly ten minutes") << 10.0 << never << false;
        QTest::newRow("stale") << 11.0 << 1.0 << true;
        // The age of the recent list alone decides. A fresh featured sync does not hold the timer
        // back.
        QTest::newRow("only featured fresh") << never << 1.0 << true;
    }
    void threshold()
    {
        QFETCH(double, recentAge);
        QFETCH(double, featuredAge);
        QFETCH(bool, timer);
        // NaN is unequal even to itself, so a plain comparison with never would not find it.
        if (!qIsNaN(recentAge))
            m_world->recordSync(StartPage::RECENT_RESOURCE, recentAge);
        if (!qIsNaN(featuredAge))
            m_world->recordSync(StartPage::FEATURED_RESOURCE, featuredAge);
        StartPage *page = openHome();
        QCOMPARE(page->syncTimer() != nullptr, timer);
        if (timer) {
            QCOMPARE(page->syncTimer()->interval(), 3333);
            QVERIFY(page->syncTimer()->isSingleShot());
        }
    }

    // The timer's sync asks for the featured posts only; their completion
    // clears busy and starts the recent sync, whose completion refills.
    void syncChain()
    {
        StartPage *page = openHome();
        // Fires the timer by hand instead of waiting out its 3333 ms.
        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        QVERIFY(m_world->actionButton()->busy());
        QVERIFY(m_world->server->waitForRequests(1));
        // The featured request carries the types that the shipped home entry names.
        QVERIFY(!m_world->postRequests().first().value("type_id").isEmpty());

        // Starts as true, so the check below passes only if the handler ran and found the button
        // idle.
        bool busyAtFeatured = true;
        // Connected after the screen, so this sees the state it left.
        connect(page->daoFeatured(), &PostDAO::daoEvent, this, [&](const DAOEvent &event) {
            if (event.type() != DAOEvent::POSTS_SYNC_COMPLETE)
                return;
            busyAtFeatured = m_world->actionButton()->busy();
        });
        // Emptied so that rows found later can only come from a refill.
        page->listCollectionFeatured()->reset();
        QVERIFY(PostScreenHarness::syncCompleted(page->daoFeatured()));
        QVERIFY(!busyAtFeatured);
        // The carousel is refilled at once, before the recent sync ends.
        QVERIFY(page->listCollectionFeatured()->count() > 0);
        // The second request is the recent sync, which nothing in this test starts; the page does
        // so when the featured one completes.
        QVERIFY(m_world->server->waitForRequests(2));
        const QList<FixtureServer::Request> requests = m_world->postRequests();
        QVERIFY(isFeaturedRequest(requests.at(0)));
        QVERIFY(!isFeaturedRequest(requests.at(1)));

        page->listCollection()->reset();
        QVERIFY(PostScreenHarness::syncCompleted(page->dao()));
        // Refilled although nothing was created.
        QVERIFY(page->listCollection()->count() > 0);
        // Busy covers the featured part only and is not set again by the recent sync.
        QVERIFY(!m_world->actionButton()->busy());
        // An age that is not NaN means a completed sync has been recorded. Both resources get
        // their own record.
        QVERIFY(!std::isnan(AppSyncHelper(StartPage::RECENT_RESOURCE).age()));
        QVERIFY(!std::isnan(AppSyncHelper(StartPage::FEATURED_RESOURCE).age()));
    }

    void refreshBusyUntilFeaturedCompletes()
    {
        // The recent answer never comes.
        m_world->server->routeApi("post.cfc", [](const FixtureServer::Request &request) {
            if (request.value("is_featured") == QLatin1String("true"))
                return FixtureServer::Answer::json("[{\"id\":\"x1\",\"title\":\"X\"}]");
            return FixtureServer::Answer::closed();
        });
        StartPage *page = openHome();
        const int shown = page->listCollection()->count();
        // Emits the button's own event, so the path from button to page is tested too.
        emit m_world->actionButton()->typedEvent(QStringLiteral("refresh"));
        QVERIFY(m_world->actionButton()->busy());
        QVERIFY(PostScreenHarness::syncCompleted(page->daoFeatured()));
        QVERIFY(!m_world->actionButton()->busy());
        // The recent sync did start, so the idle button is not just a sign that nothing followed.
        QVERIFY(m_world->server->waitForRequests(2));
        // Without a completed recent sync there is no refill, and the rows on screen stay.
        QCOMPARE(page->listCollection()->count(), shown);
    }

    void failedFeaturedSyncStopsTheChain()
    {
        m_world->server->routeApi("post.cfc", FixtureServer::Answer::json("[]", 500));
        StartPage *page = openHome();
        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        QVERIFY(m_world->server->waitForRequests(1));
        // Watches the recent list's source for 300 ms. Any event there would mean that the chain
        // went on after the failure.
        QSignalSpy recent(page->dao(), &PostDAO::daoEvent);
        QVERIFY(!recent.wait(300));
        // Still the one featured request: it was neither repeated nor followed by the recent one.
        QCOMPARE(m_world->server->requestCount(), 1);
        // The failure ends the busy state.
        QTRY_VERIFY(!m_world->actionButton()->busy());
    }

    void returnClearsTheCarousel()
    {
        // Keeps the page from getting a sync timer, which the last check relies on.
        m_world->recordSync(StartPage::RECENT_RESOURCE, 1);
        StartPage *page = openHome();
        // Sets the index that a tap on the carousel would leave behind, so that there is something
        // to clear on return.
        page->listFeatured()->setProperty("currentIndex", 0);
        page->listChange(chosen(page->listCollectionFeatured(), 0));
        QVERIFY(m_world->top<PostDetailPage>());
        m_world->pages->back();
        m_world->settleActivation();
        QCOMPARE(m_world->top<StartPage>(), page);
        // At once, not a frame later.
        QCOMPARE(page->listFeatured()->property("currentIndex").toInt(), -1);
        // Coming back does not schedule a sync either while the recorded one is fresh.
        QVERIFY(!page->syncTimer());
    }

    void recentRowOpensItsPost()
    {
        StartPage *page = openHome();
        const QVariantMap row = chosen(page->listCollection(), 0);
        // Hands the row over directly, as the skin would after a tap.
        page->listChange(row);
        auto *post = m_world->top<PostDetailPage>();
        QVERIFY(post);
        QCOMPARE(post->node()->resource(), "post-detail-" + row.value("id").toString());
        QCOMPARE(post->node()->icon(), QStringLiteral("home"));
        QCOMPARE(post->titleValue(), row.value("title").toString());
    }

    void listenersFollowTheStack()
    {
        StartPage *page = openHome();
        page->listChange(chosen(page->listCollection(), 0));
        QVERIFY(m_world->top<PostDetailPage>());
        // Covered: a completion is not handled.
        page->listCollection()->reset();
        // Emitted by hand without a server answer, which leaves the page's listeners as the only
        // thing under test.
        emit page->dao()->daoEvent(DAOEvent(DAOEvent::POSTS_SYNC_COMPLETE, DAOResult()));
        QCOMPARE(page->listCollection()->count(), 0);
        m_world->pages->back();
        emit page->dao()->daoEvent(DAOEvent(DAOEvent::POSTS_SYNC_COMPLETE, DAOResult()));
        // The same event now refills the list, so uncovering the page has connected its listeners
        // again.
        QVERIFY(page->listCollection()->count() > 0);
    }
};

QTEST_MAIN(tst_StartPage)
#include "tst_StartPage.moc"
