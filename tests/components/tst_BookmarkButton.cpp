#include "../navigators/QuickShell.h"
#include "ChromeFixture.h"
#include "FootedListSkin.h"
#include "TestDevice.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "components/BookmarkButton.h"
#include "components/PageFootBar.h"
#include "daos/BookmarkDAO.h"
#include "models/Node.h"
#include "navigators/MenuNavigator.h"
#include "navigators/PageNavigator.h"
#include "views/ListPage.h"

#include <QDir>
#include <QQuickWindow>
#include <QTest>
#include <memory>

// A list screen drawn by the footed test skin.
class FootedPage : public ListPage
{
    Q_OBJECT

public:
    FootedPage() { setSkinClass(FootedListSkin::url()); }
};

class tst_BookmarkButton : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestStorage> m_storage;
    std::unique_ptr<QuickShell> m_shell;
    PageNavigator *m_pages = nullptr;

    Node *screenNode(const QString &title, const QVariantList &children = {})
    {
        QVariantMap init{{"title", title}, {"pageName", "ListPage"}};
        if (!children.isEmpty())
            init.insert("children", children);
        auto *node = new Node(init, m_shell->root());
        node->setPageClass(PageClass(QStringLiteral("FootedPage")));
        return node;
    }
    // The same record as the screen's, as the store matches it.
    static Node *twin(Node *node) { return new Node(node->toRecord()); }

    ListPage *top() const
    {
        return qobject_cast<ListPage *>(m_pages->viewAt(m_pages->length() - 1));
    }
    static BookmarkButton *footButton(ListPage *page)
    {
        auto *bar = qobject_cast<PageFootBar *>(page->footActionBar());
        return bar ? bar->bookmarkButton() : nullptr;
    }
    // Delegates hang in the item tree only, not under their view as objects.
    static QQuickItem *itemNamed(QQuickItem *root, const QString &name)
    {
        for (QQuickItem *child : root->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = itemNamed(child, name))
                return found;
        }
        return nullptr;
    }
    static QString stateOf(SkinnableComponent *c)
    {
        c->validateSkinState();
        return c->skinState();
    }
    static QString iconOf(BookmarkButton *button)
    {
        auto *image = button->skin()->findChild<QQuickItem *>(QStringLiteral("iconImage"));
        return image ? image->property("source").toUrl().toString() : QString();
    }
    static bool showsFilled(BookmarkButton *button)
    {
        return iconOf(button).contains("bookmark_button_active");
    }
    // The records in the bookmarks file, read by a store of its own.
    static int storedInFile() { return BookmarkDAO().findAll()->count(); }

