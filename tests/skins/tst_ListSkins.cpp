#include "../views/PostScreenHarness.h"
#include "QuickFixture.h"
#include "TestDevice.h"

#include "components/PostSlider.h"
#include "renderers/ListItemRendererBase.h"
#include "skins/StartPageSkinBase.h"
#include "views/PostDetailPage.h"
#include "views/PostListPage.h"
#include "views/StartPage.h"

#include <QQuickItem>
#include <QTest>

#include <memory>

// The plain list skin and the home screen skin on the real screens over the
// seed: the foot room below the last row, the rewrite of a chosen row, the
// recent list's height, and the looks by density.
class tst_ListSkins : public QObject
{
    Q_OBJECT

    std::unique_ptr<PostScreenHarness> m_world;

    Node *homeNode() const
    {
        Wendrel::instance()->menuLoad();
        return Node::fromVariant(Wendrel::instance()->rootMenu()->children()->get(0));
    }

    StartPage *openHome()
    {
        Node *home = Page::nodeFromRow(QVariant::fromValue(homeNode()));
        home->setParent(m_world->shell->root());
        return m_world->open<StartPage>(home);
    }

    static StartPageSkinBase *skinOf(StartPage *page)
    {
        return page ? qobject_cast<StartPageSkinBase *>(page->skin()) : nullptr;
    }

    // The list's own delegate for index (rows of a refill before may still
    // be waiting for deletion).
    static ListItemRendererBase *row(QQuickItem *root, int index)
    {
        QQuickItem *list = QuickFixture::find(root, QStringLiteral("list"));
        if (!list)
            list = root;
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, index));
        return qobject_cast<ListItemRendererBase *>(item);
    }

    static void tap(QQuickItem *item)
    {
        QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier,
                          QuickFixture::centreOf(item));
    }

