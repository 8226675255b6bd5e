/*
 * Puts the list screens through shared checks that see them only as StoreListPage, so what differs
 * per screen sits in data tables. A test builds a node from a page name and properties, opens it
 * in the harness's page stack, and reads the result off the page, its DAO, its row collection and
 * the stack's shared parts: action button, backdrop, action bar. An id in the node switches a
 * screen from list to pager form, and a resource names the key its last sync is kept under.
 * Starting state, such as an emptied table, a recorded sync age or a closed connection, has to be
 * in place before the page opens.
 */
#include "StoreListWorld.h"
#include "TestDevice.h"

#include "components/PageBackdrop.h"
#include "core/AppContext.h"
#include "core/RowCollection.h"
#include "database/BaseDAO.h"
#include "views/ImageListPage.h"
#include "views/PageDetailPage.h"

#include <QRegularExpression>

using namespace StoreListWorld;

// What the six table list screens share: their stores and sync keys, the
// refresh threshold, the pager form, Refresh, the next screen of a tapped
// row and a missing database.
class tst_StoreListPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<PostScreenHarness> m_world;

    StoreListPage *open(const QString &pageName, const QVariantMap &init = {})
    {
        // The cast target is the common base, so a test that cares which screen came up has to
        // compare the class name as well.
        return m_world->openPage<StoreListPage>(pageName, init);
    }

    // The shipped MGMT section, which a debug runtime shows.
    Node *mgmtEntry(const QString &title)
    {
        // Debug has to be on before buildMenu() runs, since the section is looked up in the tree
        // that call returns. The device is a local and lives until the function returns, which
        // covers the build.
        TestDevice device;
        device.setDebug(true);
        Node *tree = Wendrel::instance()->buildMenu(m_world->shell->root());
        // Two lookups: the section is found under the tree's root first, then the titled entry
        // inside that section.
        return entry(entry(tree, QStringLiteral("MGMT")), title);
    }

