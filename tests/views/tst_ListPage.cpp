#include "../navigators/QuickShell.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "components/PageActionBar.h"
#include "components/PageBackdrop.h"
#include "components/SharingPanel.h"
#include "components/TypedButton.h"
#include "core/RowCollection.h"
#include "database/DAOEvent.h"
#include "events/LinkEvent.h"
#include "models/Node.h"
#include "navigators/MenuNavigator.h"
#include "navigators/PageNavigator.h"
#include "views/ListPage.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

// A list screen that syncs the way the syncing screens do: a timer on every
// activation, its rows from a store (here a plain list the test sets).
class SyncingListPage : public ListPage
{
    Q_OBJECT

public:
    static inline QVariantList storedRows;
    static inline QList<QVariantMap> opened;
    int syncs = 0;
    int fills = 0;
    // A sync stands for a request that is out until it completes.
    bool pending = false;

    void complete(int created)
    {
        pending = false;
        syncComplete(DAOEvent(DAOEvent::POSTS_SYNC_COMPLETE, result(created)));
    }
    void armTimer(int ms = SYNC_DELAY) { syncTimerCreate(ms); }

    QVariantList find() override { return storedRows; }
    void fill() override
    {
        ++fills;
        ListPage::fill();
    }
    void navNodePrep(Node *node) override
    {
        ListPage::navNodePrep(node);
        opened << node->toRecord();
    }

protected:
    void sync() override
    {
        ListPage::sync();
        ++syncs;
        pending = true;
    }
    bool isSyncing() const override { return pending; }
    void viewActivate() override
    {
        ListPage::viewActivate();
        syncTimerCreate();
    }

private:
    static DAOResult result(int created)
    {
        DAOResult r;
        r.rowsCreated = created;
        r.rowsUpdated = 3;
        return r;
    }
};

class tst_ListPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestStorage> m_storage;
    std::unique_ptr<QuickShell> m_shell;
    PageNavigator *m_pages = nullptr;
    MenuNavigator *m_menu = nullptr;

    Node *syncing(const QString &title, const QVariantMap &more = {})
    {
        QVariantMap init = more;
        init.insert(QStringLiteral("title"), title);
        auto *node = new Node(init, m_shell->root());
        node->setPageClass(PageClass(QStringLiteral("SyncingListPage")));
        return node;
    }
    Node *plain(const QVariantMap &init) { return new Node(init, m_shell->root()); }

    template<typename T = ListPage>
    T *top() const
    {
        return qobject_cast<T *>(m_pages->viewAt(m_pages->length() - 1));
    }
    TypedButton *actionButton() const { return m_pages->pageActionBar()->actionButton(); }
    void settleActivation()
    {
        for (QTimer *timer : m_pages->pendingTimers(PageNavigator::ACTIVATE_TIMER))
            QMetaObject::invokeMethod(timer, "timeout");
    }

