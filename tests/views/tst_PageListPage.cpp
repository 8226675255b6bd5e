/*
 * Checks which stored pages the page list and gallery list select, which screen a row opens and
 * which sync resource that screen works under. Every test gets a new harness from init, and
 * cleanup destroys it, so open screens and recorded requests do not carry over. Expected values
 * are partly literals and partly read from the same store by a second DAO, so the seed can grow
 * without breaking those checks. The gallery road test follows one path through three levels, and
 * each level checks the id, titles and resource handed down by the one above.
 */
#include "ScreenShell.h"
#include "StoreListWorld.h"

#include "components/PageBackdrop.h"
#include "core/AppContext.h"
#include "core/RowCollection.h"
#include "database/ImageDAO.h"
#include "database/PageDAO.h"
#include "views/GalleryListPage.h"
#include "views/ImageListPage.h"
#include "views/PageDetailPage.h"
#include "views/PageListPage.h"

using namespace StoreListWorld;

// The page list and the gallery list over the seed: what their node selects,
// the page screen a row opens and the shipped gallery road down to a photo.
class tst_PageListPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<PostScreenHarness> m_world;

    // Qt Test runs a data function before the init of its first row, so this setting has to be
    // readable while no harness is alive.
    static QString galleriesId()
    {
        return AppContext::instance()->setting(QStringLiteral("galleriesParentId"));
    }
    PageListPage *open(const QVariantMap &init)
    {
        return m_world->openPage<PageListPage>(QStringLiteral("PageListPage"), init);
    }

