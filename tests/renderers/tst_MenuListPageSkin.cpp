#include "../views/ScreenShell.h"
#include "TestDevice.h"

#include "components/MenuButton.h"
#include "platform/Fonts.h"
#include "skins/MenuListPageSkinBase.h"
#include "utils/LayoutUtil.h"
#include "views/MenuListPage.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// The drawer's menu skin over the real menu screen in the real drawer stack,
// with the page stack beside it taking the resets.
class tst_MenuListPageSkin : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenShell> m_shell;
    Node *m_root = nullptr;

    Node *node(const QVariantMap &init) { return m_shell->node(init); }
    Node *entry(const QString &title) { return node({{"title", title}, {"pageName", "ListPage"}}); }
    Node *child(Node *parent, Node *kid)
    {
        parent->addChild(kid);
        return kid;
    }

    // A root with an entry, a section with `entries` entries and, when
    // drawers > 0, that many button drawers of `buttons` buttons each.
    Node *menu(int entries, int drawers = 0, int buttons = 2)
    {
        Node *root = node({{"pageName", "MenuListPage"}, {"metaType", "root"}});
        child(root, entry("Home"));
        for (int d = 0; d < drawers; ++d) {
            Node *drawer = child(root, node({{"metaType", "buttonDrawer"}}));
            for (int b = 0; b < buttons; ++b)
                child(drawer, node({{"title", QStringLiteral("Button %1.%2").arg(d).arg(b)},
                                    {"pageName", "ListPage"},
                                    {"icon", b % 2 ? "bookmark" : "home"}}));
        }
        Node *section =
            child(root, node({{"title", "News"}, {"icon", "news"}, {"metaType", "section"}}));
        for (int i = 0; i < entries; ++i)
            child(section, entry(QStringLiteral("Entry %1").arg(i)));
        return root;
    }

    MenuListPage *open(Node *root)
    {
        m_shell->menu->pushView(QStringLiteral("MenuListPage"), QVariant::fromValue(root));
        auto *page = qobject_cast<MenuListPage *>(m_shell->menu->activeView());
        // The page stack out of the way, as the open drawer shows.
        m_shell->pages->setVisible(false);
        if (page)
            page->window()->contentItem()->polish();
        QCoreApplication::processEvents();
        return page;
    }
    static MenuListPageSkinBase *skinOf(MenuListPage *page)
    {
        return page ? qobject_cast<MenuListPageSkinBase *>(page->skin()) : nullptr;
    }
    static QQuickItem *part(MenuListPageSkinBase *skin, const char *name)
    {
        return skin->property(name).value<QQuickItem *>();
    }

    // Taps the row at index where the list shows it.
    static bool tapRow(MenuListPage *page, int index)
    {
        QQuickItem *list = page->list();
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0));
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                  Q_ARG(int, index));
        if (!row)
            return false;
        QTest::mouseClick(list->window(), Qt::LeftButton, {},
                          row->mapToScene(QPointF(10, row->height() / 2)).toPoint());
        return true;
    }
    static int current(MenuListPage *page)
    {
        return page->list()->property("currentIndex").toInt();
    }

    int resets() const
    {
        return int(m_shell->pages->pendingTimers(PageNavigator::RESET_TIMER).size());
    }
    // Runs the pending reset; the page stack's single screen's node.
    Node *opened()
    {
        m_shell->fire(PageNavigator::RESET_TIMER);
        m_shell->fire(PageNavigator::ACTIVATE_TIMER);
        View *top = m_shell->pages->activeView();
        return top && m_shell->pages->length() == 1 ? Node::fromVariant(top->data()) : nullptr;
    }

