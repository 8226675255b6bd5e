#include "ReaderWindow.h"
#include "TestDevice.h"

#include "Wendrel.h"
#include "WendrelApplication.h"
#include "core/RowCollection.h"
#include "models/Node.h"
#include "navigators/MenuNavigator.h"
#include "navigators/PageNavigator.h"
#include "skins/MenuListPageSkinBase.h"
#include "views/BookmarkListPage.h"
#include "views/MenuListPage.h"
#include "views/NodeListPage.h"

#include <QDir>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

QString label(const QVariant &row)
{
    const Node *node = Node::fromVariant(row);
    return node ? (node->title().isEmpty() ? node->pageTitle() : node->title()) : QString();
}

QStringList labels(const QVariantList &rows)
{
    QStringList out;
    for (const QVariant &row : rows)
        out << label(row);
    return out;
}

// Builds a node from "title" or "title:metaType", with children given as
// nested lists: {"A", {"S:section", {"s1", "s2"}}}.
Node *tree(const QString &shape, const QVariantList &children, QObject *owner)
{
    const QStringList parts = shape.split(QLatin1Char(':'));
    QVariantMap init{{"title", parts.value(0)}, {"pageName", "ListPage"}};
    if (parts.size() > 1)
        init.insert("metaType", parts.at(1));
    auto *node = new Node(init, owner);
    for (const QVariant &child : children) {
        const QVariantList pair = child.toList();
        node->addChild(tree(pair.value(0).toString(), pair.value(1).toList(), owner));
    }
    return node;
}

} // namespace

// The drawer's menu: its rows from a menu tree, and the whole reader started
// as the application starts it, with the drawer listing the shipped menu.
class tst_MenuListPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReaderWindow> m_reader;
    QQuickWindow *m_window = nullptr;

    Wendrel *app() const { return Wendrel::instance(); }
    PageNavigator *pages() const { return app()->pageNavigator(); }
    MenuListPage *menuPage() const
    {
        return qobject_cast<MenuListPage *>(app()->menuNavigator()->activeView());
    }
    QQuickItem *shell() const { return m_reader->shell(); }

    void fireResets()
    {
        for (QTimer *timer : pages()->pendingTimers(PageNavigator::RESET_TIMER))
            QMetaObject::invokeMethod(timer, "timeout");
        for (QTimer *timer : pages()->pendingTimers(PageNavigator::ACTIVATE_TIMER))
            QMetaObject::invokeMethod(timer, "timeout");
    }

    // The drawer's row showing title, tapped where the open drawer shows it.
    bool tapMenuRow(const QString &title)
    {
        QQuickItem *list = menuPage()->list();
        const int count = menuPage()->listCollection()->count();
        for (int i = 0; i < count; ++i) {
            if (label(menuPage()->listCollection()->get(i)) != title)
                continue;
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 0));
            QQuickItem *row = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                      Q_ARG(int, i));
            if (!row)
                return false;
            const QPointF at = row->mapToScene(QPointF(10, row->height() / 2));
            QTest::mouseClick(m_window, Qt::LeftButton, {}, at.toPoint());
            return true;
        }
        return false;
    }

    void openDrawer()
    {
        app()->setMenuEnabled(true);
        QCOMPARE(app()->state(), QStringLiteral("menuEnabled"));
    }

