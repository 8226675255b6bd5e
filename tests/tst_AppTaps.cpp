#include "ReaderWindow.h"

#include "Wendrel.h"
#include "WendrelApplication.h"
#include "components/PageActionBar.h"
#include "components/PageBackdrop.h"
#include "components/TypedButton.h"
#include "daos/BookmarkDAO.h"
#include "models/Node.h"
#include "navigators/MenuNavigator.h"
#include "navigators/PageNavigator.h"
#include "platform/View.h"
#include "renderers/MenuListItemRendererBase.h"
#include "renderers/PostSliderRendererBase.h"
#include "utils/LayoutUtil.h"
#include "views/Page.h"

#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

// The whole reader in an offscreen window, tapped where rows of the page
// stack lie over entries of the closed drawer.
class tst_AppTaps : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReaderWindow> m_reader;
    QQuickWindow *m_window = nullptr;

    static Wendrel *app() { return Wendrel::instance(); }
    static PageNavigator *pages() { return app()->pageNavigator(); }
    static MenuNavigator *menu() { return app()->menuNavigator(); }

    static QString topPageName()
    {
        auto *page = qobject_cast<Page *>(pages()->activeView());
        return page && page->node() ? page->node()->pageName() : QString();
    }

    void fire(const QString &timerName)
    {
        for (QTimer *timer : pages()->pendingTimers(timerName))
            QMetaObject::invokeMethod(timer, "timeout");
    }
    // Lets the window lay out and draw, so items sit where the user sees them.
    void settle()
    {
        m_window->contentItem()->polish();
        QCoreApplication::processEvents();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_window->grabWindow();
    }

    void tap(const QPointF &scenePoint)
    {
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, scenePoint.toPoint());
    }
    static QPointF centreOf(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }

    // Shown at the point: visible, and inside every clipping item above it.
    static bool shownAt(QQuickItem *item, const QPointF &scenePoint)
    {
        if (!item->isVisible() || !item->contains(item->mapFromScene(scenePoint)))
            return false;
        for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            if (up->clip() && !up->contains(up->mapFromScene(scenePoint)))
                return false;
        }
        return true;
    }

    // Items below root in the display tree (list rows have no QObject parent).
    template<typename T>
    static QList<T *> itemsBelow(QQuickItem *root)
    {
        QList<T *> found;
        for (QQuickItem *child : root->childItems()) {
            if (auto *item = qobject_cast<T *>(child))
                found << item;
            found << itemsBelow<T>(child);
        }
        return found;
    }
    static QList<MenuListItemRendererBase *> drawerEntries()
    {
        return itemsBelow<MenuListItemRendererBase>(menu());
    }

    // Opens the drawer by its button and taps the entry of that title.
    void openFromDrawer(const QString &title)
    {
        tap(centreOf(pages()->pageActionBar()->navButton()));
        QCOMPARE(app()->state(), Wendrel::STATE_MENU_ENABLED);
        settle();
        auto *list = menu()->findChild<QQuickItem *>(QStringLiteral("list"));
        QVERIFY(list);
        // Rows below the fold are made when the list is scrolled to them.
        MenuListItemRendererBase *entry = nullptr;
        const int rows = list->property("count").toInt();
        for (int i = 0; i < rows && !entry; ++i) {
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, i),
                                      Q_ARG(int, 4 /* ListView.Contain */));
            for (MenuListItemRendererBase *candidate : drawerEntries()) {
                if (candidate->titleText() == title)
                    entry = candidate;
            }
        }
        QVERIFY2(entry, qPrintable(title));
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, entry->itemIndex()),
                                  Q_ARG(int, 4 /* ListView.Contain */));
        settle();
        QVERIFY2(shownAt(entry, centreOf(entry)), qPrintable(title));
        tap(centreOf(entry));
        // The open drawer took the tap: the section starts.
        QCOMPARE(app()->state(), Wendrel::STATE_NORMAL);
        QCOMPARE(pages()->pendingTimers(PageNavigator::RESET_TIMER).size(), 1);
        fire(PageNavigator::RESET_TIMER);
        fire(PageNavigator::ACTIVATE_TIMER);
        QCOMPARE(pages()->length(), 1);
        settle();
    }

    // A point on one of the rows that lies over a drawer entry other than
    // the chosen one (a tap on the chosen one would open nothing anyway).
    std::optional<QPointF> overDrawerEntry(const QList<QQuickItem *> &rows) const
    {
        const qreal x = LayoutUtil::gutterWidth() / 2.0;
        QQuickItem *bar = pages()->pageActionBar();
        for (QQuickItem *row : rows) {
            const QPointF top = row->mapToScene(QPointF(0, 0));
            for (qreal y = top.y() + 2; y < top.y() + row->height() - 2; y += 3) {
                const QPointF point(x, y);
                if (!shownAt(row, point) || shownAt(bar, point))
                    continue;
                auto *foot =
                    pages()->activeView()->findChild<QQuickItem *>(QStringLiteral("footActionBar"));
                if (foot && shownAt(foot, point))
                    continue;
                for (MenuListItemRendererBase *entry : drawerEntries()) {
                    if (!entry->selected() && shownAt(entry, point))
                        return point;
                }
            }
        }
        return std::nullopt;
    }

    QList<QQuickItem *> rowsOfTopScreen(const QString &kind) const
    {
        QList<QQuickItem *> rows;
        for (QQuickItem *item : itemsBelow<QQuickItem>(pages()->activeView())) {
            const bool isRow = kind == QLatin1String("carousel")
                                   ? qobject_cast<PostSliderRendererBase *>(item) != nullptr
                                   : item->objectName().startsWith(QLatin1String("row"));
            if (isRow && item->isVisible() && item->height() > 0)
                rows << item;
        }
        return rows;
    }

