#include "AboutPage.h"
#include "PostScreenHarness.h"

#include "components/SharingPanel.h"
#include "core/RowCollection.h"
#include "database/LabelDAO.h"
#include "views/PageDetailPage.h"
#include "views/PostListPage.h"

namespace {

const QString TEST_PAGE = QStringLiteral("test-page");

bool run(const QString &sql, const QVariantMap &values = {})
{
    return PostScreenHarness::run(sql, values);
}

bool completed(BaseDAO *store, const QString &type)
{
    return PostScreenHarness::syncCompleted(store, type);
}

} // namespace

class tst_PageDetailPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<PostScreenHarness> m_world;

    PageDetailPage *openPage(const QVariantMap &init)
    {
        return m_world->openPage<PageDetailPage>(QStringLiteral("PageDetailPage"), init);
    }

    // The About entry as the shipped menu builds it.
    Node *aboutEntry()
    {
        Node *menu = Wendrel::instance()->buildMenu(m_world->shell->root());
        for (Node *section : menu->findChildren<Node *>()) {
            if (section->title() == QLatin1String("About"))
                return section;
        }
        return nullptr;
    }

    int requestCount(const QString &endpoint) const
    {
        return int(m_world->server->requests(FixtureServer::API_PATH + endpoint).size());
    }

