#include "StoreListWorld.h"
#include "StoredPhotos.h"
#include "TestDevice.h"

#include "components/AssociatedImage.h"
#include "components/PageBackdrop.h"
#include "core/RowCollection.h"
#include "database/ImageDAO.h"
#include "views/BlockListPage.h"
#include "views/GalleryListPage.h"
#include "views/ImageListPage.h"
#include "views/LabelListPage.h"
#include "views/PageListPage.h"
#include "views/TypeListPage.h"

#include <QTemporaryDir>

using namespace StoreListWorld;

// The image list as a photo grid: its spacing and cells by density and size,
// what a cell shows and opens, coming back to the grid, and its looks.
class tst_ImageListPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<PostScreenHarness> m_world;

    ImageListPage *openGrid(const QVariantMap &init)
    {
        return m_world->openPage<ImageListPage>(QStringLiteral("ImageListPage"), init);
    }

    // Writes the window to list-screens/<name>.png, to be looked at.
    bool look(const QString &name) const
    {
        return m_world->look(name, QStringLiteral("list-screens"));
    }

private slots:
    void cleanup() { m_world.reset(); }

    void gridLayout_data()
    {
        QTest::addColumn<int>("density");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("padding");
        QTest::addColumn<int>("columns");
        QTest::newRow("160 phone") << 160 << QSize(320, 533) << 8 << 3;
        QTest::newRow("240 phone") << 240 << QSize(480, 800) << 12 << 3;
        QTest::newRow("320 phone") << 320 << QSize(640, 1066) << 16 << 3;
        QTest::newRow("160 tablet") << 160 << QSize(800, 1280) << 8 << 7;
        QTest::newRow("high-res at 160") << 160 << QSize(1200, 1920) << 16 << 5;
        QTest::newRow("480 dpi") << 480 << QSize(1080, 960) << 8 << 10;
    }
    void gridLayout()
    {
        QFETCH(int, density);
        QFETCH(QSize, screen);
        QFETCH(int, padding);
        QFETCH(int, columns);
        TestDevice device(density, screen);
        QuickFixture f(screen);
        QQuickItem *skin = f.make(QByteArray("import Wendrel\nImageListPageSkin { width: ")
                                  + QByteArray::number(screen.width())
                                  + "; height: " + QByteArray::number(screen.height()) + " }");
        QVERIFY2(skin, qPrintable(f.error()));
        QCOMPARE(skin->property("padding").toInt(), padding);
        QObject *layout = skin->property("listTileLayout").value<QObject *>();
        QVERIFY(layout);
        QCOMPARE(layout->property("gap").toInt(), padding);
        QCOMPARE(layout->property("columnCount").toInt(), columns);
        const int tile = layout->property("tileSize").toInt();
        QCOMPARE(layout->property("cellSize").toInt(), tile - padding);
        // The cells and their gaps fit the width, with a gap at each edge.
        QVERIFY(padding + columns * tile <= screen.width());
        QVERIFY(padding + (columns + 1) * tile > screen.width());
        auto *rows = skin->property("listCollection").value<RowCollection *>();
        QVERIFY(rows);
        QVariantList cells;
        for (int i = 0; i < columns + 1; ++i)
            cells << QVariantMap{{"id", QString::number(i)}};
        rows->reset(cells);
        auto *list = skin->property("list").value<QQuickItem *>();
        QVERIFY(f.settle());
        QQuickItem *first = rowItem(list, 0);
        QQuickItem *below = rowItem(list, columns);
        QVERIFY(first && below);
        QCOMPARE(first->mapToItem(list, QPointF()).toPoint(), QPoint(padding, padding));
        QCOMPARE(below->mapToItem(list, QPointF()).toPoint(), QPoint(padding, padding + tile));
        QCOMPARE(first->width(), qreal(tile - padding));
        QCOMPARE(first->height(), first->width());
    }

    // A cell shows the picture of the record it was last given.
    void cellFollowsItsRecord()
    {
        QuickFixture f;
        QQuickItem *cell =
            f.make("import Wendrel\nImageListItemRenderer { width: 100; height: 100 }");
        QVERIFY2(cell, qPrintable(f.error()));
        auto *picture = cell->property("associatedImage").value<AssociatedImage *>();
        QVERIFY(picture);
        const QVariantList records{
            QVariantMap{{"image_normal_url", "file:///a.jpg"}},
            QVariantMap{{"image_normal_url", "file:///b.jpg"}, {"title", "B"}},
            QVariantMap{{"title", "no picture"}}, QVariantMap{{"image_normal_url", QVariant()}}};
        const QStringList sources{"file:///a.jpg", "file:///b.jpg", "", ""};
        for (int i = 0; i < records.size(); ++i) {
            cell->setProperty("record", records.at(i));
            QCOMPARE(picture->source(), sources.at(i));
        }
    }

    // A tapped cell opens the same screen on that photo; coming back shows
    // the grid as it was, without a chosen cell.
    void cellOpensThePhotoAndBackComesToTheGrid()
    {
        TestDevice device;
        device.setDebug(false);
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
        m_world->recordSync("image-gallerys-x", 1);
        ImageListPage *grid = openGrid({{"resource", "image-gallerys-x"},
                                        {"title", "Harbour Rally"},
                                        {"pageTitle", "Harbour Rally"},
                                        {"pageId", pageId(3)}});
        QCOMPARE(grid->listCollection()->count(), 3);
        QVERIFY(!grid->syncTimer());
        const QVariantList before = grid->listCollection()->rows();
        QTRY_VERIFY(rowItem(grid->list(), 2));
        QVERIFY(tapRow(grid->list(), 2));
        auto *pager = m_world->top<ImageListPage>();
        QVERIFY(pager != grid);
        QCOMPARE(pager->node()->id(), before.at(2).toMap().value("id").toString());
        QCOMPARE(pager->node()->pageSubtitle(), QStringLiteral("Harbour Rally"));
        // The row carries page_id only: the grid's own selector goes along.
        QCOMPARE(pager->node()->param("pageId").toString(), pageId(3));
        QCOMPARE(grid->list()->property("currentIndex").toInt(), 2);

        QVERIFY(emptyTable("images"));
        m_world->clock->advance(20 * 60000);
        m_world->pages->back();
        m_world->settleActivation();
        QCOMPARE(m_world->top<ImageListPage>(), grid);
        QCOMPARE(grid->listCollection()->rows(), before);
        QTRY_COMPARE(grid->list()->property("currentIndex").toInt(), -1);
        QVERIFY(grid->syncTimer());
    }

    // A tapped cell opens the photo pager over the grid's photos, titled with
    // the tapped photo's position; a photo no longer stored opens it too.
    void cellOpensThePager()
    {
        TestDevice device;
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
        ImageListPage *grid = openGrid({{"resource", "image-gallerys-g"},
                                        {"title", "Spring Assembly 2025"},
                                        {"pageId", pageId(2)}});
        QCOMPARE(grid->listCollection()->count(), 5);
        QTRY_VERIFY(rowItem(grid->list(), 3));
        QVERIFY(tapRow(grid->list(), 3));
        m_world->settleActivation();
        auto *pager = m_world->top<ImageListPage>();
        QVERIFY(pager != grid);
        QVERIFY2(!pager->hasSkinError(), qPrintable(pager->skinError()));
        QCOMPARE(pager->skinClass().toString(), ImageListPage::PAGER_SKIN);
        QCOMPARE(PostScreenHarness::ids(pager->listCollection()->rows()),
                 PostScreenHarness::ids(grid->listCollection()->rows()));
        QTRY_COMPARE(m_world->pages->pageActionBar()->title(), QStringLiteral("4 of 5"));
        QCOMPARE(m_world->pages->pageActionBar()->subtitle(),
                 QStringLiteral("Spring Assembly 2025"));

        // A photo no longer stored: the pager stays on the first photo.
        m_world->pages->back();
        m_world->settleActivation();
        grid->listChange(QVariantMap{{"id", "no-longer-stored"}});
        m_world->settleActivation();
        pager = m_world->top<ImageListPage>();
        QVERIFY(pager != grid);
        QCOMPARE(pager->listCollection()->count(), 5);
        QTRY_COMPARE(m_world->pages->pageActionBar()->title(), QStringLiteral("1 of 5"));

        // A gallery whose photos are all gone keeps the navigator's title.
        QVERIFY(emptyTable("images"));
        m_world->pages->back();
        m_world->settleActivation();
        grid->listChange(QVariantMap{{"id", "no-longer-stored"}});
        m_world->settleActivation();
        pager = m_world->top<ImageListPage>();
        QCOMPARE(pager->listCollection()->count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(m_world->pages->pageActionBar()->title(), QStringLiteral("Loading..."));
        QVERIFY(!m_world->pages->backdrop()->empty());
    }

    // What the photo's node takes from the grid, whatever keys the row lacks.
    void photoNode_data()
    {
        QTest::addColumn<QVariantMap>("gridParams");
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("pageId");
        QTest::newRow("grid's page")
            << QVariantMap{{"pageId", "g"}} << QVariantMap{{"id", "i1"}} << "g";
        QTest::newRow("row's own page")
            << QVariantMap{{"pageId", "g"}} << QVariantMap{{"id", "i1"}, {"pageId", "h"}} << "h";
        QTest::newRow("no page anywhere")
            << QVariantMap{} << QVariantMap{{"id", "i1"}, {"title", "T"}} << "";
    }
    void photoNode()
    {
        QFETCH(QVariantMap, gridParams);
        QFETCH(QVariantMap, row);
        QFETCH(QString, pageId);
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
        // The photo's subtitle is the grid's title, not its page title.
        gridParams.insert("title", "Grid");
        gridParams.insert("pageTitle", "Photo Gallery");
        gridParams.insert("resource", "image-gallerys-g");
        ImageListPage *grid = openGrid(gridParams);
        grid->listChange(row);
        auto *photo = m_world->top<ImageListPage>();
        QVERIFY(photo && photo != grid);
        QCOMPARE(photo->node()->id(), QStringLiteral("i1"));
        QCOMPARE(photo->node()->param("pageId").toString(), pageId);
        QCOMPARE(photo->node()->pageTitle(), QStringLiteral("Loading..."));
        QCOMPARE(photo->node()->pageSubtitle(), QStringLiteral("Grid"));
        QCOMPARE(photo->node()->resource(), QStringLiteral("image-gallerys-g"));
        QCOMPARE(photo->dao()->resource(), QStringLiteral("image-gallerys-g"));
    }

    // Every image, in the grid's order, when the node names no page.
    void allImagesWithoutAPage()
    {
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
        ImageListPage *grid = openGrid({{"title", "Images"}});
        QCOMPARE(grid->dao()->mode(), ImageDAO::LIST_MODE);
        QCOMPARE(grid->dao()->resource(), QStringLiteral("images"));
        ImageDAO all;
        QCOMPARE(PostScreenHarness::ids(grid->listCollection()->rows()),
                 PostScreenHarness::ids(all.find()));
        QCOMPARE(grid->listCollection()->count(), storedCount("images"));
        // A row without a picture keeps its cell, showing the background.
        QVERIFY(PostScreenHarness::run("UPDATE main.images SET sizes_display_url = NULL"));
        grid->fill();
        QTRY_VERIFY(rowItem(grid->list(), 0));
        auto *picture =
            rowItem(grid->list(), 0)->property("associatedImage").value<AssociatedImage *>();
        QVERIFY(picture);
        QCOMPARE(picture->source(), QString());
        QCOMPARE(grid->list()->property("count").toInt(), storedCount("images"));
    }

    void looks_data() { PostScreenHarness::lookDevices(); }
    // The grid and the lists, written to list-screens/ to be looked at.
    void looks()
    {
        QFETCH(int, density);
        QFETCH(QSize, screen);
        TestDevice device(density, screen);
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
        QVERIFY(m_world->resizeTo(screen));
        QTemporaryDir pictures;
        QVERIFY(StoredPhotos::drawStored(pictures.path()));
        QCOMPARE(StoredPhotos::store(pictures.path(), QStringLiteral("many"), 60), 60);
        const QString tag = QLatin1String(QTest::currentDataTag());

        Wendrel::instance()->menuLoad();
        auto *galleries = openEntry<GalleryListPage>(
            *m_world, entry(Wendrel::instance()->rootMenu(), "Photo Gallery"));
        QVERIFY(galleries && galleries->listCollection()->count() == 4);
        QVERIFY(look("galleries-" + tag));
        galleries->listChange(galleries->listCollection()->get(1));
        m_world->settleActivation();
        QVERIFY(m_world->top<ImageListPage>()->listCollection()->count() > 0);
        QVERIFY(look("gallery-grid-" + tag));
        ImageListPage *many = openGrid({{"title", "Many"}, {"pageId", "many"}});
        QCOMPARE(many->listCollection()->count(), 60);
        many->list()->setProperty("currentIndex", 4);
        QVERIFY(look("photo-grid-" + tag));
        // Scrolled to its end, the last row stands clear of the foot bar.
        QQuickItem *list = many->list();
        list->setProperty("contentY", list->property("originY").toReal()
                                          + list->property("contentHeight").toReal()
                                          + list->property("bottomMargin").toReal()
                                          - list->height());
        QTRY_VERIFY(rowItem(list, 59));
        QVERIFY(look("photo-grid-end-" + tag));
        const QRectF last =
            rowItem(list, 59)->mapRectToScene(QRectF(0, 0, rowItem(list, 59)->width(), 1));
        QVERIFY(last.top() + rowItem(list, 59)->height()
                <= many->footActionBar()->mapToScene(QPointF()).y());
        for (const char *name :
             {"PageListPage", "TypeListPage", "BlockListPage", "LabelListPage"}) {
            m_world->open<StoreListPage>(m_world->node({{"pageName", name}, {"title", "MGMT"}}));
            QVERIFY(look(QString::fromLatin1(name) + "-" + tag));
        }
    }
};

QTEST_MAIN(tst_ImageListPage)
#include "tst_ImageListPage.moc"