private slots:
    void initTestCase() { qmlRegisterType<FootedPage>("Wendrel", 1, 0, "FootedPage"); }

    void init()
    {
        m_storage = std::make_unique<TestStorage>();
        m_shell = std::make_unique<QuickShell>(
            "MenuNavigator { objectName: \"menu\"; anchors.fill: parent }\n"
            "PageNavigator { objectName: \"pages\"; anchors.fill: parent; transitionsEnabled: "
            "false }");
        QVERIFY2(m_shell->root(), qPrintable(m_shell->error()));
        m_pages = m_shell->find<PageNavigator>(QStringLiteral("pages"));
        Wendrel::instance()->setShell(m_shell->find<MenuNavigator>(QStringLiteral("menu")), nullptr,
                                      m_pages, nullptr);
    }

    void cleanup()
    {
        Wendrel::instance()->setShell(nullptr, nullptr, nullptr, nullptr);
        m_shell.reset();
        m_storage.reset();
    }

    void findsStoreAndRecord()
    {
        Node *node = screenNode(QStringLiteral("A"));
        m_pages->nav(node);
        BookmarkButton *button = footButton(top());
        QVERIFY(button);
        QCOMPARE(button->navigator(), m_pages);
        QCOMPARE(button->page(), top());
        QCOMPARE(button->dao(), m_pages->bookmarkDAO());
        QCOMPARE(Node::fromVariant(button->data()), node);
        QVERIFY(!button->isInListRow());
        QVERIFY(button->isVisible());
        QCOMPARE(stateOf(button), QStringLiteral("up"));
    }

    void tapTogglesTheFile_data()
    {
        QTest::addColumn<bool>("storedBefore");
        QTest::newRow("not stored") << false;
        QTest::newRow("already stored") << true;
    }
    void tapTogglesTheFile()
    {
        QFETCH(bool, storedBefore);
        Node *node = screenNode(QStringLiteral("A"));
        if (storedBefore) {
            std::unique_ptr<Node> copy(twin(node));
            m_pages->bookmarkDAO()->create(copy.get());
        }
        m_pages->nav(node);
        BookmarkButton *button = footButton(top());
        QCOMPARE(button->active(), storedBefore);
        QCOMPARE(showsFilled(button), storedBefore);

        bool expected = storedBefore;
        for (int tap = 0; tap < 2; ++tap) {
            button->tap();
            expected = !expected;
            QCOMPARE(button->active(), expected);
            QCOMPARE(showsFilled(button), expected);
            QCOMPARE(m_pages->bookmarkDAO()->exists(QVariant::fromValue(node)) != -1, expected);
            QCOMPARE(storedInFile(), expected ? 1 : 0);
        }
    }

    void pointerTap()
    {
        m_pages->nav(screenNode(QStringLiteral("A")));
        BookmarkButton *button = footButton(top());
        auto *window = button->window();
        const QPoint centre =
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, centre);
        QCOMPARE(stateOf(button), QStringLiteral("down"));
        QTest::mouseRelease(window, Qt::LeftButton, {}, centre);
        QVERIFY(button->active());
        QCOMPARE(storedInFile(), 1);
    }

    void flagHidesAndRefreshes()
    {
        Node *node = screenNode(QStringLiteral("A"));
        m_pages->nav(node);
        BookmarkButton *button = footButton(top());
        button->setEnabled(false);
        QVERIFY(!button->isVisible());
        QCOMPARE(stateOf(button), QStringLiteral("disabled"));
        button->tap();
        QCOMPARE(storedInFile(), 0);
        // Stored elsewhere meanwhile: turning it on reads the store again.
        std::unique_ptr<Node> copy(twin(node));
        m_pages->bookmarkDAO()->create(copy.get());
        button->setEnabled(true);
        QVERIFY(button->isVisible());
        QVERIFY(button->active());
    }

    void hiddenWithoutStoreOrRecord_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::newRow("no page navigator")
            << QByteArray("Item { BookmarkButton { objectName: \"probe\" } }");
        QTest::newRow("navigator, no screen")
            << QByteArray("PageNavigator { Item { BookmarkButton { objectName: \"probe\" } } }");
    }
    void hiddenWithoutStoreOrRecord()
    {
        QFETCH(QByteArray, qml);
        ChromeFixture fixture;
        QObject *root = fixture.make<QObject>(qml);
        QVERIFY2(root, qPrintable(fixture.error()));
        auto *button = QuickFixture::find<BookmarkButton>(root, QStringLiteral("probe"));
        QVERIFY(button);
        QVERIFY(!button->isVisible());
        QVERIFY(!button->readyAndWilling());
        QCOMPARE(stateOf(button), QStringLiteral("disabled"));
    }

    void listRowTakesTheRowsRecord()
    {
        Node *node =
            screenNode(QStringLiteral("List"),
                       {QVariantMap{{"title", "A"}, {"id", "a"}, {"pageName", "ListPage"}},
                        QVariantMap{{"title", "B"}, {"id", "b"}, {"pageName", "ListPage"}}});
        std::unique_ptr<Node> a(
            new Node(QVariantMap{{"title", "A"}, {"id", "a"}, {"pageName", "ListPage"}}));
        m_pages->bookmarkDAO()->create(a.get());
        m_pages->nav(node);
        ListPage *page = top();
        QTRY_COMPARE(page->list()->property("count").toInt(), 2);
        QQuickItem *rows[2] = {itemNamed(page, "row0"), itemNamed(page, "row1")};
        QVERIFY(rows[0] && rows[1]);
        const bool stored[2] = {true, false};
        for (int i = 0; i < 2; ++i) {
            auto *bar = qobject_cast<PageFootBar *>(itemNamed(rows[i], "rowBar"));
            BookmarkButton *button = bar->bookmarkButton();
            QVERIFY(button->isInListRow());
            QCOMPARE(Node::fromVariant(button->data())->title(),
                     i ? QStringLiteral("B") : QStringLiteral("A"));
            QVERIFY(button->isVisible());
            QCOMPARE(button->active(), stored[i]);
            QVERIFY(!bar->navButton()->isEnabled());
            QVERIFY(!bar->actionButton()->isEnabled());
            // Without a record from its row the button stays hidden.
            auto *idle = qobject_cast<BookmarkButton *>(itemNamed(rows[i], "idleButton"));
            QVERIFY(idle->isInListRow());
            QVERIFY(!idle->data().isValid());
            QVERIFY(!idle->isVisible());
        }
        // Another record for the same row: looked up again.
        BookmarkButton *first =
            qobject_cast<PageFootBar *>(itemNamed(rows[0], "rowBar"))->bookmarkButton();
        first->setData(QVariant::fromValue(Node::fromVariant(page->listCollection()->get(1))));
        QVERIFY(!first->active());
        // A record the store cannot match shows the plain art.
        first->setData(QVariantMap{{"title", "plain"}});
        QVERIFY(first->isVisible());
        QVERIFY(!first->active());
        QVERIFY(!showsFilled(first));
    }

    void look()
    {
        Node *node = screenNode(QStringLiteral("A"));
        m_pages->nav(node);
        footButton(top())->tap();
        QQuickWindow *window = top()->window();
        const QImage shot = window->grabWindow();
        QVERIFY(!shot.isNull());
        QDir().mkpath(QStringLiteral("chrome-looks"));
        QVERIFY(shot.copy(0, shot.height() - 120, shot.width(), 120)
                    .save(QStringLiteral("chrome-looks/bookmark-button.png")));
    }

    void measures_data()
    {
        QTest::addColumn<int>("density");
        QTest::addColumn<QSize>("size");
        QTest::newRow("160") << 160 << QSize(30, 40);
        QTest::newRow("240") << 240 << QSize(45, 60);
        QTest::newRow("320") << 320 << QSize(60, 80);
        QTest::newRow("480") << 480 << QSize(30, 40);
    }
    void measures()
    {
        QFETCH(int, density);
        QFETCH(QSize, size);
        TestDevice device(density);
        ChromeFixture fixture;
        auto *button = fixture.make<BookmarkButton>("BookmarkButton {}");
        QVERIFY2(button, qPrintable(fixture.error()));
        QCOMPARE(button->size().toSize(), size);
        auto *bg = button->skin()->findChild<QQuickItem *>(QStringLiteral("bgRect"));
        QCOMPARE(bg->size().toSize(), QSize(size.width(), size.width()));
        auto *icon = button->skin()->findChild<QQuickItem *>(QStringLiteral("iconImage"));
        QCOMPARE(icon->size().toSize(), size);
    }
};

QTEST_MAIN(tst_BookmarkButton)
#include "tst_BookmarkButton.moc"