private slots:
    void initTestCase()
    {
        m_reader = std::make_unique<ReaderWindow>();
        m_window = m_reader->window();
        QVERIFY(m_window);
        QCoreApplication::sendPostedEvents();
    }

    void cleanupTestCase() { m_reader.reset(); }

    void flattensTheMenu_data()
    {
        QTest::addColumn<QVariantList>("children");
        QTest::addColumn<QStringList>("rows");
        const QVariantList none;
        QTest::newRow("plain entries")
            << QVariantList{QVariantList{"A", none}, QVariantList{"B", none}}
            << QStringList{"A", "B"};
        QTest::newRow("section and its entries") << QVariantList{
            QVariantList{"A", none},
            QVariantList{"S:section",
                         QVariantList{QVariantList{"s1", none}, QVariantList{"s2", none}}},
            QVariantList{"B", none}} << QStringList{"A", "S", "s1", "s2", "B"};
        QTest::newRow("empty section is a lone heading")
            << QVariantList{QVariantList{"S:section", none}, QVariantList{"A", none}}
            << QStringList{"S", "A"};
        QTest::newRow("button drawer left out")
            << QVariantList{QVariantList{"A", none},
                            QVariantList{"D:buttonDrawer", QVariantList{QVariantList{"d1", none}}}}
            << QStringList{"A"};
        QTest::newRow("one level only") << QVariantList{QVariantList{
            "S:section", QVariantList{QVariantList{"e", QVariantList{QVariantList{"deep", none}}}}}}
                                        << QStringList{"S", "e"};
        QTest::newRow("no children") << QVariantList{} << QStringList{};
    }
    void flattensTheMenu()
    {
        QFETCH(QVariantList, children);
        QFETCH(QStringList, rows);
        QObject owner;
        Node *root = tree(QStringLiteral("root:root"), children, &owner);
        MenuListPage page;
        page.setData(QVariant::fromValue(root));
        const QVariantList found = page.find();
        QCOMPARE(labels(found), rows);
        // The rows are the tree's own nodes, not copies.
        for (const QVariant &row : found)
            QCOMPARE(Node::fromVariant(row)->parent(), &owner);
    }

    void drawerListsTheShippedMenu()
    {
        MenuListPage *page = menuPage();
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        QVERIFY(page->isMenu());
        QCOMPARE(page->node(), app()->rootMenu());
        QCOMPARE(labels(page->listCollection()->rows()), labels(page->find()));
        const QStringList shown = labels(page->listCollection()->rows());
        QCOMPARE(shown.first(), QStringLiteral("Home"));
        QVERIFY(shown.contains(QStringLiteral("News")));
        QVERIFY(shown.indexOf(QStringLiteral("Bookmarks"))
                == shown.indexOf(QStringLiteral("My Items")) + 1);
        QCOMPARE(page->list()->property("count").toInt(), shown.size());
    }

    void drawerLook()
    {
        openDrawer();
        m_window->contentItem()->polish();
        QCoreApplication::processEvents();
        const QImage shot = m_window->grabWindow();
        QVERIFY(!shot.isNull());
        const QString path = QDir::current().filePath(QStringLiteral("menu-drawer.png"));
        QVERIFY(shot.save(path));
        qInfo().noquote() << "drawer saved to" << path;
        app()->setMenuEnabled(false);
    }

    void headingIsNotChosen()
    {
        openDrawer();
        const int before = pages()->length();
        QVERIFY(tapMenuRow(QStringLiteral("News")));
        QVERIFY(pages()->pendingTimers(PageNavigator::RESET_TIMER).isEmpty());
        QCOMPARE(pages()->length(), before);
        QCOMPARE(app()->state(), QStringLiteral("menuEnabled"));
        app()->setMenuEnabled(false);
    }

    void entryResetsTheStack_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("screen");
        QTest::newRow("bookmarks")
            << QStringLiteral("Bookmarks") << QStringLiteral("BookmarkListPage");
        QTest::newRow("sub-menu") << QStringLiteral("Dravonis: Three Years of Broken Promises")
                                  << QStringLiteral("NodeListPage");
    }
    void entryResetsTheStack()
    {
        QFETCH(QString, entry);
        QFETCH(QString, screen);
        // A deeper screen first: the entry replaces the whole stack.
        pages()->nav(new Node(QVariantMap{{"title", "deeper"}, {"pageName", "ListPage"}}));
        fireResets();
        QVERIFY(pages()->length() >= 1);
        openDrawer();
        QVERIFY(tapMenuRow(entry));
        QCOMPARE(pages()->pendingTimers(PageNavigator::RESET_TIMER).size(), 1);
        QCOMPARE(app()->state(), QStringLiteral("normal"));
        fireResets();
        QCOMPARE(pages()->length(), 1);
        View *top = pages()->activeView();
        QCOMPARE(QString::fromLatin1(top->metaObject()->className()), screen);
        QCOMPARE(Node::fromVariant(top->data())->title(), entry);
    }

    void subMenuOpensItsChildren()
    {
        openDrawer();
        QVERIFY(tapMenuRow(QStringLiteral("Dravonis: Three Years of Broken Promises")));
        fireResets();
        auto *page = qobject_cast<NodeListPage *>(pages()->activeView());
        QVERIFY(page);
        QCOMPARE(labels(page->listCollection()->rows()),
                 QStringList({"Broken Promises", "Multimedia", "Press Releases", "In the News"}));
        QCOMPARE(pages()->pageActionBar()->title(), page->node()->pageTitle());
    }

    // The open drawer at each density, with a row of drawer buttons added to
    // the shipped menu, written to menu-drawer-<dpi>.png.
    void drawerLooks_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("160") << 160;
        QTest::newRow("240") << 240;
        QTest::newRow("320") << 320;
    }
    void drawerLooks()
    {
        QFETCH(int, dpi);
        TestDevice device(dpi, m_window->size());
        QObject owner;
        Node *root = app()->buildMenu(&owner);
        auto *drawer = new Node(QVariantMap{{"metaType", "buttonDrawer"}}, &owner);
        for (const char *icon : {"home", "bookmark", "contact"})
            drawer->addChild(new Node(
                QVariantMap{{"title", icon}, {"pageName", "ListPage"}, {"icon", icon}}, &owner));
        root->addChild(drawer);
        MenuNavigator *menu = app()->menuNavigator();
        menu->replaceView(QStringLiteral("MenuListPage"), QVariant::fromValue(root));
        QCoreApplication::processEvents();
        auto *skin = qobject_cast<MenuListPageSkinBase *>(menuPage()->skin());
        QVERIFY(skin);
        QCOMPARE(skin->buttons().size(), 3);
        // One entry shown as chosen, without opening it.
        const QStringList shown = labels(menuPage()->listCollection()->rows());
        menuPage()->list()->setProperty("currentIndex",
                                        shown.indexOf(QStringLiteral("Press Releases")));
        openDrawer();
        m_window->contentItem()->polish();
        QCoreApplication::processEvents();
        const QImage shot = m_window->grabWindow();
        QVERIFY(!shot.isNull());
        const QString path =
            QDir::current().filePath(QStringLiteral("menu-drawer-%1.png").arg(dpi));
        QVERIFY(shot.save(path));
        qInfo().noquote() << "drawer saved to" << path;
        app()->setMenuEnabled(false);
        menu->replaceView(QStringLiteral("MenuListPage"), QVariant::fromValue(app()->rootMenu()));
        QCoreApplication::processEvents();
        QCOMPARE(menuPage()->node(), app()->rootMenu());
    }
};

int main(int argc, char *argv[])
{
    WendrelApplication app(argc, argv);
    tst_MenuListPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MenuListPage.moc"
