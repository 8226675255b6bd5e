#include "LoadedLibraries.h"
#include "ReaderWindow.h"

#include "Wendrel.h"
#include "WendrelApplication.h"
#include "components/MenuTitleBar.h"
#include "components/PageActionBar.h"
#include "components/SharingPanel.h"
#include "components/TypedButton.h"
#include "core/AppContext.h"
#include "core/RowCollection.h"
#include "database/Database.h"
#include "models/Node.h"
#include "navigators/MenuNavigator.h"
#include "navigators/PageNavigator.h"
#include "utils/LayoutUtil.h"

#include <QDir>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

// The whole reader, started as the application starts it, in an offscreen
// window.
class tst_AppStartup : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReaderWindow> m_reader;
    QQuickWindow *m_window = nullptr;
    QStringList m_order;
    // The window's first frame, the drawer's first screen and the share
    // sheet's skin, as they come.
    QStringList m_firstFrame;

    Wendrel *app() const { return Wendrel::instance(); }
    QQuickItem *shell() const { return m_reader->shell(); }
    PageNavigator *pages() const { return app()->pageNavigator(); }
    MenuNavigator *menu() const { return app()->menuNavigator(); }
    QQuickItem *mask() const { return app()->pageNavigatorClickMask(); }

    void watchStartup()
    {
        connect(app(), &Wendrel::rootMenuChanged, this, [this] {
            m_order << QStringLiteral("menu db=%1")
                           .arg(AppContext::instance()->db()->conn().isOpen() ? "open" : "closed");
        });
        connect(app(), &Wendrel::stateChanged, this,
                [this] { m_order << QStringLiteral("state ") + app()->state(); });
        connect(
            app(), &Wendrel::shellChanged, this,
            [this] {
                if (!menu() || !pages() || !mask())
                    return;
                connect(menu(), &QQuickItem::widthChanged, this,
                        [this] { m_order << QStringLiteral("menu size"); });
                connect(pages(), &QQuickItem::widthChanged, this,
                        [this] { m_order << QStringLiteral("page size"); });
                connect(mask(), &QQuickItem::xChanged, this,
                        [this] { m_order << QStringLiteral("mask"); });
                connect(app()->pageNavigatorShadowGroup(), &QQuickItem::xChanged, this,
                        [this] { m_order << QStringLiteral("shadow"); });
                connect(menu(), &MenuNavigator::titleChanged, this,
                        [this] { m_order << QStringLiteral("title"); });
                connect(menu(), &MenuNavigator::subtitleChanged, this,
                        [this] { m_order << QStringLiteral("subtitle"); });
                connect(menu(), &MenuNavigator::lengthChanged, this,
                        [this] { m_firstFrame << QStringLiteral("drawer screen"); });
                if (SharingPanel *sheet = pages()->sharingPanel()) {
                    connect(sheet, &SharingPanel::skinChanged, this,
                            [this] { m_firstFrame << QStringLiteral("share sheet"); });
                }
                connect(
                    menu()->window(), &QQuickWindow::frameSwapped, this,
                    [this] { m_firstFrame << QStringLiteral("frame"); }, Qt::SingleShotConnection);
            },
            Qt::SingleShotConnection);
    }

    void closeDrawer()
    {
        app()->setMenuEnabled(false);
        QCOMPARE(app()->state(), Wendrel::STATE_NORMAL);
    }

    void saveShot(const QString &name)
    {
        m_window->contentItem()->polish();
        QCoreApplication::processEvents();
        const QImage shot = m_window->grabWindow();
        QVERIFY(!shot.isNull());
        const QString path = QDir::current().filePath(name);
        QVERIFY(shot.save(path));
        qInfo().noquote() << "screen saved to" << path;
    }