private slots:
    void init()
    {
        // Qt Test calls init() before every data row, not once per function, so a table emptied or
        // a sync recorded by one row starts over with a new harness in the next.
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
    }
    // Without this reset the assignment in init() would construct the next harness while the old
    // one still existed, because make_unique runs before the old pointer is released.
    void cleanup() { m_world.reset(); }

    // The MGMT entries carry no resource: each list syncs under its table's name.
    void managementEntries_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("navPageName");
        QTest::newRow("types") << "Types"
                               << "TypeListPage"
                               << "types"
                               << "typesSyncComplete"
                               << "TypeListPage";
        QTest::newRow("blocks") << "Blocks"
                                << "BlockListPage"
                                << "blocks"
                                << "blocksSyncComplete"
                                << "BlockListPage";
        QTest::newRow("images") << "Images"
                                << "ImageListPage"
                                << "images"
                                << "imagesSyncComplete"
                                << "ImageListPage";
        QTest::newRow("labels") << "Labels"
                                << "LabelListPage"
                                << "labels"
                                << "labelsSyncComplete"
                                << "LabelListPage";
        // The one row whose navPageName differs from its pageName: a tapped page opens a separate
        // detail screen, while the other tables reopen their own list class.
        QTest::newRow("pages") << "Pages"
                               << "PageListPage"
                               << "pages"
                               << "pagesSyncComplete"
                               << "PageDetailPage";
    }
    void managementEntries()
    {
        QFETCH(QString, title);
        QFETCH(QString, pageName);
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(QString, navPageName);
        Node *shipped = mgmtEntry(title);
        QVERIFY(shipped);
        QCOMPARE(shipped->pageName(), pageName);
        // Opens the node taken from the menu itself, not a copy built here, so the properties it
        // ships with are what decides the store, the sync event and the title.
        auto *page = openEntry<StoreListPage>(*m_world, shipped);
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), pageName);
        QCOMPARE(page->dao()->resource(), table);
        QCOMPARE(page->dao()->mode(), BaseDAO::LIST_MODE);
        QCOMPARE(page->syncCompleteEvent(), event);
        QCOMPARE(page->navPageName(), navPageName);
        QVERIFY(!page->isDetail());
        // The whole table, as the store lists it (pages: those shown in menus).
        QCOMPARE(page->listCollection()->count(), int(page->dao()->find().size()));
        // Keeps the count comparison from passing on nothing: with an empty table both sides would
        // be 0 and still agree.
        QVERIFY(page->listCollection()->count() > 0);
        // The visible list keeps a count of its own, so this ties what is displayed to the
        // collection behind it.
        QCOMPARE(page->list()->property("count").toInt(), page->listCollection()->count());
        QVERIFY(!m_world->pages->backdrop()->empty());
        QCOMPARE(m_world->pages->pageActionBar()->title(), title);
    }

    // An age beyond the threshold, or no recorded sync, is expected to leave a pending timer. The
    // ages sit close to the limit on both sides: with a threshold of 10, 9.5 gives no timer and
    // 10.5 gives one.
    void threshold_data()
    {
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<bool>("debug");
        QTest::addColumn<double>("age");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<bool>("timer");
        // NaN stands for "no sync recorded". It makes threshold() skip recordSync(), which is a
        // different case from a very large age.
        QTest::newRow("pages, never synced") << "PageListPage"
                                             << "pages" << false << qQNaN() << 10 << true;
        QTest::newRow("pages, fresh") << "PageListPage"
                                      << "pages" << false << 9.5 << 10 << false;
        QTest::newRow("pages, stale") << "PageListPage"
                                      << "pages" << false << 10.5 << 10 << true;
        // Debug lifts the limit of this screen from 10 to 99. An age of 98 would be stale without
        // debug, so the missing timer shows that the raised limit is the one applied.
        QTest::newRow("pages, debug 98") << "PageListPage"
                                         << "pages" << true << 98.0 << 99 << false;
        QTest::newRow("galleries, debug 100") << "GalleryListPage"
                                              << "pages-galleries" << true << 100.0 << 99 << true;
        QTest::newRow("galleries, debug 50") << "GalleryListPage"
                                             << "pages-galleries" << true << 50.0 << 99 << false;
        // The age is recorded under the node's resource, not under the table name "images". With
        // 11 against 10 the timer is due.
        QTest::newRow("images, stale") << "ImageListPage"
                                       << "image-gallerys-g" << false << 11.0 << 10 << true;
        QTest::newRow("images, debug 98") << "ImageListPage"
                                          << "images" << true << 98.0 << 99 << false;
        QTest::newRow("types, fresh") << "TypeListPage"
                                      << "types" << false << 3.5 << 4 << false;
        // Types, blocks and labels keep a limit of 4 in debug too: an age of 5 is already stale
        // here, though it would be far below the 99 of the page and image screens.
        QTest::newRow("types, debug 5") << "TypeListPage"
                                        << "types" << true << 5.0 << 4 << true;
        QTest::newRow("blocks, stale") << "BlockListPage"
                                       << "blocks" << false << 4.5 << 4 << true;
        QTest::newRow("labels, debug 3") << "LabelListPage"
                                         << "labels" << true << 3.0 << 4 << false;
    }
    void threshold()
    {
        QFETCH(QString, pageName);
        QFETCH(QString, resource);
        QFETCH(bool, debug);
        QFETCH(double, age);
        QFETCH(int, threshold);
        QFETCH(bool, timer);
        TestDevice device;
        device.setDebug(debug);
        // Recording comes before open() because the timer is checked straight after opening, with
        // no further event to trigger it. qIsNaN is needed since NaN compares unequal even to
        // itself.
        if (!qIsNaN(age))
            m_world->recordSync(resource, age);
        StoreListPage *page = open(pageName, {{"resource", resource}});
        QVERIFY(page);
        QCOMPARE(page->syncRefreshTime(), threshold);
        // A null timer is how the page says that no sync is due, so the interval below may only be
        // read in the rows that expect one.
        QCOMPARE(page->syncTimer() != nullptr, timer);
        if (timer)
            QCOMPARE(page->syncTimer()->interval(), 3333);
    }

    // A node with an id shows one record at a time: it never syncs by
    // itself and leaves the backdrop alone, even over an empty table.
    void pagerForm_data()
    {
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("skin");
        QTest::newRow("pages") << "PageListPage"
                               << "pages"
                               << "DetailListPageSkin";
        QTest::newRow("galleries") << "GalleryListPage"
                                   << "pages"
                                   << "DetailListPageSkin";
        // Images have a pager skin of their own; the other screens share one.
        QTest::newRow("images") << "ImageListPage"
                                << "images"
                                << "ImageDetailListPageSkin";
        QTest::newRow("types") << "TypeListPage"
                               << "types"
                               << "DetailListPageSkin";
        QTest::newRow("blocks") << "BlockListPage"
                                << "blocks"
                                << "DetailListPageSkin";
        QTest::newRow("labels") << "LabelListPage"
                                << "labels"
                                << "DetailListPageSkin";
    }
    void pagerForm()
    {
        QFETCH(QString, pageName);
        QFETCH(QString, table);
        QFETCH(QString, skin);
        QVERIFY(emptyTable(table));
        // Having an id at all selects the pager form. This one matches no row, since the table was
        // emptied just before.
        StoreListPage *page = open(pageName, {{"id", "gone"}});
        QVERIFY(page);
        QVERIFY(page->isDetail());
        QCOMPARE(page->skinClass().toString(), skin);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        QCOMPARE(page->listCollection()->count(), 0);
        QVERIFY(!page->syncTimer());
        QVERIFY(!m_world->pages->backdrop()->empty());
        // The pager form offers Share where the list form offers Refresh, as refreshRefills()
        // shows for the same button.
        QCOMPARE(m_world->actionButton()->type(), QStringLiteral("share"));
        // The same screen in list form, over the same empty table.
        open(pageName);
        // The order matters: the backdrop belongs to the page stack and outlives a single screen.
        // It has to be checked under the pager first, because opening the list form over no rows
        // clears it.
        QVERIFY(m_world->pages->backdrop()->empty());
    }

    // Refresh tapped on an emptied table asks the web for it, and the rows
    // it creates fill the list.
    void refreshRefills_data()
    {
        // The endpoint is appended to the fixture server's API path to look up the requests that
        // arrived, and the event is what the test waits on before it reads the list.
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("event");
        QTest::newRow("pages") << "PageListPage"
                               << "pages"
                               << "page.cfc"
                               << "pagesSyncComplete";
        QTest::newRow("images") << "ImageListPage"
                                << "images"
                                << "image.cfc"
                                << "imagesSyncComplete";
        QTest::newRow("types") << "TypeListPage"
                               << "types"
                               << "type.cfc"
                               << "typesSyncComplete";
        QTest::newRow("blocks") << "BlockListPage"
                                << "blocks"
                                << "block.cfc"
                                << "blocksSyncComplete";
        QTest::newRow("labels") << "LabelListPage"
                                << "labels"
                                << "label.cfc"
                                << "labelsSyncComplete";
    }
    void refreshRefills()
    {
        QFETCH(QString, pageName);
        QFETCH(QString, table);
        QFETCH(QString, endpoint);
        QFETCH(QString, event);
        // Emptying comes before opening, so the list starts at 0 and any row seen later must have
        // come from the sync.
        QVERIFY(emptyTable(table));
        StoreListPage *page = open(pageName);
        QCOMPARE(page->listCollection()->count(), 0);
        QVERIFY(m_world->pages->backdrop()->empty());
        TypedButton *refresh = m_world->actionButton();
        QCOMPARE(refresh->type(), QStringLiteral("refresh"));
        QVERIFY(refresh->isEnabled());
        QTest::mouseClick(refresh->window(), Qt::LeftButton, {}, QuickFixture::centreOf(refresh));
        // Busy is read directly after the click, before anything waits, so the button has to turn
        // busy within the click's own handling.
        QVERIFY(refresh->busy());
        QVERIFY(PostScreenHarness::syncCompleted(page->dao(), event));
        QVERIFY(!refresh->busy());
        // Exactly one request: a tap that asked twice would still fill the list and pass the
        // checks that follow.
        QCOMPARE(m_world->server->requests(FixtureServer::API_PATH + endpoint).size(), 1);
        QVERIFY(page->listCollection()->count() > 0);
        QCOMPARE(page->listCollection()->count(), int(page->dao()->find().size()));
        QVERIFY(!m_world->pages->backdrop()->empty());
        // QCOMPARE on doubles is relative, so against 0.0 nothing but zero itself passes. The sync
        // has to have been recorded under this DAO's own key.
        QCOMPARE(page->dao()->syncHelper()->age(), 0.0);
    }

    // A sync that only updates stored rows leaves the list as it was.
    void syncOfStoredRowsKeepsTheList()
    {
        StoreListPage *page = open(QStringLiteral("TypeListPage"));
        // Taken by value before the sync, so the later comparison is against the old row and not
        // against whatever the collection holds by then.
        const QVariant firstRow = page->listCollection()->get(0);
        // Starts the sync through the page's own timer instead of a tap, which covers the
        // automatic path that refreshRefills() does not take.
        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        QVERIFY(PostScreenHarness::syncCompleted(page->dao(), QStringLiteral("typesSyncComplete")));
        QCOMPARE(page->listCollection()->get(0), firstRow);
        QVERIFY(!m_world->actionButton()->busy());
    }

    // A tap on the first row opens the next screen with that row.
    void tapOpensTheNextScreen_data()
    {
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("pager");
        QTest::newRow("pages") << "PageListPage"
                               << "PageDetailPage" << false;
        // Galleries and images both lead to ImageListPage, so the class name cannot tell them
        // apart. The pager column does: a gallery opens a further list, an image opens the pager.
        QTest::newRow("galleries") << "GalleryListPage"
                                   << "ImageListPage" << false;
        QTest::newRow("images") << "ImageListPage"
                                << "ImageListPage" << true;
        QTest::newRow("types") << "TypeListPage"
                               << "TypeListPage" << true;
        QTest::newRow("blocks") << "BlockListPage"
                                << "BlockListPage" << true;
        QTest::newRow("labels") << "LabelListPage"
                                << "LabelListPage" << true;
    }
    void tapOpensTheNextScreen()
    {
        QFETCH(QString, pageName);
        QFETCH(QString, next);
        QFETCH(bool, pager);
        // The icon is set so that the check on the opened node can show that it is handed on from
        // the list's node.
        StoreListPage *page = open(pageName, {{"resource", "r"}, {"icon", "mgmt"}});
        // The item for a row may not exist yet when open() returns, so this polls until there is
        // something to tap.
        QTRY_VERIFY(rowItem(page->list(), 0));
        const QVariantMap row = page->listCollection()->get(0).toMap();
        QVERIFY(tapRow(page->list(), 0));
        QCOMPARE(m_world->pages->length(), 2);
        auto *opened = qobject_cast<Page *>(m_world->pages->activeView());
        QVERIFY(opened);
        QCOMPARE(QString::fromLatin1(opened->metaObject()->className()), next);
        QCOMPARE(opened->node()->icon(), QStringLiteral("mgmt"));
        // A next screen that is not a StoreListPage gives null here and skips both checks.
        if (auto *list = qobject_cast<StoreListPage *>(opened)) {
            QCOMPARE(list->isDetail(), pager);
            // Reads as "a pager has no timer". For a next screen in list form it demands nothing,
            // since a timer there depends on the sync age.
            QVERIFY(!list->syncTimer() || !pager);
        }
        if (pager) {
            auto *list = qobject_cast<StoreListPage *>(opened);
            // The row's id is a variant and the node's id a string, hence the conversion before
            // comparing.
            QCOMPARE(opened->node()->id(), row.value("id").toString());
            QVERIFY2(!list->hasSkinError(), qPrintable(list->skinError()));
            // The pager shows the list's rows, opened on the chosen one.
            QCOMPARE(list->listCollection()->rows(), page->listCollection()->rows());
        }
    }

    // Without a usable database every table list opens empty and the stack
    // goes on working.
    void withoutTheDatabase_data()
    {
        QTest::addColumn<QString>("pageName");
        for (const char *name : {"PageListPage", "GalleryListPage", "ImageListPage", "TypeListPage",
                                 "BlockListPage", "LabelListPage"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void withoutTheDatabase()
    {
        QFETCH(QString, pageName);
        // Closed only after the harness is up and before the page opens, so the failure hits the
        // page's own attempt to get its store.
        AppContext::instance()->db()->conn().close();
        // Has to be registered before open(), which emits the warning. Qt Test also fails the row
        // if the message never comes, so this checks that the page reports the problem. The
        // pattern accepts any DAO class name, as each screen has its own store.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("its store \\w+DAO .*cannot be used"));
        StoreListPage *page = open(pageName, {{"resource", "r"}});
        QVERIFY(page);
        // The DAO is null in this state while the row collection still exists and is empty, so
        // code using the page has to check dao() before calling through it.
        QVERIFY(!page->dao());
        QCOMPARE(page->listCollection()->count(), 0);
        QVERIFY(!page->syncTimer());
        QVERIFY(m_world->pages->backdrop()->empty());
        // Pushing an unrelated screen on top shows that the page without a store has not blocked
        // navigation: the stack grows from 1 to 2.
        m_world->pages->nav(m_world->node({{"pageName", "ListPage"}}));
        QCOMPARE(m_world->pages->length(), 2);
    }
};

// The test class is declared in a source file, not a header, so its moc output has to be included
// below; without it the class's meta-object would be undefined at link time.
QTEST_MAIN(tst_StoreListPages)
#include "tst_StoreListPages.moc"
