#include "FixtureServer.h"
#include "LoadedLibraries.h"
#include "QuickFixture.h"
#include "WebPages.h"

#include "platform/NativeWebViewBase.h"

#include <QImage>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The native web view over the real browser engine, loading pages from the
// fixture server on 127.0.0.1.
class tst_NativeWebView : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> m_server;
    std::unique_ptr<QuickFixture> m_window;
    NativeWebViewBase *m_view = nullptr;
    std::unique_ptr<WebEventLog> m_log;
    bool m_engineBeforeFirstView = true;

    QString address(const QString &path) const { return WebPages::address(*m_server, path); }
    QQuickItem *live() const { return m_view->liveView(); }
    QString title() const { return live()->property("title").toString(); }

    // Loads the links page and waits for it.
    bool showLinks()
    {
        m_view->loadURL(address(WebPages::LINKS));
        const bool loaded = m_log->waitFor("complete");
        m_log->clear();
        return loaded;
    }
    void click(WebPages::Link link)
    {
        QTest::mouseClick(&m_window->view, Qt::LeftButton, {}, WebPages::linkPoint(m_view, link));
    }

private slots:
    void initTestCase()
    {
        m_engineBeforeFirstView = LoadedLibraries::contains("libQt6WebEngineCore");
    }

    void init()
    {
        m_server = std::make_unique<FixtureServer>();
        QVERIFY(m_server->isListening());
        QVERIFY(WebPages::install(*m_server));
        m_window = std::make_unique<QuickFixture>(QSize(480, 640));
        m_view = m_window->make<NativeWebViewBase>(
            "import Wendrel\nNativeWebView { width: 480; height: 600 }");
        QVERIFY2(m_view, qPrintable(m_window->error()));
        QVERIFY(live());
        QVERIFY(m_window->settle());
        m_log = std::make_unique<WebEventLog>(m_view);
    }
    void cleanup()
    {
        m_log.reset();
        m_window.reset();
        m_server.reset();
    }

    // The engine is loaded with the first view, and runs.
    void engineComesWithTheFirstView()
    {
        QVERIFY(!m_engineBeforeFirstView);
        QVERIFY(LoadedLibraries::contains("libQt6WebEngineCore"));
        m_view->loadString("<p>Started</p>");
        QVERIFY(m_log->waitFor("complete"));
        QCOMPARE(WebPages::evaluate(live(), "document.body.innerHTML"),
                 QStringLiteral("<p>Started</p>"));
    }

    void loadsAnAddress()
    {
        m_view->loadURL(address(WebPages::LINKS));
        QVERIFY(m_log->waitFor("complete"));
        QCOMPARE(m_log->events,
                 QStringList({"locationChange " + address(WebPages::LINKS), "complete"}));
        QCOMPARE(m_view->location(), address(WebPages::LINKS));
        QCOMPARE(title(), QStringLiteral("Links"));
    }

    // A link the user follows is the page's own move: it is announced first.
    void followsALink()
    {
        QVERIFY(showLinks());
        click(WebPages::TwoLink);
        QVERIFY(m_log->waitFor("complete"));
        const QString two = address(WebPages::TWO);
        QCOMPARE(m_log->events,
                 QStringList({"locationChanging " + two, "locationChange " + two, "complete"}));
        QCOMPARE(title(), QStringLiteral("Two"));
    }

    void failedPage()
    {
        m_view->loadURL(address(WebPages::FAILS));
        QVERIFY(m_log->waitFor("error"));
        QCOMPARE(m_log->events,
                 QStringList({"locationChange " + address(WebPages::FAILS), "error"}));
    }

    void slowPageCompletesWhenAnswered()
    {
        m_view->loadURL(address(WebPages::SLOW));
        QVERIFY(m_server->waitForRequests(1));
        QCOMPARE(m_server->heldCount(), 1);
        QVERIFY(m_log->events.isEmpty());
        m_server->release();
        QVERIFY(m_log->waitFor("complete"));
        QCOMPARE(title(), QStringLiteral("Slow"));
    }

    // A string has no address of its own: it loads without location events.
    void loadsAString()
    {
        QVERIFY(showLinks());
        m_view->loadString("<b>Block</b>");
        QVERIFY(m_log->waitFor("complete"));
        QCOMPARE(m_log->events, QStringList({"complete"}));
        QCOMPARE(m_view->location(), address(WebPages::LINKS));
        QCOMPARE(WebPages::evaluate(live(), "document.body.innerHTML"),
                 QStringLiteral("<b>Block</b>"));
    }

    void reloadIsNoLocationChange()
    {
        QVERIFY(showLinks());
        m_view->reload();
        QVERIFY(m_log->waitFor("complete"));
        QCOMPARE(m_log->events, QStringList({"complete"}));
        QCOMPARE(m_server->requests(WebPages::LINKS).size(), 2);
    }

    // Addresses a caller hands over: only http and https reach the engine;
    // any other shows the notice in its place.
    void refusesAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("packaged") << "qrc:/assets/blocks/privacy.html";
        QTest::newRow("script") << "javascript:document.title='Script'";
        QTest::newRow("data") << "data:text/html,<title>Data</title>";
        QTest::newRow("no scheme") << "/etc/hostname";
        QTest::newRow("empty") << "";
    }
    void refusesAddresses()
    {
        QFETCH(QString, url);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^The web view refused to load .*\\(asked to\\)$"));
        m_view->loadURL(url);
        QVERIFY(m_log->waitFor("complete"));
        QCOMPARE(m_log->events, QStringList({"complete"}));
        QVERIFY(m_view->location().isEmpty());
        QCOMPARE(live()->property("url").toUrl().scheme(), QStringLiteral("data"));
        QCOMPARE(WebPages::evaluate(live(), "document.body.innerText"),
                 QStringLiteral("This address cannot be opened here."));
    }

    // Links in the page to other schemes go nowhere: the engine stops the
    // local file and the data address itself, this view the packaged file.
    // The next link then loads as the first event since.
    void pageCannotLeaveTheWeb_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<bool>("refusedHere");
        QTest::newRow("file") << int(WebPages::FileLink) << false;
        QTest::newRow("data") << int(WebPages::DataLink) << false;
        QTest::newRow("packaged") << int(WebPages::PackagedLink) << true;
    }
    void pageCannotLeaveTheWeb()
    {
        QFETCH(int, link);
        QFETCH(bool, refusedHere);
        QVERIFY(showLinks());
        QSignalSpy refused(m_view, &NativeWebViewBase::refused);
        if (refusedHere)
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression("^The web view refused to load qrc:.*\\(the page asked\\)$"));
        click(WebPages::Link(link));
        if (refusedHere)
            QVERIFY(FixtureServer::waitFor(refused));
        else
            QCOMPARE(WebPages::evaluate(live(), "document.title"), QStringLiteral("Links"));
        QVERIFY(m_log->events.isEmpty());
        QCOMPARE(title(), QStringLiteral("Links"));
        QCOMPARE(WebPages::evaluate(live(), "location.href"), address(WebPages::LINKS));

        click(WebPages::TwoLink);
        QVERIFY(m_log->waitFor("complete"));
        const QString two = address(WebPages::TWO);
        QCOMPARE(m_log->events,
                 QStringList({"locationChanging " + two, "locationChange " + two, "complete"}));
        QCOMPARE(title(), QStringLiteral("Two"));
    }

    void redirectCannotLeaveTheWeb()
    {
        m_view->loadURL(address(WebPages::TO_PACKAGED));
        QVERIFY(m_log->waitFor("complete") || m_log->count("error"));
        QVERIFY(!title().contains("Privacy"));
        QVERIFY(!WebPages::evaluate(live(), "document.body.innerText").contains("Privacy"));
    }

    // Neither a string nor a page on the web reaches local files or
    // packaged resources.
    void reachesNoLocalFile_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("source");
        QTest::newRow("string, packaged") << QString() << "qrc:/assets/images/splash_480x480.png";
        QTest::newRow("string, file") << QString() << "file:///usr/share/pixmaps/debian-logo.png";
        QTest::newRow("page, packaged") << WebPages::PACKAGED_IMAGE << QString();
    }
    void reachesNoLocalFile()
    {
        QFETCH(QString, page);
        QFETCH(QString, source);
        if (page.isEmpty())
            m_view->loadString("<img src=\"" + source
                               + "\" onload=\"document.title='reached'\""
                                 " onerror=\"document.title='refused'\">");
        else
            m_view->loadURL(address(page));
        QVERIFY(m_log->waitFor("complete"));
        QTRY_VERIFY_WITH_TIMEOUT(
            title() == QLatin1String("reached") || title() == QLatin1String("refused"), 30000);
        QCOMPARE(title(), QStringLiteral("refused"));
    }

    // The still picture takes the live view's place in the window.
    void snapshotStandsInForTheLiveView()
    {
        m_view->loadURL(address(WebPages::RED));
        QVERIFY(m_log->waitFor("complete"));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->view.grabWindow().pixelColor(240, 300),
                                  QColor(0xd0, 0x10, 0x10), 30000);
        m_view->setSnapshotMode(true);
        QTRY_VERIFY_WITH_TIMEOUT(m_view->snapshotShown(), 30000);
        QCOMPARE(m_view->snapshot().size(), QSize(480, 600));
        QCOMPARE(m_view->snapshot().pixelColor(240, 300), QColor(0xd0, 0x10, 0x10));
        QVERIFY(!live()->isVisible());
        auto *still = QuickFixture::find(m_view, "snapshot");
        QVERIFY(still && still->isVisible());
        QCOMPARE(m_window->view.grabWindow().pixelColor(240, 300), QColor(0xd0, 0x10, 0x10));

        m_view->setSnapshotMode(false);
        QVERIFY(!m_view->snapshotShown());
        QVERIFY(live()->isVisible());
        QVERIFY(!still->isVisible());
    }

    // Switched off before the grab is ready, the picture never shows.
    void snapshotDroppedBeforeItIsReady()
    {
        m_view->loadURL(address(WebPages::RED));
        QVERIFY(m_log->waitFor("complete"));
        m_view->setSnapshotMode(true);
        m_view->setSnapshotMode(false);
        QVERIFY(m_window->settle());
        QTest::qWait(0);
        QVERIFY(!m_view->snapshotShown());
        QVERIFY(live()->isVisible());
    }
};

QTEST_MAIN(tst_NativeWebView)
#include "tst_NativeWebView.moc"