private slots:
    void initTestCase() { Fonts::registerAll(); }
    void init()
    {
        m_shell = std::make_unique<ScreenShell>();
        QVERIFY2(m_shell->ready(), qPrintable(m_shell->error()));
    }
    void cleanup() { m_shell.reset(); }

    void withoutButtonDrawer()
    {
        MenuListPage *page = open(menu(3));
        MenuListPageSkinBase *skin = skinOf(page);
        QVERIFY(skin);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        QCOMPARE(page->list(), skin->list());
        QCOMPARE(page->listCollection()->count(), 5);
        QVERIFY(skin->buttons().isEmpty());
        QVERIFY(!skin->drawerShown());
        QVERIFY(!part(skin, "drawerGroupContainer")->isVisible());
        QVERIFY(!part(skin, "drawerShadowGroup")->isVisible());
        QCOMPARE(part(skin, "scroller")->y(), 0.0);
        QVERIFY(!skin->scrollSubscribed());
        QCOMPARE(skin->drawerPadding(), 0);
        // No scroll rule runs.
        skin->viewportPropertyChange(MenuListPageSkinBase::VERTICAL_SCROLL_POSITION, 80);
        QCOMPARE(skin->drawerShadowAlpha(), 0.0);
    }

    void buttonsFromTheFirstDrawer_data()
    {
        QTest::addColumn<int>("drawers");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("one drawer")
            << 1 << 3 << QStringList{"Button 0.0", "Button 0.1", "Button 0.2"};
        QTest::newRow("two drawers: the first only")
            << 2 << 2 << QStringList{"Button 0.0", "Button 0.1"};
        QTest::newRow("a drawer without children") << 1 << 0 << QStringList{};
    }
    void buttonsFromTheFirstDrawer()
    {
        QFETCH(int, drawers);
        QFETCH(int, buttons);
        QFETCH(QStringList, titles);
        Node *root = menu(2, drawers, buttons);
        MenuListPage *page = open(root);
        MenuListPageSkinBase *skin = skinOf(page);
        QVERIFY(skin);
        QStringList shown;
        for (MenuButton *button : skin->buttons()) {
            QCOMPARE(button->parentItem(), skin->drawerGroup());
            QVERIFY(!button->hasSkinError());
            shown << button->data()->title();
        }
        QCOMPARE(shown, titles);
        QCOMPARE(skin->buttonsCollection().size(), titles.size());
        QCOMPARE(skin->drawerShown(), !titles.isEmpty());
        QCOMPARE(skin->scrollSubscribed(), !titles.isEmpty());
        // The drawer records never show as rows.
        QCOMPARE(page->listCollection()->count(), 4);
    }

    void drawerMeasuresByDensity_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("padding");
        QTest::newRow("160") << 160 << QSize(480, 800) << 16;
        QTest::newRow("240") << 240 << QSize(480, 800) << 24;
        QTest::newRow("320") << 320 << QSize(480, 800) << 32;
        QTest::newRow("high resolution") << 160 << QSize(1200, 1900) << 32;
    }
    void drawerMeasuresByDensity()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        QFETCH(int, padding);
        TestDevice device(dpi, size);
        MenuListPageSkinBase *skin = skinOf(open(menu(2, 1, 3)));
        QVERIFY(skin);
        QCOMPARE(skin->drawerPadding(), padding);
        QQuickItem *group = skin->drawerGroup();
        QCOMPARE(group->width(), qreal(LayoutUtil::gutterWidth()));
        QCOMPARE(group->property("spacing").toInt(), padding);
        for (const char *side :
             {"padding", "topPadding", "leftPadding", "rightPadding", "bottomPadding"})
            QCOMPARE(group->property(side).toInt(), padding);
        const qreal height = group->height();
        QCOMPARE(height, 2 * padding + skin->buttons().first()->height());
        // The list starts below the drawer, the shadow on its last line.
        QCOMPARE(part(skin, "scroller")->y(), height);
        QCOMPARE(part(skin, "drawerShadowGroup")->y(), height - 1);
        QCOMPARE(part(skin, "drawerGroupContainer")->height(), height);
    }

    void shadowByScrollPosition_data()
    {
        QTest::addColumn<qreal>("position");
        QTest::addColumn<qreal>("alpha");
        QTest::addColumn<qreal>("pull");
        QTest::newRow("0") << 0.0 << 0.0 << 0.0;
        QTest::newRow("5") << 5.0 << 0.1 << 0.0;
        QTest::newRow("10") << 10.0 << 0.1 << 0.0;
        QTest::newRow("10.5") << 10.5 << 0.2 << 0.0;
        QTest::newRow("15") << 15.0 << 0.2 << 0.0;
        QTest::newRow("35") << 35.0 << 0.6 << 0.0;
        QTest::newRow("45") << 45.0 << 0.8 << 0.0;
        QTest::newRow("47") << 47.0 << 0.9 << 0.0;
        QTest::newRow("50") << 50.0 << 1.0 << 0.0;
        QTest::newRow("80") << 80.0 << 1.0 << 0.0;
        QTest::newRow("pulled down 30") << -30.0 << 0.0 << 30.0;
    }
    void shadowByScrollPosition()
    {
        QFETCH(qreal, position);
        QFETCH(qreal, alpha);
        QFETCH(qreal, pull);
        QCOMPARE(MenuListPageSkinBase::shadowAlphaFor(position), alpha);
        MenuListPageSkinBase *skin = skinOf(open(menu(2, 1)));
        QVERIFY(skin);
        const qreal height = skin->drawerGroup()->height();
        skin->viewportPropertyChange(QStringLiteral("horizontalScrollPosition"), 80);
        QCOMPARE(skin->drawerShadowAlpha(), 0.0);
        skin->viewportPropertyChange(MenuListPageSkinBase::VERTICAL_SCROLL_POSITION, position);
        QCOMPARE(skin->drawerShadowAlpha(), alpha);
        QCOMPARE(part(skin, "drawerShadowGroup")->opacity(), alpha);
        QCOMPARE(part(skin, "drawerGroupContainer")->height(), height + pull);
    }

    void scrollingTheListDarkensTheShadow()
    {
        MenuListPage *page = open(menu(40, 1));
        MenuListPageSkinBase *skin = skinOf(page);
        QVERIFY(skin);
        QQuickItem *list = page->list();
        const qreal origin = list->property("originY").toReal();
        list->setProperty("contentY", origin + 12);
        QCOMPARE(skin->drawerShadowAlpha(), 0.2);
        list->setProperty("contentY", origin + 200);
        QCOMPARE(skin->drawerShadowAlpha(), 1.0);
        list->setProperty("contentY", origin);
        QCOMPARE(skin->drawerShadowAlpha(), 0.0);
    }

    void sectionRowIsNotChosen()
    {
        MenuListPage *page = open(menu(3));
        QVERIFY(tapRow(page, 2));
        QCOMPARE(current(page), 2);
        QCOMPARE(resets(), 1);
        opened();
        // The section heading: the entry chosen before stays chosen, nothing opens.
        QVERIFY(tapRow(page, 1));
        QCOMPARE(current(page), 2);
        QCOMPARE(resets(), 0);
        QVERIFY(!MenuListPageSkinBase::isSection(page->listCollection()->get(0)));
        QVERIFY(MenuListPageSkinBase::isSection(page->listCollection()->get(1)));
        QVERIFY(!skinOf(page)->listChanging(page->listCollection()->get(1)));
    }

    void entryResetsToItsOwnNode()
    {
        Node *root = menu(3);
        MenuListPage *page = open(root);
        const QVariant chosen = page->listCollection()->get(3);
        QVERIFY(tapRow(page, 3));
        QCOMPARE(resets(), 1);
        QCOMPARE(opened(), Node::fromVariant(chosen));
        QCOMPARE(current(page), 3);
        // The same entry again: no change, nothing opens.
        QVERIFY(tapRow(page, 3));
        QCOMPARE(resets(), 0);
    }

    void drawerButtonClearsTheSelection()
    {
        MenuListPage *page = open(menu(3, 1));
        MenuListPageSkinBase *skin = skinOf(page);
        QVERIFY(tapRow(page, 2));
        opened();
        MenuButton *button = skin->buttons().at(1);
        QTest::mouseClick(
            button->window(), Qt::LeftButton, {},
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QCOMPARE(current(page), -1);
        QCOMPARE(resets(), 1);
        QCOMPARE(opened(), button->data());
        // The entry chosen before opens again.
        QVERIFY(tapRow(page, 2));
        QCOMPARE(resets(), 1);
        QCOMPARE(opened(), Node::fromVariant(page->listCollection()->get(2)));
    }

    void rendererByRowKind()
    {
        MenuListPage *page = open(menu(2));
        MenuListPageSkinBase *skin = skinOf(page);
        QVERIFY(skin->rendererSelect(page->listCollection()->get(1))
                    .toString()
                    .endsWith("MenuListSectionItemRenderer.qml"));
        QVERIFY(skin->rendererSelect(page->listCollection()->get(0))
                    .toString()
                    .endsWith("MenuListItemRenderer.qml"));
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(page->list(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                  Q_ARG(int, 1));
        QVERIFY(row);
        QVERIFY(row->findChild<QObject *>(QStringLiteral("iconField")));
        QCOMPARE(
            row->findChild<QObject *>(QStringLiteral("titleField"))->property("text").toString(),
            QStringLiteral("NEWS"));
    }

    // A long menu makes the rows below the fold only when they are scrolled
    // to; a row made that way opens its entry when tapped.
    void rowsBelowTheFoldAreMadeWhenScrolledTo()
    {
        MenuListPage *page = open(menu(40));
        QQuickItem *list = page->list();
        QQuickWindow *window = list->window();
        const int last = page->listCollection()->count() - 1;
        auto rowAt = [list](int index) {
            QQuickItem *row = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                      Q_ARG(int, index));
            return row;
        };
        QVERIFY(rowAt(0));
        // The first row wholly below the fold (the rows past the first two
        // are entry rows of one height) is not made yet.
        QQuickItem *entryRow = rowAt(2);
        QVERIFY(entryRow && entryRow->height() > 0);
        const int belowTheFold =
            3
            + int((list->height() - entryRow->mapToItem(list, QPointF()).y()) / entryRow->height());
        QVERIFY(belowTheFold < last);
        QVERIFY(!rowAt(belowTheFold));
        QVERIFY(!rowAt(last));
        // Drags up until the list is at its end, as a finger would.
        const QPoint from(20, window->height() - 40);
        for (int drags = 0; drags < 40 && !list->property("atYEnd").toBool(); ++drags) {
            QTest::mousePress(window, Qt::LeftButton, {}, from);
            for (int step = 1; step <= 8; ++step)
                QTest::mouseMove(window, from - QPoint(0, step * 60), 16);
            QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 480), 16);
            QTRY_VERIFY(!list->property("moving").toBool());
        }
        QVERIFY(list->property("atYEnd").toBool());
        QQuickItem *row = rowAt(last);
        QVERIFY(row);
        QTest::mouseClick(window, Qt::LeftButton, {},
                          row->mapToScene(QPointF(10, row->height() / 2)).toPoint());
        QCOMPARE(current(page), last);
        QCOMPARE(resets(), 1);
        QCOMPARE(opened(), Node::fromVariant(page->listCollection()->get(last)));
    }

    void removalDropsTheHandlers()
    {
        MenuListPage *page = open(menu(3, 1));
        MenuListPageSkinBase *skin = skinOf(page);
        MenuButton *button = skin->buttons().first();
        page->setParentItem(nullptr);
        QVERIFY(!skin->scrollSubscribed());
        button->click();
        QCOMPARE(resets(), 0);
        page->list()->setProperty("contentY", page->list()->property("originY").toReal() + 100);
        QCOMPARE(skin->drawerShadowAlpha(), 0.0);
    }
};

QTEST_MAIN(tst_MenuListPageSkin)

#include "tst_MenuListPageSkin.moc"
