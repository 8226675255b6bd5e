#include "QuickFixture.h"
#include "WebScreenWorld.h"

#include "TestDevice.h"
#include "components/BookmarkButton.h"
#include "components/PageFootBar.h"
#include "components/SharingPanel.h"
#include "platform/NativeWebViewBase.h"

#include "views/PageDetailPage.h"

#include <QQmlProperty>
#include <QRegularExpression>
#include <QtQuickTest/quicktest.h>

// The web page screen in the page stack, over the real browser engine and
// pages on the fixture server.
class tst_WebPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<WebScreenWorld> m_world;

    QString address(const QString &path) const { return m_world->address(path); }
    TypedButton *actionButton() const { return m_world->actionButton(); }
    SharingPanel *panel() const { return m_world->pages->sharingPanel(); }
    QQuickWindow *window() const { return m_world->window(); }

    WebPage *openWeb(const QVariantMap &init) { return m_world->openWeb(init); }
    WebPage *openLoaded(const QString &path, std::unique_ptr<WebEventLog> &log)
    {
        return m_world->openLoaded(path, log);
    }
    void tapAt(const QPoint &point) { m_world->tapAt(point); }
    static BookmarkButton *bookmarkButtonOf(WebPage *page)
    {
        auto *bar = QuickFixture::find<PageFootBar>(page, QStringLiteral("footActionBar"));
        return bar ? bar->bookmarkButton() : nullptr;
    }