private slots:
    void initTestCase()
    {
        watchStartup();
        m_reader = std::make_unique<ReaderWindow>();
        m_window = m_reader->window();
        QVERIFY(m_window);
        QVERIFY(shell());
    }

    void cleanupTestCase() { m_reader.reset(); }

    void startupRunsInOrder()
    {
        QVERIFY(app()->isInitialized());
        QVERIFY(app()->isDatabaseOpen());
        QCOMPARE(m_order, QStringList({"menu db=open", "state normal", "menu size", "page size",
                                       "mask", "shadow", "title", "subtitle"}));
        QCOMPARE(menu()->size(), QSizeF(app()->width(), app()->height()));
        QCOMPARE(pages()->size(), QSizeF(app()->width(), app()->height()));
        const int gutter = LayoutUtil::gutterWidth();
        QCOMPARE(app()->gutterWidth(), gutter);
        QCOMPARE(mask()->position(), QPointF(gutter, 0));
        QCOMPARE(mask()->size(), QSizeF(app()->width() - gutter, app()->height()));
        QQuickItem *shadow = app()->pageNavigatorShadowGroup();
        QCOMPARE(shadow->x(), qreal(gutter - 5));
        QCOMPARE(shadow->width(), app()->width() - gutter + 5);
        for (QQuickItem *rect : shadow->childItems()) {
            if (rect->metaObject()->indexOfProperty("radius") >= 0)
                QCOMPARE(rect->property("radius").toInt(), LayoutUtil::radiusSize());
        }
        // The drawer's layers, bottom first.
        const QList<QQuickItem *> layers = shell()->childItems();
        QVERIFY(layers.indexOf(menu()) < layers.indexOf(shadow));
        QVERIFY(layers.indexOf(shadow) < layers.indexOf(pages()));
        QVERIFY(layers.indexOf(pages()) < layers.indexOf(mask()));
    }

    // What the first frame does not show waits for it: the closed drawer's
    // first screen and the closed share sheet's skin.
    void firstFrameComesFirst()
    {
        QCOMPARE(m_firstFrame.size(), 3);
        QCOMPARE(m_firstFrame.first(), QStringLiteral("frame"));
        QVERIFY(m_firstFrame.contains("drawer screen"));
        QVERIFY(m_firstFrame.contains("share sheet"));
        QCOMPARE(menu()->length(), 1);
        QVERIFY(pages()->sharingPanel()->skin());
    }

    // No first screen shows a web page: start-up loads none of the browser
    // engine.
    void startLoadsNoBrowserEngine()
    {
        QVERIFY(!LoadedLibraries::contains("libQt6WebEngineCore"));
        QVERIFY(!LoadedLibraries::contains("libQt6WebView"));
    }

    void drawerIsTitledWhenItCompletes()
    {
        QCoreApplication::sendPostedEvents();
        QVERIFY(menu()->isCreationComplete());
        QCOMPARE(menu()->menuTitleBar()->title(),
                 AppContext::instance()->configText("menuNavigatorTitle"));
        QCOMPARE(menu()->menuTitleBar()->subtitle(),
                 AppContext::instance()->configText("menuNavigatorSubtitle"));
    }

    void startsClosedAtHome()
    {
        QCOMPARE(app()->state(), QStringLiteral("normal"));
        QCOMPARE(shell()->state(), QStringLiteral("normal"));
        QVERIFY(!mask()->isVisible());
        QVERIFY(!m_window->findChild<QQuickItem *>(QStringLiteral("splashScreen"))->isVisible());
        QCOMPARE(pages()->x(), 0.0);
        Node *home = Node::fromVariant(app()->rootMenu()->children()->get(0));
        QCOMPARE(home->title(), QStringLiteral("Home"));
        QCOMPARE(pages()->pageActionBar()->navButton()->type(), TypedButton::TYPE_MENU);
        QVERIFY(!home->pageClass().isNull());
        QCOMPARE(pages()->length(), 1);
        QCOMPARE(Node::fromVariant(pages()->dataAt(0)), home);
        QVERIFY(pages()->pageActionBar()->title().isEmpty());
        QVERIFY(!app()->rootMenu()->pageClass().isNull());
        QCOMPARE(Node::fromVariant(menu()->firstViewData()), app()->rootMenu());
        saveShot(QStringLiteral("app-drawer-closed.png"));
    }

    void navButtonToggles()
    {
        closeDrawer();
        TypedButton *nav = pages()->pageActionBar()->navButton();
        nav->tap();
        QCOMPARE(app()->state(), QStringLiteral("menuEnabled"));
        QCOMPARE(shell()->state(), QStringLiteral("menuEnabled"));
        QCOMPARE(pages()->x(), qreal(app()->gutterWidth()));
        QVERIFY(mask()->isVisible());
        saveShot(QStringLiteral("app-drawer-open.png"));
        nav->tap();
        QCOMPARE(app()->state(), QStringLiteral("normal"));
        QCOMPARE(pages()->x(), 0.0);
        QVERIFY(!mask()->isVisible());
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Menu") << int(Qt::Key_Menu);
        QTest::newRow("F2") << int(Qt::Key_F2);
        QTest::newRow("Back on the last screen") << int(Qt::Key_Back);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void keys()
    {
        QFETCH(int, key);
        closeDrawer();
        const int screens = pages()->length();
        QTest::keyClick(m_window, Qt::Key(key));
        QCOMPARE(app()->state(), QStringLiteral("menuEnabled"));
        QTest::keyClick(m_window, Qt::Key(key));
        QCOMPARE(app()->state(), QStringLiteral("normal"));
        QCOMPARE(pages()->length(), screens);
    }

    void clickMaskClosesAndCatchesTheTap()
    {
        closeDrawer();
        TypedButton *button = pages()->pageActionBar()->navButton();
        QSignalSpy taps(button, &TypedButton::clicked);
        app()->menuToggle();
        // The navigation button's place on the moved page stack, now under the mask.
        const QPointF onButton =
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QVERIFY(onButton.x() > app()->gutterWidth());
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, onButton.toPoint());
        QCOMPARE(app()->state(), QStringLiteral("normal"));
        QCOMPARE(taps.count(), 0);
    }

    void sectionResetClosesTheDrawer()
    {
        closeDrawer();
        app()->menuToggle();
        auto *section =
            new Node(QVariantMap{{"pageName", "ListPage"}, {"title", "Section"}, {"icon", "news"}});
        pages()->nav(section, PageNavigator::MODE_RESET);
        QCOMPARE(app()->state(), QStringLiteral("normal"));
        QVERIFY(pages()->backdrop()->loading());
        for (QTimer *timer : pages()->pendingTimers(PageNavigator::RESET_TIMER))
            QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(pages()->length(), 1);
        QCOMPARE(pages()->pageActionBar()->title(), QStringLiteral("Section"));
        for (QTimer *timer : pages()->pendingTimers(PageNavigator::ACTIVATE_TIMER))
            QMetaObject::invokeMethod(timer, "timeout");
        QVERIFY(!pages()->backdrop()->loading());
        saveShot(QStringLiteral("app-section-empty.png"));
        // Back on that one screen opens the drawer and keeps the screen.
        QTest::keyClick(m_window, Qt::Key_Back);
        QCOMPARE(app()->state(), QStringLiteral("menuEnabled"));
        QCOMPARE(pages()->length(), 1);
        closeDrawer();
    }
};

int main(int argc, char *argv[])
{
    WendrelApplication app(argc, argv);
    tst_AppStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_AppStartup.moc"