private slots:
    void init()
    {
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
    }
    void cleanup() { m_world.reset(); }

    void aboutFromTheMenu()
    {
        Node *about = aboutEntry();
        QVERIFY(about);
        QCOMPARE(about->pageName(), QStringLiteral("PageDetailPage"));
        m_world->pages->nav(about, PageNavigator::MODE_RESET);
        for (QTimer *timer : m_world->pages->pendingTimers(PageNavigator::RESET_TIMER))
            QMetaObject::invokeMethod(timer, "timeout");
        m_world->settleActivation();
        auto *page = m_world->top<PageDetailPage>();
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        AboutPage::expectStores(page);
        QCOMPARE(page->labelDAO()->resource(), QStringLiteral("labels"));
        QCOMPARE(page->labelDAO()->pageId(), AboutPage::ID);
        // The seeded blocks in group order, then by weight.
        const QString body = page->contentDisplay();
        QVERIFY(body.startsWith("<b>Who We Are</b><br /><br /><p>Valdren Vosk"));
        QVERIFY(body.indexOf("How We Are Organised") < body.indexOf("What We Do"));
        QVERIFY(body.endsWith(
            "<b>Office Hours</b><br /><br /><p>The Kesh office on Harbour Street is open "
            "Monday to Thursday, 9:00 to 17:00.</p>"));
        QVERIFY(page->isShown("contentField"));
        QVERIFY(!page->isShown("headGroup"));
        // One related row, for the first label by type title.
        const QVariantMap related{{"pageName", "PostListPage"},
                                  {"pageTitle", about->pageTitle()},
                                  {"pageSubtitle", "Related Posts"},
                                  {"title", "Related Posts"},
                                  {"resource", "posts-labels-0b8f4a10-1c2d-4e3f-8a08-000000000001"},
                                  {"labelId", "0b8f4a10-1c2d-4e3f-8a08-000000000001"}};
        QCOMPARE(page->listCollection()->rows(), QVariantList{related});
        QVERIFY(page->isShown("list"));
        QCOMPARE(page->sharingPanel()->url(), AboutPage::URL);
        QVERIFY(page->syncTimer());
        QVERIFY(m_world->look(QStringLiteral("about")));
    }

    void blocksJoin_data()
    {
        QTest::addColumn<QVariantList>("blocks"); // {title, content}, in order
        QTest::addColumn<QString>("body");
        const QVariant none;
        QTest::newRow("three") << QVariantList{QVariantList{"A", "x"}, QVariantList{none, "y"},
                                               QVariantList{"B", none}}
                               << "<b>A</b><br /><br />x<br /><br />y<br /><br /><b>B</b>";
        // One block: spelled as a variant, or the braces copy the inner list.
        QTest::newRow("content only") << QVariantList{QVariant(QVariantList{none, "x"})} << "x";
        QTest::newRow("empty texts")
            << QVariantList{QVariantList{"", ""}, QVariantList{none, "y"}} << "y";
        QTest::newRow("no blocks") << QVariantList{} << QString();
    }
    void blocksJoin()
    {
        QFETCH(QVariantList, blocks);
        QFETCH(QString, body);
        int weight = 0;
        for (const QVariant &block : blocks) {
            const QVariantList b = block.toList();
            QVERIFY(
                run("INSERT INTO main.blocks (id, group_id, group_date_order_by, page_id, title, "
                    "content, weight)"
                    " VALUES (:id, 'g', '2023-01-01 00:00:00', :page, :title, :content, :weight)",
                    {{"id", QString::number(weight)},
                     {"page", TEST_PAGE},
                     {"title", b[0]},
                     {"content", b[1]},
                     {"weight", weight}}));
            ++weight;
        }
        PageDetailPage *page = openPage({{"id", TEST_PAGE}});
        QCOMPARE(page->contentDisplay(), body);
        QCOMPARE(page->isShown("bodyGroup"), !body.isEmpty());
        QVERIFY(page->listCollection()->rows().isEmpty());
        QVERIFY(!page->isShown("list"));
    }

    void relatedRowTitle_data()
    {
        QTest::addColumn<QVariant>("groupTitle");
        QTest::addColumn<QString>("title");
        QTest::newRow("group title") << QVariant("Further Reading") << "Further Reading";
        QTest::newRow("no group title") << QVariant() << "Related News";
        QTest::newRow("empty group title") << QVariant("") << "Related News";
    }
    void relatedRowTitle()
    {
        QFETCH(QVariant, groupTitle);
        QFETCH(QString, title);
        // Two groups; the first label by type title, then title, wins.
        QVERIFY(
            run("INSERT INTO main.labels (id, title, type_title, group_id, group_title, page_id)"
                " VALUES ('L2', 'Zeta', 'Alpha', 'g1', :group, :page)",
                {{"group", groupTitle}, {"page", TEST_PAGE}}));
        QVERIFY(
            run("INSERT INTO main.labels (id, title, type_title, group_id, group_title, page_id)"
                " VALUES ('L1', 'Able', 'Beta', 'g2', 'Other', :page)",
                {{"page", TEST_PAGE}}));
        PageDetailPage *page = openPage({{"id", TEST_PAGE}, {"pageTitle", "Kesh"}});
        QCOMPARE(page->listCollection()->count(), 1);
        const QVariantMap row = page->listCollection()->get(0).toMap();
        QCOMPARE(row.value("title").toString(), title);
        QCOMPARE(row.value("pageSubtitle").toString(), title);
        QCOMPARE(row.value("labelId").toString(), QStringLiteral("L2"));
        QCOMPARE(row.value("resource").toString(), QStringLiteral("posts-labels-L2"));
        QCOMPARE(row.value("pageTitle").toString(), QStringLiteral("Kesh"));
    }

    void pathAsSubtitle_data()
    {
        QTest::addColumn<QVariantMap>("init");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("displayMeta")
            << QVariantMap{{"name", "about"}, {"displayMeta", true}} << "/about";
        QTest::newRow("no displayMeta") << QVariantMap{{"name", "about"}} << "";
        QTest::newRow("displayMeta off")
            << QVariantMap{{"name", "about"}, {"displayMeta", false}} << "";
    }
    void pathAsSubtitle()
    {
        QFETCH(QVariantMap, init);
        QFETCH(QString, subtitle);
        PageDetailPage *page = openPage(init);
        QCOMPARE(page->subtitleDisplay(), subtitle);
        QCOMPARE(page->isShown("headGroup"), !subtitle.isEmpty());
    }

    // Not stored yet: an empty screen until the record sync creates the
    // page, whose completion syncs its blocks and labels.
    void aboutBeforeItIsStored()
    {
        for (const char *table : {"pages", "blocks", "labels"})
            QVERIFY(run(QStringLiteral("DELETE FROM main.%1").arg(QLatin1String(table))));
        PageDetailPage *page = openPage({{"name", "about"}});
        QVERIFY(!page->dao()->id().isValid());
        QVERIFY(page->contentDisplay().isEmpty());
        QVERIFY(!page->isShown("bodyGroup"));
        QCOMPARE(page->listCollection()->count(), 0);
        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        QVERIFY(m_world->actionButton()->busy());
        QVERIFY(completed(page->dao(), DAOEvent::PAGES_SYNC_COMPLETE));
        QCOMPARE(
            m_world->server->requests(FixtureServer::API_PATH + "page.cfc").first().value("name"),
            QStringLiteral("about"));
        QCOMPARE(page->dao()->id().toString(), AboutPage::ID);
        QVERIFY(!m_world->actionButton()->busy());
        QCOMPARE(page->sharingPanel()->url(), AboutPage::URL);
        QTRY_VERIFY(page->contentDisplay().startsWith("<b>Who We Are</b>"));
        QTRY_COMPARE(page->listCollection()->count(), 1);
        QCOMPARE(page->blockDAO()->pageId(), AboutPage::ID);
        QCOMPARE(m_world->server->requests(FixtureServer::API_PATH + "block.cfc")
                     .first()
                     .value("page_id"),
                 AboutPage::ID);
        QVERIFY(!m_world->actionButton()->busy());
    }

    void failedRecordRequestEndsTheChain_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << 500;
        QTest::newRow("not found") << 404;
    }
    void failedRecordRequestEndsTheChain()
    {
        QFETCH(int, status);
        m_world->server->routeApi("page.cfc", FixtureServer::Answer::json("[]", status));
        PageDetailPage *page = openPage({{"name", "about"}});
        const QString body = page->contentDisplay();
        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        QVERIFY(m_world->server->waitForRequests(1));
        // The failure ends the busy state, and the chain with it.
        QTRY_VERIFY(!m_world->actionButton()->busy());
        QCoreApplication::processEvents();
        QCOMPARE(requestCount("block.cfc"), 0);
        QCOMPARE(requestCount("label.cfc"), 0);
        QCOMPARE(page->contentDisplay(), body);
    }

    // Changed blocks and labels show again; the list keeps one row.
    void chainRefillsOnAffectedRows()
    {
        QVERIFY(run("UPDATE main.blocks SET content = 'old' WHERE page_id = :page",
                    {{"page", AboutPage::ID}}));
        QVERIFY(run("UPDATE main.labels SET group_title = 'Old' WHERE page_id = :page",
                    {{"page", AboutPage::ID}}));
        PageDetailPage *page = openPage({{"name", "about"}});
        QVERIFY(page->contentDisplay().contains("<b>Who We Are</b><br /><br />old"));
        QCOMPARE(page->listCollection()->get(0).toMap().value("title").toString(),
                 QStringLiteral("Old"));
        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        QVERIFY(completed(page->labelDAO(), DAOEvent::LABELS_SYNC_COMPLETE));
        QTRY_VERIFY(
            page->contentDisplay().startsWith("<b>Who We Are</b><br /><br /><p>Valdren Vosk"));
        QCOMPARE(page->listCollection()->count(), 1);
        QCOMPARE(page->listCollection()->get(0).toMap().value("title").toString(),
                 QStringLiteral("Related Posts"));
        QCOMPARE(requestCount("block.cfc"), 1);
        QCOMPARE(requestCount("label.cfc"), 1);
        QVERIFY(m_world->look(QStringLiteral("about-synced")));
    }

    void leavingEarlySendsNothing()
    {
        PageDetailPage *page = openPage({{"name", "about"}});
        QVERIFY(page->syncTimer());
        m_world->pages->back();
        m_world->settleActivation();
        QCoreApplication::processEvents();
        QCOMPARE(m_world->server->requests().size(), 0);
    }

    void relatedNewsOpensTheLabelsPosts()
    {
        PageDetailPage *page =
            openPage({{"name", "about"}, {"pageTitle", "Kesh"}, {"icon", "people"}});
        page->listChange(page->listCollection()->get(0));
        m_world->settleActivation();
        auto *list = m_world->top<PostListPage>();
        QVERIFY(list);
        QCOMPARE(list->node()->resource(),
                 QStringLiteral("posts-labels-0b8f4a10-1c2d-4e3f-8a08-000000000001"));
        QCOMPARE(list->node()->param("labelId").toString(),
                 QStringLiteral("0b8f4a10-1c2d-4e3f-8a08-000000000001"));
        QCOMPARE(list->node()->pageTitle(), QStringLiteral("Kesh"));
        QCOMPARE(list->node()->icon(), QStringLiteral("people"));
    }

    // The related row, tapped where the window shows it, opens the label's
    // posts (the page it left may go with the tap).
    void relatedRowTapped()
    {
        PageDetailPage *page = openPage({{"name", "about"}});
        QQuickItem *related = page->findChild<QQuickItem *>(QStringLiteral("list"));
        QVERIFY(m_world->tapRow(page, related, 0));
        m_world->settleActivation();
        auto *list = m_world->top<PostListPage>();
        QVERIFY(list);
        QCOMPARE(list->node()->param("labelId").toString(),
                 QStringLiteral("0b8f4a10-1c2d-4e3f-8a08-000000000001"));
    }
};

QTEST_MAIN(tst_PageDetailPage)
#include "tst_PageDetailPage.moc"