private slots:
    // A failed check here makes Qt Test skip the test function, so test bodies can use m_world
    // without testing it.
    void init()
    {
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
    }
    // Assigning a new harness in init would build it before destroying the old one; the reset here
    // keeps two from overlapping.
    void cleanup() { m_world.reset(); }

    // An empty titles column has two meanings: in list mode it is not compared at all, in parent
    // mode it demands an empty list.
    void dataAccess_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("titles");

        const QStringList children{"Spring Assembly 2025", "Harbour Rally", "Dravonis Town Hall"};
        QTest::newRow("all shown pages")
            << QVariantMap{} << PageDAO::LIST_MODE << 500 << QStringList();
        // A parentId alone is enough to switch the DAO to the parent mode; no mode is given here.
        QTest::newRow("children") << QVariantMap{{"parentId", galleriesId()}}
                                  << PageDAO::LIST_BY_PARENT_MODE << 500 << children;
        // includeSelf adds the parent's own row, so four titles are expected instead of three.
        QTest::newRow("children and parent")
            << QVariantMap{{"parentId", galleriesId()}, {"includeSelf", true}}
            << PageDAO::LIST_BY_PARENT_MODE << 500 << QStringList{"Photo Gallery"} + children;
        QTest::newRow("limit") << QVariantMap{{"dao", QVariantMap{{"limit", 2}}}}
                               << PageDAO::LIST_MODE << 2 << QStringList();
        // No parent to list.
        QTest::newRow("parent mode, no parent")
            << QVariantMap{{"dao", QVariantMap{{"mode", "listByParent"}}}}
            << PageDAO::LIST_BY_PARENT_MODE << 500 << QStringList{};
        // A mode given under "dao" beats the one parentId would choose, so the list shows all
        // pages and not the three children.
        QTest::newRow("own mode over a parent")
            << QVariantMap{{"parentId", galleriesId()}, {"dao", QVariantMap{{"mode", "list"}}}}
            << PageDAO::LIST_MODE << 500 << QStringList();
    }
    void dataAccess()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QString, mode);
        QFETCH(int, limit);
        QFETCH(QStringList, titles);
        params.insert("resource", "pages-somewhere");
        PageListPage *page = open(params);
        QVERIFY(page);
        QCOMPARE(page->dao()->resource(), QStringLiteral("pages-somewhere"));
        QCOMPARE(page->dao()->mode(), mode);
        QCOMPARE(page->dao()->limit(), limit);
        // Compares with the presence of the key, not its value; this works because the one row
        // that has the key sets it to true.
        QCOMPARE(page->dao()->includeSelf(), params.contains("includeSelf"));
        QStringList shown = ScreenShell::titles(page->listCollection());
        if (mode == PageDAO::LIST_MODE) {
            PageDAO all;
            // With limit 2 and more than two stored pages this expects 2; with limit 500 it
            // expects the full count as long as that is smaller.
            QCOMPARE(shown.size(), qMin(limit, int(all.find().size())));
            QVERIFY(!shown.contains("Volunteer Day (draft)"));
        } else {
            // Children by their own date order: compare as sets.
            std::sort(shown.begin(), shown.end());
            std::sort(titles.begin(), titles.end());
            QCOMPARE(shown, titles);
        }
        // The flag must follow the list both ways; "parent mode, no parent" is the row that
        // expects an empty backdrop.
        QCOMPARE(m_world->pages->backdrop()->empty(), shown.isEmpty());
    }

    // The page screen a row opens keeps a sync record of its own.
    void nextNode_data()
    {
        // The name is appended to the list's resource only when both are present. Otherwise the id
        // is appended to "pages", and without an id "pages" stands alone, even though the list has
        // a resource.
        QTest::addColumn<QString>("listResource");
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("resource");
        QTest::newRow("resource and name")
            << "pages-about" << QVariantMap{{"id", "p7"}, {"name", "history"}}
            << "pages-about-history";
        QTest::newRow("no list resource")
            << "" << QVariantMap{{"id", "p7"}, {"name", "history"}} << "pages-p7";
        QTest::newRow("no name") << "pages-about" << QVariantMap{{"id", "p7"}} << "pages-p7";
        QTest::newRow("neither name nor id")
            << "pages-about" << QVariantMap{{"title", "T"}} << "pages";
    }
    void nextNode()
    {
        QFETCH(QString, listResource);
        QFETCH(QVariantMap, row);
        QFETCH(QString, resource);
        // title and pageTitle differ on purpose, so the subtitle checks below show that pageTitle
        // is the one handed on.
        PageListPage *page =
            open({{"resource", listResource}, {"title", "About"}, {"pageTitle", "About us"}});
        page->listChange(row);
        auto *detail = m_world->top<PageDetailPage>();
        QVERIFY(detail);
        QCOMPARE(detail->node()->resource(), resource);
        QCOMPARE(detail->node()->pageSubtitle(), QStringLiteral("About us"));
        // The last data row has no id, so this expects an empty node id there.
        QCOMPARE(detail->node()->id(), row.value("id").toString());
        QCOMPARE(m_world->pages->pageActionBar()->subtitle(), QStringLiteral("About us"));
    }

    // "Photo Gallery" in the shipped menu, down to one photo.
    void shippedGalleryRoad()
    {
        // The menu has to be loaded before its "Photo Gallery" entry can be looked up.
        Wendrel::instance()->menuLoad();
        auto *galleries = openEntry<GalleryListPage>(
            *m_world, entry(Wendrel::instance()->rootMenu(), "Photo Gallery"));
        QVERIFY(galleries);
        QCOMPARE(galleries->dao()->resource(), QStringLiteral("pages-galleries"));
        QCOMPARE(galleries->dao()->parentId(), galleriesId());
        QVERIFY(galleries->dao()->includeSelf());
        QCOMPARE(galleries->navPageName(), QStringLiteral("ImageListPage"));
        // Each gallery row carries its first image's display picture.
        int spring = -1;
        const QVariantList rows = galleries->listCollection()->rows();
        // The parent page itself plus its three children, because includeSelf is on.
        QCOMPARE(rows.size(), 4);
        for (int i = 0; i < rows.size(); ++i) {
            const QVariantMap row = rows.at(i).toMap();
            ImageDAO images;
            images.setMode(ImageDAO::LIST_BY_PAGE_MODE);
            images.setPageId(row.value("id").toString());
            // For a gallery without images, value(0) yields an invalid variant and the expected
            // picture is invalid too, so such a row must carry no picture.
            QCOMPARE(row.value("image_normal_url"),
                     images.find().value(0).toMap().value("image_normal_url"));
            // The row is found by id because the list order is not fixed by this test.
            if (row.value("id") == pageId(2))
                spring = i;
        }
        QVERIFY(spring >= 0);

        // The tap needs the row's item, which may appear only after the event loop has run.
        QTRY_VERIFY(rowItem(galleries->list(), spring));
        QVERIFY(tapRow(galleries->list(), spring));
        m_world->settleActivation();
        auto *grid = m_world->top<ImageListPage>();
        QVERIFY(grid);
        Node *gridNode = grid->node();
        // The gallery travels as the pageId parameter and the node id stays empty. The same class
        // shows one photo when the id is set, as the pager below does.
        QVERIFY(gridNode->id().isEmpty());
        QVERIFY(!grid->isDetail());
        QCOMPARE(grid->skinClass().toString(), QStringLiteral("ImageListPageSkin"));
        QCOMPARE(gridNode->param("pageId").toString(), pageId(2));
        QCOMPARE(gridNode->resource(), QStringLiteral("image-gallerys-") + pageId(2));
        QCOMPARE(grid->dao()->resource(), gridNode->resource());
        QCOMPARE(grid->dao()->mode(), ImageDAO::LIST_BY_PAGE_MODE);
        QCOMPARE(gridNode->pageTitle(), QStringLiteral("Spring Assembly 2025"));
        QCOMPARE(gridNode->pageSubtitle(), QStringLiteral("Photo Gallery"));
        QCOMPARE(m_world->pages->pageActionBar()->title(), QStringLiteral("Spring Assembly 2025"));
        QCOMPARE(m_world->pages->pageActionBar()->subtitle(), QStringLiteral("Photo Gallery"));
        QCOMPARE(grid->listCollection()->count(), 5);

        // The gallery's images sync under their own record.
        QVERIFY(PostScreenHarness::fire(grid->syncTimer()));
        QVERIFY(PostScreenHarness::syncCompleted(grid->dao(), DAOEvent::IMAGES_SYNC_COMPLETE));
        const auto requests = m_world->server->requests(FixtureServer::API_PATH + "image.cfc");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().value("page_id"), pageId(2));
        // An age of exactly zero proves the sync was recorded under this gallery's own key.
        QCOMPARE(AppSyncHelper(QStringLiteral("image-gallerys-") + pageId(2)).age(), 0.0);

        // Index 1 is the second of the five photos, which is why the pager's title must become "2
        // of 5".
        const QVariantMap photo = grid->listCollection()->get(1).toMap();
        QTRY_VERIFY(rowItem(grid->list(), 1));
        QVERIFY(tapRow(grid->list(), 1));
        auto *pager = m_world->top<ImageListPage>();
        // Grid and pager share a class, so the type alone would not prove that a new screen
        // opened.
        QVERIFY(pager && pager != grid);
        QVERIFY(pager->isDetail());
        Node *photoNode = pager->node();
        QCOMPARE(photoNode->id(), photo.value("id").toString());
        QCOMPARE(photoNode->pageTitle(), QStringLiteral("Loading..."));
        QCOMPARE(photoNode->pageSubtitle(), QStringLiteral("Spring Assembly 2025"));
        QCOMPARE(photoNode->param("pageId").toString(), pageId(2));
        // The photo keeps the grid's resource, so both screens share one sync record.
        QCOMPARE(photoNode->resource(), gridNode->resource());
        // The pager writes the photo's position over "Loading...".
        QTRY_COMPARE(m_world->pages->pageActionBar()->title(), QStringLiteral("2 of 5"));
        // The pager lists the grid's photos in the grid's order.
        QCOMPARE(PostScreenHarness::ids(pager->find()),
                 PostScreenHarness::ids(grid->listCollection()->rows()));
    }

    // A gallery without images opens an empty grid over the empty backdrop,
    // titled with the gallery's title over the gallery list's page title.
    void galleryWithoutImages()
    {
        auto *galleries = m_world->openPage<GalleryListPage>(
            QStringLiteral("GalleryListPage"),
            {{"resource", "pages-galleries"}, {"title", "Galleries"}, {"pageTitle", "Photos"}});
        // Calls the row handler directly, so the gallery does not have to be among the listed
        // rows.
        galleries->listChange(
            QVariantMap{{"id", pageId(7)}, {"name", "history"}, {"title", "Our History"}});
        m_world->settleActivation();
        auto *grid = m_world->top<ImageListPage>();
        QVERIFY(grid);
        QCOMPARE(grid->listCollection()->count(), 0);
        QVERIFY(m_world->pages->backdrop()->empty());
        QCOMPARE(grid->node()->resource(), QStringLiteral("image-gallerys-") + pageId(7));
        QCOMPARE(grid->node()->pageTitle(), QStringLiteral("Our History"));
        QCOMPARE(grid->node()->pageSubtitle(), QStringLiteral("Photos"));
    }
};

QTEST_MAIN(tst_PageListPage)
#include "tst_PageListPage.moc"