private slots:
    void initTestCase() { qmlRegisterType<SyncingListPage>("Wendrel", 1, 0, "SyncingListPage"); }

    void init()
    {
        m_storage = std::make_unique<TestStorage>();
        SyncingListPage::storedRows.clear();
        SyncingListPage::opened.clear();
        m_shell = std::make_unique<QuickShell>(
            "MenuNavigator { objectName: \"menu\"; anchors.fill: parent }\n"
            "PageNavigator { objectName: \"pages\"; anchors.fill: parent; transitionsEnabled: "
            "false }");
        QVERIFY2(m_shell->root(), qPrintable(m_shell->error()));
        m_pages = m_shell->find<PageNavigator>(QStringLiteral("pages"));
        m_menu = m_shell->find<MenuNavigator>(QStringLiteral("menu"));
        QVERIFY(m_pages && m_menu);
        Wendrel::instance()->setShell(m_menu, nullptr, m_pages, nullptr);
        Wendrel::instance()->setMenuEnabled(false);
    }

    void cleanup()
    {
        Wendrel::instance()->setShell(nullptr, nullptr, nullptr, nullptr);
        m_shell.reset();
        m_storage.reset();
    }

    void fillShowsRows_data()
    {
        QTest::addColumn<QVariantMap>("init");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("empty");
        QVariantMap withChildren{
            {"pageName", "ListPage"},
            {"children", QVariantList{QVariantMap{{"title", "c1"}}, QVariantMap{{"title", "c2"}}}},
            {"collection", QVariantList{QVariantMap{{"title", "ignored"}}}}};
        QTest::newRow("children") << withChildren << QStringList{"c1", "c2"} << false;
        QTest::newRow("collection")
            << QVariantMap{{"pageName", "ListPage"},
                           {"collection", QVariantList{QVariantMap{{"title", "r1"}}}}}
            << QStringList{"r1"} << false;
        QTest::newRow("neither") << QVariantMap{{"pageName", "ListPage"}} << QStringList{} << true;
    }
    void fillShowsRows()
    {
        QFETCH(QVariantMap, init);
        QFETCH(QStringList, titles);
        QFETCH(bool, empty);
        Node *node = plain(init);
        QVERIFY(!node->pageClass().isNull());
        m_pages->nav(node);
        ListPage *page = top();
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        QCOMPARE(page->destructionPolicy(), View::POLICY_NEVER);
        QStringList shown;
        for (const QVariant &row : page->listCollection()->rows())
            shown << (Node::fromVariant(row) ? Node::fromVariant(row)->title()
                                             : row.toMap().value("title").toString());
        QCOMPARE(shown, titles);
        QCOMPARE(m_pages->backdrop()->empty(), empty);
        QCOMPARE(page->list()->property("count").toInt(), titles.size());
    }

    void detailListLeavesBackdrop()
    {
        m_pages->nav(syncing(QStringLiteral("A")));
        QVERIFY(m_pages->backdrop()->empty());
        m_pages->backdrop()->setEmpty(false);
        auto *page = top<SyncingListPage>();
        page->setDetail(true);
        page->fill();
        QVERIFY(!m_pages->backdrop()->empty());
    }

    void pageInThePageStack()
    {
        m_pages->nav(plain({{"pageName", "ListPage"}}));
        ListPage *page = top();
        QVERIFY(page->isPage());
        QVERIFY(!page->isMenu());
        QCOMPARE(page->pageNavigator(), m_pages);
        QCOMPARE(page->menuNavigator(), m_menu);
        QCOMPARE(page->pageActionBar(), m_pages->pageActionBar());
        QCOMPARE(page->actionButton(), actionButton());
        QCOMPARE(page->navButton(), m_pages->pageActionBar()->navButton());
        QCOMPARE(page->sharingPanel(), m_pages->sharingPanel());
        QCOMPARE(page->navPageName(), QStringLiteral("ListPage"));
        QCOMPARE(page->app(), Wendrel::instance());
    }

    void pageInTheDrawer()
    {
        m_pages->backdrop()->setEmpty(false);
        auto *node = plain({{"pageName", "ListPage"}});
        m_menu->setFirstViewData(QVariant::fromValue(node));
        m_menu->setFirstView(QStringLiteral("ListPage"));
        auto *page = qobject_cast<ListPage *>(m_menu->activeView());
        QVERIFY(page);
        QVERIFY(page->isMenu());
        QVERIFY(!page->isPage());
        QVERIFY(!page->pageActionBar());
        QVERIFY(!page->sharingPanel());
        QVERIFY(page->navPageName().isEmpty());
        // An empty menu list never touches the page stack's backdrop.
        QVERIFY(!m_pages->backdrop()->empty());
    }

    void syncTimerOnActivation()
    {
        m_pages->nav(syncing(QStringLiteral("A")));
        auto *page = top<SyncingListPage>();
        QPointer<QTimer> timer = page->syncTimer();
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 3333);
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        QVERIFY(timer->isSingleShot());
        QVERIFY(timer->isActive());
        QCOMPARE(page->syncs, 0);
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(page->syncs, 1);
        QVERIFY(!page->syncTimer());
        QVERIFY(actionButton()->busy());
    }

    void syncTimerIsReplaced()
    {
        m_pages->nav(syncing(QStringLiteral("A")));
        auto *page = top<SyncingListPage>();
        QPointer<QTimer> first = page->syncTimer();
        page->armTimer(50);
        QVERIFY(page->syncTimer() != first);
        QCOMPARE(page->syncTimer()->interval(), 50);
        // The replaced one never ticks into a sync.
        if (first)
            QMetaObject::invokeMethod(first, "timeout");
        QCOMPARE(page->syncs, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
    }

    void leavingDropsTheTimer()
    {
        m_pages->nav(syncing(QStringLiteral("A")));
        auto *page = top<SyncingListPage>();
        QPointer<QTimer> timer = page->syncTimer();
        m_pages->nav(syncing(QStringLiteral("B")));
        QVERIFY(!page->syncTimer());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(timer.isNull());
        QCOMPARE(page->syncs, 0);
        // Coming back starts a new wait, without a refill.
        const int fills = page->fills;
        m_pages->back();
        QVERIFY(page->syncTimer());
        QCOMPARE(page->syncTimer()->interval(), 3333);
        QCOMPARE(page->fills, fills);
    }

    void syncCompleteRefillsOnlyOnCreatedRows_data()
    {
        QTest::addColumn<int>("created");
        QTest::addColumn<int>("fills");
        QTest::newRow("updates only") << 0 << 0;
        QTest::newRow("rows created") << 2 << 1;
    }
    void syncCompleteRefillsOnlyOnCreatedRows()
    {
        QFETCH(int, created);
        QFETCH(int, fills);
        m_pages->nav(syncing(QStringLiteral("A")));
        auto *page = top<SyncingListPage>();
        settleActivation();
        QMetaObject::invokeMethod(page->syncTimer(), "timeout");
        QVERIFY(actionButton()->busy());
        const int before = page->fills;
        SyncingListPage::storedRows = {QVariantMap{{"title", "new"}}};
        page->complete(created);
        QVERIFY(!actionButton()->busy());
        QCOMPARE(page->fills - before, fills);
        QCOMPARE(page->listCollection()->count(), fills);
    }

    void tapOnBusyButtonGoesBack_data()
    {
        QTest::addColumn<int>("screens");
        QTest::addColumn<int>("lengthAfter");
        QTest::addColumn<bool>("drawerAfter");
        QTest::newRow("second screen goes back") << 2 << 1 << false;
        QTest::newRow("first screen opens the drawer") << 1 << 1 << true;
    }
    void tapOnBusyButtonGoesBack()
    {
        QFETCH(int, screens);
        QFETCH(int, lengthAfter);
        QFETCH(bool, drawerAfter);
        for (int i = 0; i < screens; ++i)
            m_pages->nav(syncing(QString::number(i)));
        settleActivation();
        auto *page = top<SyncingListPage>();
        QCOMPARE(actionButton()->type(), TypedButton::TYPE_REFRESH);
        actionButton()->tap();
        QCOMPARE(page->syncs, 1);
        // While the request is out, a tap means Back.
        QVERIFY(actionButton()->busy());
        actionButton()->tap();
        QCOMPARE(page->syncs, 1);
        QCOMPARE(m_pages->length(), lengthAfter);
        QCOMPARE(Wendrel::instance()->menuEnabled(), drawerAfter);
    }

    // A sub-menu list has no store: a tap on Refresh leaves nothing busy,
    // so the next tap refreshes again instead of going back.
    void refreshWithNothingToSync()
    {
        m_pages->nav(syncing(QStringLiteral("Below")));
        m_pages->nav(plain(
            {{"pageName", "ListPage"}, {"children", QVariantList{QVariantMap{{"title", "c1"}}}}}));
        settleActivation();
        QCOMPARE(m_pages->length(), 2);
        TypedButton *button = actionButton();
        QCOMPARE(button->type(), TypedButton::TYPE_REFRESH);
        QSignalSpy taps(button, &TypedButton::clicked);
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(button->window(), Qt::LeftButton, {}, QuickFixture::centreOf(button));
            QCOMPARE(taps.count(), i + 1);
            QVERIFY(!button->busy());
            QCOMPARE(m_pages->length(), 2);
        }
    }

    void share_data()
    {
        QTest::addColumn<QString>("panelUrl");
        QTest::addColumn<QString>("nodeUrl");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("shared");
        QTest::newRow("nothing to share") << QString() << QString() << false << QString();
        QTest::newRow("the item's address")
            << QString() << "http://example.org/a" << true << "http://example.org/a";
        QTest::newRow("an address already set wins")
            << "http://example.org/web"
            << "http://example.org/a" << true << "http://example.org/web";
    }
    void share()
    {
        QFETCH(QString, panelUrl);
        QFETCH(QString, nodeUrl);
        QFETCH(bool, opens);
        QFETCH(QString, shared);
        m_pages->nav(syncing(QStringLiteral("A"), {{"id", "a-1"}, {"url", nodeUrl}}));
        settleActivation();
        SharingPanel *panel = m_pages->sharingPanel();
        if (!panel->url().isNull() || !panelUrl.isNull())
            panel->setUrl(panelUrl);
        QCOMPARE(actionButton()->type(), TypedButton::TYPE_SHARE);
        actionButton()->tap();
        QCOMPARE(panel->isEnabled(), opens);
        QCOMPARE(panel->url(), shared);
        actionButton()->tap();
        QVERIFY(!panel->isEnabled());
    }

    void linkOpensAWebScreen()
    {
        m_pages->nav(
            syncing(QStringLiteral("A"), {{"resource", "posts-blog"}, {"icon", "people"}}));
        auto *page = top<SyncingListPage>();
        LinkEvent link(QStringLiteral("http://example.org/story"));
        QCOMPARE(link.dispatch(page->list()), page);
        QCOMPARE(SyncingListPage::opened.size(), 1);
        const QVariantMap web = SyncingListPage::opened.first();
        QCOMPARE(web.value("pageName").toString(), QStringLiteral("WebPage"));
        QCOMPARE(web.value("icon").toString(), QStringLiteral("web"));
        QCOMPARE(web.value("url").toString(), QStringLiteral("http://example.org/story"));
        QCOMPARE(web.value("resource").toString(), QStringLiteral("posts-blog"));
    }

    void linksAreNotTakenOnceLeaving()
    {
        m_pages->nav(syncing(QStringLiteral("A")));
        auto *page = top<SyncingListPage>();
        m_pages->nav(syncing(QStringLiteral("B")));
        LinkEvent link(QStringLiteral("http://example.org/story"));
        QCoreApplication::sendEvent(page, &link);
        QVERIFY(SyncingListPage::opened.isEmpty());
    }

    void chosenRowOpensTheSameScreen()
    {
        m_pages->nav(
            plain({{"pageName", "ListPage"},
                   {"icon", "news"},
                   {"resource", "posts-in-the-news"},
                   {"collection",
                    QVariantList{QVariantMap{{"title", "Story"}, {"id", 5}, {"typeId", "t1"}}}}}));
        ListPage *list = top();
        list->listChange(list->listCollection()->get(0));
        QCOMPARE(m_pages->length(), 2);
        Node *opened = top()->node();
        QCOMPARE(opened->pageName(), QStringLiteral("ListPage"));
        QCOMPARE(opened->title(), QStringLiteral("Story"));
        QCOMPARE(opened->id(), QStringLiteral("5"));
        QCOMPARE(opened->icon(), QStringLiteral("news"));
        QCOMPARE(opened->resource(), QStringLiteral("posts-in-the-news"));
        QCOMPARE(opened->param("typeId").toString(), QStringLiteral("t1"));
        QCOMPARE(m_pages->pageActionBar()->actionButton()->type(), TypedButton::TYPE_SHARE);
    }

    void chosenNodeKeepsItsOwnFields()
    {
        auto *child = new Node(QVariantMap{{"title", "Section"},
                                           {"pageName", "ListPage"},
                                           {"icon", "mgmt"},
                                           {"resource", "own"},
                                           {"parentId", "p9"}});
        child->addChild(new Node(QVariantMap{{"title", "Grandchild"}}));
        Node *parent = plain({{"pageName", "ListPage"}, {"icon", "news"}, {"resource", "r"}});
        parent->addChild(child);
        m_pages->nav(parent);
        top()->listChange(QVariant::fromValue(child));
        Node *opened = top()->node();
        QVERIFY(opened != child);
        QCOMPARE(opened->icon(), QStringLiteral("mgmt"));
        QCOMPARE(opened->resource(), QStringLiteral("own"));
        QCOMPARE(opened->param("parentId").toString(), QStringLiteral("p9"));
        QCOMPARE(opened->children(), child->children());
        QCOMPARE(top()->listCollection()->count(), 1);
    }

    void selectionClearedOneFrameLater_data()
    {
        QTest::addColumn<bool>("required");
        QTest::addColumn<int>("after");
        QTest::newRow("cleared") << false << -1;
        QTest::newRow("a list that requires one keeps it") << true << 1;
    }
    void selectionClearedOneFrameLater()
    {
        QFETCH(bool, required);
        QFETCH(int, after);
        SyncingListPage::storedRows = {QVariantMap{{"title", "a"}}, QVariantMap{{"title", "b"}}};
        m_pages->nav(syncing(QStringLiteral("A")));
        ListPage *page = top();
        page->list()->setProperty("requireSelection", required);
        page->list()->setProperty("currentIndex", 1);
        m_pages->nav(syncing(QStringLiteral("B")));
        m_pages->back();
        QCOMPARE(page->list()->property("currentIndex").toInt(), 1);
        QCoreApplication::sendPostedEvents(page, QEvent::MetaCall);
        QCOMPARE(page->list()->property("currentIndex").toInt(), after);
    }

    void navNodePrepNeverOverwrites()
    {
        m_pages->nav(syncing(QStringLiteral("A"), {{"icon", "news"}, {"resource", "r1"}}));
        auto *page = top<SyncingListPage>();
        Node own({{"pageName", "ListPage"}, {"icon", "mgmt"}, {"resource", "r2"}});
        page->navNodePrep(&own);
        QCOMPARE(own.pageName(), QStringLiteral("ListPage"));
        QCOMPARE(own.icon(), QStringLiteral("mgmt"));
        QCOMPARE(own.resource(), QStringLiteral("r2"));
        // The recording screen's record names no page: nothing to give.
        Node bare;
        page->navNodePrep(&bare);
        QVERIFY(bare.pageName().isEmpty());
        QCOMPARE(bare.icon(), QStringLiteral("news"));
    }
};

QTEST_MAIN(tst_ListPage)
#include "tst_ListPage.moc"