private slots:
    void initTestCase()
    {
        m_reader = std::make_unique<ReaderWindow>();
        m_window = m_reader->window();
        QVERIFY(m_window);
        pages()->setTransitionsEnabled(false);
        // One stored bookmark, for the bookmark list.
        Node post(QVariantMap{{"pageName", "PostDetailPage"},
                              {"id", "467124a3-db9d-5dc5-aa6c-cdac3b59e829"},
                              {"title", "Conference resolutions"},
                              {"icon", "news"}});
        pages()->bookmarkDAO()->create(&post);
        settle();
    }

    // Each row starts with the drawer closed and nothing waiting.
    void init()
    {
        fire(PageNavigator::RESET_TIMER);
        fire(PageNavigator::ACTIVATE_TIMER);
        app()->setMenuEnabled(false);
    }

    void cleanupTestCase() { m_reader.reset(); }

    // A tap on a row of the page stack opens that row's screen, and only
    // that: the closed drawer under the same point takes nothing.
    void rowTapReachesOnlyThePageStack_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("opens");
        // Each row opens another section than the one before, as choosing the
        // current entry again opens nothing.
        QTest::newRow("home recent list") << "Home"
                                          << "list"
                                          << "PostDetailPage";
        QTest::newRow("post list") << "In the News"
                                   << "list"
                                   << "PostDetailPage";
        QTest::newRow("home carousel") << "Home"
                                       << "carousel"
                                       << "PostDetailPage";
        QTest::newRow("sub-menu") << "Dravonis: Three Years of Broken Promises"
                                  << "list"
                                  << "PostListPage";
        QTest::newRow("bookmark list") << "Bookmarks"
                                       << "list"
                                       << "PostDetailPage";
        QTest::newRow("page's related row") << "About"
                                            << "list"
                                            << "PostListPage";
    }
    void rowTapReachesOnlyThePageStack()
    {
        QFETCH(QString, section);
        QFETCH(QString, kind);
        openFromDrawer(section);
        if (QTest::currentTestFailed())
            return;
        const std::optional<QPointF> point = overDrawerEntry(rowsOfTopScreen(kind));
        QVERIFY2(point, "no row over a drawer entry");

        tap(*point);
        QCOMPARE(pages()->length(), 2);
        QTEST(topPageName(), "opens");
        QCOMPARE(app()->state(), Wendrel::STATE_NORMAL);
        // Nothing waits to reset the section: the stack stays as the tap left it.
        QVERIFY(pages()->pendingTimers(PageNavigator::RESET_TIMER).isEmpty());
        fire(PageNavigator::ACTIVATE_TIMER);
        QVERIFY(!pages()->backdrop()->loading());
        QCOMPARE(pages()->length(), 2);
        QTEST(topPageName(), "opens");
    }
};

int main(int argc, char *argv[])
{
    WendrelApplication app(argc, argv);
    tst_AppTaps test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_AppTaps.moc"