private slots:
    void init()
    {
        m_world = std::make_unique<WebScreenWorld>();
        QVERIFY(m_world->ready());
    }
    void cleanup() { m_world.reset(); }

    void loadModes_data()
    {
        QTest::addColumn<bool>("withUrl");
        QTest::addColumn<QString>("mode");
        QTest::newRow("address") << true << "loadUrl";
        QTest::newRow("string") << false << "loadString";
    }
    void loadModes()
    {
        QFETCH(bool, withUrl);
        QFETCH(QString, mode);
        QVariantMap init{{"pageTitle", "Web"}};
        if (withUrl)
            init.insert("url", address(WebPages::TWO));
        WebPage *page = openWeb(init);
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        QCOMPARE(page->destructionPolicy(), View::POLICY_AUTO);
        QCOMPARE(page->loadMode(), mode);
        QCOMPARE(page->url(), withUrl ? address(WebPages::TWO) : QString());
        QVERIFY(page->webView()->includeInLayout());
        QVERIFY(actionButton()->busy());
        WebEventLog log(page->webView());
        QVERIFY(log.waitFor("complete"));
        QVERIFY(!actionButton()->busy());
        QCOMPARE(actionButton()->type(), QStringLiteral("refresh"));
        const QString html =
            WebPages::evaluate(page->webView()->liveView(), "document.body.innerHTML");
        if (withUrl) {
            QCOMPARE(log.events,
                     QStringList({"locationChange " + address(WebPages::TWO), "complete"}));
            QCOMPARE(html.trimmed(), QStringLiteral("The second page."));
            QCOMPARE(panel()->url(), address(WebPages::TWO));
        } else {
            // No HTML of its own: the padded placeholder with a random number.
            QCOMPARE(log.events, QStringList({"complete"}));
            QVERIFY2(
                QRegularExpression(
                    "^<div style=\"padding: 30px;\">STRING_DNE \\[0(\\.\\d+)?(e-\\d+)?\\]</div>$")
                    .match(html)
                    .hasMatch(),
                qPrintable(html));
            QVERIFY(panel()->url().isEmpty());
        }
    }

    // Following a link: busy again until the new page has loaded, and Share
    // then offers the new page.
    void followingALink()
    {
        std::unique_ptr<WebEventLog> log;
        WebPage *page = openLoaded(WebPages::LINKS, log);
        QVERIFY(page);
        QVERIFY(!actionButton()->busy());
        QList<bool> busy;
        connect(actionButton(), &TypedButton::busyChanged, this,
                [&busy, this] { busy << actionButton()->busy(); });
        log->clear();
        tapAt(WebPages::linkPoint(page->webView(), WebPages::TwoLink));
        QVERIFY(log->waitFor("complete"));
        QCOMPARE(busy, QList<bool>({true, false}));
        QCOMPARE(panel()->url(), address(WebPages::TWO));

        // Share is the action button of a node with an id; here the node has
        // none, so share the way the base does.
        page->node()->setId(QStringLiteral("web"));
        actionButton()->setType(TypedButton::TYPE_SHARE);
        tapAt(QuickFixture::centreOf(actionButton()));
        QVERIFY(panel()->isEnabled());
        QCOMPARE(panel()->url(), address(WebPages::TWO));
    }

    // The sharing panel freezes the view while open and lets it go at once.
    void sharingPanelFreezes()
    {
        std::unique_ptr<WebEventLog> log;
        WebPage *page = openLoaded(WebPages::RED, log);
        QVERIFY(page);
        panel()->setEnabled(true);
        QVERIFY(page->webView()->snapshotMode());
        QVERIFY(!page->menuTimer());
        QTRY_VERIFY_WITH_TIMEOUT(page->webView()->snapshotShown(), 30000);
        QCOMPARE(page->webView()->snapshot().pixelColor(10, 10), QColor(0xd0, 0x10, 0x10));
        QQuickItem *cancel = QuickFixture::find(panel(), "cancelButton");
        QQuickItem *sheet = QuickFixture::find(panel(), "containerGroup");
        QVERIFY(cancel && sheet);
        QTRY_COMPARE(sheet->y(), 0.0);
        tapAt(QuickFixture::centreOf(cancel));
        QVERIFY(!panel()->isEnabled());
        QVERIFY(!page->webView()->snapshotMode());
        QVERIFY(!page->webView()->snapshotShown());
    }

    // The drawer freezes the view at once; the live view comes back 666 ms
    // after the last close, never while the drawer is open.
    void drawerFreezes()
    {
        std::unique_ptr<WebEventLog> log;
        WebPage *page = openLoaded(WebPages::RED, log);
        QVERIFY(page);
        NativeWebViewBase *view = page->webView();
        Wendrel *app = Wendrel::instance();

        app->menuToggle();
        QVERIFY(app->menuEnabled());
        QVERIFY(view->snapshotMode());
        QVERIFY(!page->menuTimer());

        app->menuToggle();
        QVERIFY(!app->menuEnabled());
        QVERIFY(view->snapshotMode());
        QTimer *timer = page->menuTimer();
        QVERIFY(timer && timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), 666);

        // Opened again within the wait: the picture stays and the wait goes.
        app->setMenuEnabled(true);
        QVERIFY(!page->menuTimer());
        QVERIFY(view->snapshotMode());
        app->setMenuEnabled(false);
        QVERIFY(page->menuTimer() && page->menuTimer() != timer);
        QVERIFY(PostScreenHarness::fire(page->menuTimer()));
        QVERIFY(!page->menuTimer());
        QVERIFY(!view->snapshotMode());
        QVERIFY(view->liveView()->isVisible());
    }

    // The leaving screen stays still under the transition and listens to
    // nothing more, whether it leaves live or while the live view is still
    // to come back after the drawer.
    void leavingFreezes_data()
    {
        QTest::addColumn<bool>("live");
        QTest::newRow("live") << true;
        QTest::newRow("drawer just closed") << false;
    }
    void leavingFreezes()
    {
        QFETCH(bool, live);
        std::unique_ptr<WebEventLog> log;
        WebPage *page = openLoaded(WebPages::RED, log);
        QVERIFY(page);
        Wendrel::instance()->setMenuEnabled(true);
        Wendrel::instance()->setMenuEnabled(false);
        QVERIFY(page->menuTimer());
        if (live) {
            QVERIFY(PostScreenHarness::fire(page->menuTimer()));
            QVERIFY(!page->webView()->snapshotMode());
        }
        bool frozen = false;
        connect(page, &View::removing, this,
                [&frozen, page] { frozen = page->webView()->snapshotMode(); });
        QPointer<WebPage> left(page);
        m_world->pages->nav(
            m_world->node({{"pageName", "WebPage"}, {"url", address(WebPages::TWO)}}));
        QVERIFY(frozen);
        if (left) {
            QVERIFY(!left->menuTimer());
            Wendrel::instance()->setMenuEnabled(true);
            Wendrel::instance()->setMenuEnabled(false);
            QVERIFY(!left->menuTimer());
        }
        m_world->settleActivation();
        QVERIFY(m_world->top<WebPage>());
        QCOMPARE(m_world->top<WebPage>()->url(), address(WebPages::TWO));
    }

    // Each web page keeps a bookmark of its own: another page's bookmark
    // does not set the button, and a tap there adds one beside it.
    void bookmarksTellPagesApart()
    {
        BookmarkDAO *store = m_world->pages->bookmarkDAO();
        const QStringList addresses{address(WebPages::TWO), address(WebPages::RED)};
        for (const QString &url : addresses) {
            WebPage *page = openWeb({{"url", url}, {"pageTitle", "Web"}});
            QVERIFY(page);
            BookmarkButton *button = bookmarkButtonOf(page);
            QVERIFY(button);
            QVERIFY(button->readyAndWilling());
            QVERIFY(!button->active());
            tapAt(QuickFixture::centreOf(button));
            QVERIFY(button->active());
        }
        QCOMPARE(store->findAll()->count(), 2);
        QStringList stored;
        for (const QVariant &record : store->findAll()->rows())
            stored << record.toMap().value(QStringLiteral("url")).toString();
        QCOMPARE(stored, addresses);

        // Back on the first page, its own bookmark is set and a tap takes
        // only that one away.
        WebPage *first = openWeb({{"url", addresses.first()}, {"pageTitle", "Web"}});
        QVERIFY(first);
        BookmarkButton *button = bookmarkButtonOf(first);
        QVERIFY(button && button->active());
        tapAt(QuickFixture::centreOf(button));
        QVERIFY(!button->active());
        QCOMPARE(store->findAll()->count(), 1);
        QCOMPARE(store->findAll()->get(0).toMap().value(QStringLiteral("url")).toString(),
                 addresses.last());
    }

    // Refresh loads the page again; the busy state ends when it has loaded.
    void refreshReloads()
    {
        std::unique_ptr<WebEventLog> log;
        WebPage *page = openLoaded(WebPages::TWO, log);
        QVERIFY(page);
        QCOMPARE(actionButton()->type(), QStringLiteral("refresh"));
        QVERIFY(actionButton()->enabled());
        log->clear();
        tapAt(QuickFixture::centreOf(actionButton()));
        QVERIFY(actionButton()->busy());
        QVERIFY(log->waitFor("complete"));
        QCOMPARE(log->events, QStringList({"complete"}));
        QVERIFY(!actionButton()->busy());
        QCOMPARE(m_world->server->requests(WebPages::TWO).size(), 2);
    }

    // A page that fails or is slow leaves the spinner on; a tap on it goes back.
    void failedAndSlowPagesStayBusy_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("fails") << WebPages::FAILS;
        QTest::newRow("slow") << WebPages::SLOW;
    }
    void failedAndSlowPagesStayBusy()
    {
        QFETCH(QString, path);
        m_world->pages->nav(m_world->node({{"pageName", "PageDetailPage"}, {"name", "about"}}));
        m_world->settleActivation();
        WebPage *page = openWeb({{"url", address(path)}});
        QVERIFY(page);
        WebEventLog log(page->webView());
        if (path == WebPages::FAILS)
            QVERIFY(log.waitFor("error"));
        else
            QVERIFY(m_world->server->waitForRequests(1));
        QVERIFY(actionButton()->busy());
        tapAt(QuickFixture::centreOf(actionButton()));
        m_world->settleActivation();
        QVERIFY(m_world->top<PageDetailPage>());
        m_world->server->release();
        QCoreApplication::processEvents();
    }

    // An address that is not on the web is not loaded: the notice shows and
    // the spinner ends.
    void refusedAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("packaged") << "qrc:/assets/blocks/privacy.html";
        QTest::newRow("script") << "javascript:alert(1)";
    }
    void refusedAddress()
    {
        QFETCH(QString, url);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The web view refused to load "));
        WebPage *page = openWeb({{"url", url}});
        QVERIFY(page);
        WebEventLog log(page->webView());
        QVERIFY(log.waitFor("complete"));
        QCOMPARE(log.events, QStringList({"complete"}));
        QVERIFY(!actionButton()->busy());
        QCOMPARE(WebPages::evaluate(page->webView()->liveView(), "document.body.innerText"),
                 QStringLiteral("This address cannot be opened here."));
    }

    // Looked at as a user would: an article live, then frozen under the open
    // drawer, at each density on a phone and once on a tablet.
    void looks_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone-160") << 160 << QSize(360, 640);
        QTest::newRow("phone-240") << 240 << QSize(540, 960);
        QTest::newRow("phone-320") << 320 << QSize(720, 1280);
        QTest::newRow("tablet-160") << 160 << QSize(800, 1280);
    }
    void looks()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        m_world.reset();
        TestDevice device(dpi, size);
        m_world = std::make_unique<WebScreenWorld>();
        m_world->sizeWindow(size);
        QVERIFY(m_world->ready());
        // The drawer under the page stack, as the window draws it.
        Node *menu = Wendrel::instance()->buildMenu(m_world->shell->root());
        m_world->menu->setFirstViewData(QVariant::fromValue(menu));
        m_world->menu->setFirstView(menu->pageClass().name());
        PageNavigator *pages = m_world->pages;
        connect(Wendrel::instance(), &Wendrel::menuEnabledChanged, pages, [pages] {
            const int gutter =
                Wendrel::instance()->menuEnabled() ? Wendrel::instance()->gutterWidth() : 0;
            QQmlProperty::write(pages, QStringLiteral("anchors.leftMargin"), gutter);
            QQmlProperty::write(pages, QStringLiteral("anchors.rightMargin"), -gutter);
        });

        std::unique_ptr<WebEventLog> log;
        WebPage *page = openLoaded(WebPages::ARTICLE, log);
        QVERIFY(page);
        NativeWebViewBase *view = page->webView();
        const QString name = QTest::currentDataTag();
        QVERIFY(QQuickTest::qWaitForPolish(window()));
        QVERIFY(m_world->look(name + "-live", QStringLiteral("web-screens")));

        Wendrel::instance()->setMenuEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(view->snapshotShown(), 30000);
        QVERIFY(!view->liveView()->isVisible());
        QCOMPARE(pages->x(), qreal(Wendrel::instance()->gutterWidth()));
        // The still picture stands where the page was, moved with the stack.
        const QImage shot = window()->grabWindow();
        const QPoint at(8, int(view->height() / 2));
        const QPoint inPage = view->mapToScene(at).toPoint();
        QVERIFY(inPage.x() < shot.width());
        QCOMPARE(shot.pixelColor(inPage), view->snapshot().pixelColor(at));
        QVERIFY(m_world->look(name + "-drawer", QStringLiteral("web-screens")));
        Wendrel::instance()->setMenuEnabled(false);
    }
};

QTEST_MAIN(tst_WebPage)
#include "tst_WebPage.moc"