private slots:
    void cleanup() { m_world.reset(); }

    void footRoomByDensity_data()
    {
        QTest::addColumn<int>("density");
        QTest::addColumn<int>("bottom");
        QTest::newRow("160") << 160 << 44;
        QTest::newRow("240") << 240 << 66;
        QTest::newRow("320") << 320 << 88;
    }

    void footRoomByDensity()
    {
        QFETCH(int, density);
        QFETCH(int, bottom);
        TestDevice device(density);
        QuickFixture f;
        QQuickItem *skin = f.make("import Wendrel\nListPageSkin { width: 480; height: 800 }");
        QVERIFY2(skin, qPrintable(f.error()));
        QCOMPARE(QuickFixture::find(skin, "list")->property("bottomMargin").toInt(), bottom);
        QVERIFY(QuickFixture::find(skin, "footActionBar"));
    }

    void rewriteRow_data()
    {
        QTest::addColumn<bool>("featured");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QVariantMap>("expected");
        const QVariantMap all{
            {"featuredTypeId", "ft"}, {"typeId", "t"}, {"feature", "f"}, {"labelId", "l"}};
        QTest::newRow("featured, all set")
            << true << all
            << QVariantMap{{"pageTitle", "Featured"},
                           {"dao", QVariantMap{{"limit", 6}, {"mode", "listFeatured"}}},
                           {"typeId", "ft"},
                           {"feature", "f"},
                           {"labelId", "l"},
                           {"pageName", "PostDetailPage"}};
        QTest::newRow("recent, all set") << false << all
                                         << QVariantMap{{"pageTitle", "Recent Items"},
                                                        {"dao", QVariantMap{{"limit", 15}}},
                                                        {"typeId", "t"},
                                                        {"feature", "f"},
                                                        {"labelId", "l"},
                                                        {"pageName", "PostDetailPage"}};
        QTest::newRow("recent, empty values leave the row")
            << false << QVariantMap{{"typeId", ""}, {"feature", QVariant()}}
            << QVariantMap{{"pageTitle", "Recent Items"},
                           {"dao", QVariantMap{{"limit", 15}}},
                           {"typeId", "own"},
                           {"pageName", "PostDetailPage"}};
    }

    void rewriteRow()
    {
        QFETCH(bool, featured);
        QFETCH(QVariantMap, params);
        QFETCH(QVariantMap, expected);
        QVariantMap row{{"id", "p1"}, {"title", "Post"}, {"pageTitle", "Old"}};
        if (!featured && !params.contains("labelId"))
            row.insert("typeId", "own");
        const QVariantMap out = StartPageSkinBase::rewriteRow(
            row, featured, params, featured ? 6 : 15, QStringLiteral("listFeatured"));
        QCOMPARE(out.value("id").toString(), QStringLiteral("p1"));
        QCOMPARE(out.value("title").toString(), QStringLiteral("Post"));
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(out.value(it.key()), it.value());
        QCOMPARE(out.contains("feature"), expected.contains("feature"));
        QCOMPARE(out.contains("labelId"), expected.contains("labelId"));
    }

    // Taps on the shipped home screen open the post detail screen with the
    // home screen's settings.
    void tapsOpenThePost_data()
    {
        QTest::addColumn<bool>("featured");
        QTest::newRow("carousel") << true;
        QTest::newRow("recent") << false;
    }

    void tapsOpenThePost()
    {
        QFETCH(bool, featured);
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
        StartPage *page = openHome();
        QVERIFY2(page && !page->hasSkinError(), page ? qPrintable(page->skinError()) : "no page");
        const QVariantMap home = page->node()->params();
        RowCollection *rows = featured ? page->listCollectionFeatured() : page->listCollection();
        QVERIFY(rows->count() > 0);
        const QString id = rows->get(0).toMap().value("id").toString();
        if (featured) {
            qobject_cast<PostSlider *>(page->listFeatured())->tapItem(0);
        } else {
            QVERIFY(QTest::qWaitForWindowExposed(page->window()));
            ListItemRendererBase *first = row(page->list(), 0);
            QVERIFY(first);
            auto *content = page->scroller()->property("contentItem").value<QQuickItem *>();
            page->scroller()->setProperty("contentY", first->mapToItem(content, QPointF()).y());
            tap(first);
        }
        m_world->settleActivation();
        auto *post = m_world->top<PostDetailPage>();
        QVERIFY(post);
        QCOMPARE(post->node()->id(), id);
        QCOMPARE(post->node()->pageTitle(),
                 featured ? QStringLiteral("Featured") : QStringLiteral("Recent Items"));
        const QVariantMap dao = post->node()->params().value("dao").toMap();
        QCOMPARE(dao.value("limit").toInt(), featured ? 6 : 15);
        QCOMPARE(dao.contains("mode"), featured);
        if (featured)
            QCOMPARE(dao.value("mode").toString(), page->daoFeaturedMode());
        const QString typeKey =
            featured ? QStringLiteral("featuredTypeId") : QStringLiteral("typeId");
        QCOMPARE(post->node()->params().value("typeId"), home.value(typeKey));
        QCOMPARE(post->node()->params().contains("feature"), home.contains("feature"));
        QCOMPARE(post->node()->params().contains("labelId"), home.contains("labelId"));
        // The fields stay on the home screen's record.
        QCOMPARE(rows->get(0).toMap().value("pageName").toString(),
                 QStringLiteral("PostDetailPage"));
    }

    // The recent list is as tall as its rows, or its minimum with the filler,
    // only while the home screen is on display.
    void recentListHeight()
    {
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
        StartPage *page = openHome();
        StartPageSkinBase *skin = skinOf(page);
        QVERIFY(skin);
        QVERIFY(skin->heightFollows());
        const qreal min = skin->listMinHeight();
        QVERIFY(min > 0);
        skin->listPropertyChange(QStringLiteral("contentHeight"), min);
        QCOMPARE(skin->listHeight(), min);
        QVERIFY(skin->placeboShown());
        skin->listPropertyChange(QStringLiteral("contentHeight"), min + 1);
        QCOMPARE(skin->listHeight(), min + 1);
        QVERIFY(!skin->placeboShown());
        QCOMPARE(page->list()->height(), min + 1);
        skin->listPropertyChange(QStringLiteral("width"), min - 10);
        QCOMPARE(skin->listHeight(), min + 1);

        page->listChange(page->listCollection()->get(0).toMap().value("id").isValid()
                             ? StartPageSkinBase::rewriteRow(page->listCollection()->get(0).toMap(),
                                                             false, {}, 15, {})
                             : QVariantMap());
        QVERIFY(m_world->top<PostDetailPage>());
        QVERIFY(!skin->heightFollows());
        skin->listPropertyChange(QStringLiteral("contentHeight"), min);
        QCOMPARE(skin->listHeight(), min + 1);
        m_world->pages->back();
        m_world->settleActivation();
        QVERIFY(skin->heightFollows());
        QCOMPARE(skin->listHeight(), qMax(min, page->list()->property("contentHeight").toReal()));
    }

    void looks_data() { PostScreenHarness::lookDevices(); }

    // The home screen and a post list, written to post-screens/ to be looked at.
    void looks()
    {
        QFETCH(int, density);
        QFETCH(QSize, screen);
        TestDevice device(density, screen);
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
        QVERIFY(m_world->resizeTo(screen));
        StartPage *page = openHome();
        QVERIFY(page);
        QVERIFY(m_world->look(
            QStringLiteral("list-skins-home-%1").arg(QLatin1String(QTest::currentDataTag()))));
        page->scroller()->setProperty("contentY", page->listFeatured()->height());
        QVERIFY(m_world->look(QStringLiteral("list-skins-home-scrolled-%1")
                                  .arg(QLatin1String(QTest::currentDataTag()))));
        QVariantMap init{
            {"pageName", "PostListPage"}, {"resource", "posts-press"}, {"title", "Press"}};
        auto *list = m_world->open<PostListPage>(m_world->node(init));
        QVERIFY(list);
        QVERIFY(list->listCollection()->count() > 0);
        list->list()->setProperty("currentIndex", 1);
        QVERIFY(m_world->look(
            QStringLiteral("list-skins-list-%1").arg(QLatin1String(QTest::currentDataTag()))));
    }
};

QTEST_MAIN(tst_ListSkins)
#include "tst_ListSkins.moc"
