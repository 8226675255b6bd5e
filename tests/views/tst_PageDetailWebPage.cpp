#include "AboutPage.h"
#include "PostScreenHarness.h"
#include "QuickFixture.h"
#include "WebPages.h"

#include "components/SharingPanel.h"
#include "platform/NativeWebViewBase.h"
#include "views/PageDetailPage.h"
#include "views/PageDetailWebPage.h"

#include <QTimer>

// A content page as HTML in the web view: its blocks from the local store,
// then from the content API on the fixture server.
class tst_PageDetailWebPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<PostScreenHarness> m_world;

    TypedButton *actionButton() const { return m_world->actionButton(); }
    QString pageText(PageDetailWebPage *page) const
    {
        return WebPages::evaluate(page->webView()->liveView(), "document.body.innerText");
    }
    PageDetailWebPage *openAbout()
    {
        return m_world->openPage<PageDetailWebPage>(QStringLiteral("PageDetailWebPage"),
                                                    {{"name", "about"}, {"pageTitle", "About"}});
    }

private slots:
    void init()
    {
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
    }
    void cleanup() { m_world.reset(); }

    // The stored page: blocks joined as the page screen joins them, shared
    // by the record's own address, synced on every activation.
    void storedPage()
    {
        PageDetailWebPage *page = openAbout();
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        AboutPage::expectStores(page);
        QCOMPARE(page->daoRecord().value("id").toString(), AboutPage::ID);
        QCOMPARE(page->htmlString(), PageDetailPage::joinBlocks(page->blockDAO()->find()));
        QVERIFY(page->htmlString().startsWith("<b>Who We Are</b><br /><br /><p>Valdren Vosk"));
        QCOMPARE(page->loadMode(), WebPage::LOAD_MODE_STRING);
        QVERIFY(page->syncTimer());
        QCOMPARE(page->syncTimer()->interval(), 3333);

        WebEventLog log(page->webView());
        QVERIFY(log.waitFor("complete"));
        QVERIFY(!actionButton()->busy());
        QTRY_VERIFY_WITH_TIMEOUT(pageText(page).startsWith("Who We Are"), 30000);
        // A string has no address: the record's stays the one shared.
        QCOMPARE(page->sharingPanel()->url(), AboutPage::URL);
        QVERIFY(log.events.filter("location").isEmpty());
    }

    // Not stored yet: the placeholder, until the record sync has brought the
    // page and the block sync its blocks. Refresh, tapped, starts it.
    void pageBeforeItIsStored()
    {
        for (const char *table : {"pages", "blocks"})
            QVERIFY(PostScreenHarness::run(
                QStringLiteral("DELETE FROM main.%1").arg(QLatin1String(table))));
        PageDetailWebPage *page = openAbout();
        QVERIFY(page);
        QVERIFY(!page->dao()->id().isValid());
        QVERIFY(page->htmlString().isEmpty());
        // Only the tap below syncs, however long the engine takes to start.
        QVERIFY(page->syncTimer());
        page->syncTimer()->stop();
        WebEventLog log(page->webView());
        QVERIFY(log.waitFor("complete"));
        QTRY_VERIFY_WITH_TIMEOUT(pageText(page).startsWith("STRING_DNE ["), 30000);
        QCOMPARE(actionButton()->type(), QStringLiteral("refresh"));
        m_world->tapAt(QuickFixture::centreOf(actionButton()));
        QVERIFY(actionButton()->busy());
        QVERIFY(PostScreenHarness::syncCompleted(page->dao(), DAOEvent::PAGES_SYNC_COMPLETE));
        QVERIFY(!actionButton()->busy());
        QCOMPARE(page->dao()->id().toString(), AboutPage::ID);
        QCOMPARE(page->sharingPanel()->url(), AboutPage::URL);
        QVERIFY(PostScreenHarness::syncCompleted(page->blockDAO(), DAOEvent::BLOCKS_SYNC_COMPLETE));
        QCOMPARE(m_world->server->requests(FixtureServer::API_PATH + "block.cfc")
                     .first()
                     .value("page_id"),
                 AboutPage::ID);
        QVERIFY(page->htmlString().startsWith("<b>Who We Are</b>"));
        QTRY_VERIFY_WITH_TIMEOUT(pageText(page).startsWith("Who We Are"), 30000);
    }

    // A block sync that only updates stored blocks shows them anew.
    void updatedBlocksShowAgain()
    {
        QVERIFY(PostScreenHarness::run(
            "UPDATE main.blocks SET content = 'Stale text' WHERE page_id = :page",
            {{"page", AboutPage::ID}}));
        PageDetailWebPage *page = openAbout();
        QVERIFY(page);
        QVERIFY(page->htmlString().startsWith("<b>Who We Are</b><br /><br />Stale text"));
        // The sync waits for the stale page to show, however long the engine
        // takes to start.
        QTimer *sync = page->syncTimer();
        QVERIFY(sync);
        sync->stop();
        QTRY_VERIFY_WITH_TIMEOUT(pageText(page).contains("Stale text"), 30000);
        QVERIFY(PostScreenHarness::fire(sync));
        QVERIFY(PostScreenHarness::syncCompleted(page->blockDAO(), DAOEvent::BLOCKS_SYNC_COMPLETE));
        QVERIFY(page->htmlString().startsWith("<b>Who We Are</b><br /><br /><p>Valdren Vosk"));
        QTRY_VERIFY_WITH_TIMEOUT(pageText(page).contains("Valdren Vosk is the people"), 30000);
        QVERIFY(!pageText(page).contains("Stale text"));
    }

    void failedRecordRequestSyncsNoBlocks()
    {
        m_world->server->routeApi("page.cfc", FixtureServer::Answer::json("[]", 500));
        PageDetailWebPage *page = openAbout();
        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        QVERIFY(m_world->server->waitForRequests(1));
        // The failed sync ends the busy state, and no block sync follows.
        QTRY_VERIFY(!actionButton()->busy());
        QCOMPARE(m_world->server->requests(FixtureServer::API_PATH + "block.cfc").size(), 0);
    }

    void leavingEarlySendsNothing()
    {
        PageDetailWebPage *page = openAbout();
        QVERIFY(page->syncTimer());
        m_world->pages->back();
        m_world->settleActivation();
        QCoreApplication::processEvents();
        QCOMPARE(m_world->server->requests().size(), 0);
    }
};

QTEST_MAIN(tst_PageDetailWebPage)
#include "tst_PageDetailWebPage.moc"
