#include "../components/FootedListSkin.h"
#include "ScreenShell.h"

#include "components/BookmarkButton.h"
#include "components/PageActionBar.h"
#include "components/PageFootBar.h"
#include "components/TypedButton.h"
#include "daos/BookmarkDAO.h"
#include "views/BookmarkListPage.h"

#include <QTest>

// The bookmark screen drawn by a skin that carries a foot bar.
class FootedBookmarkListPage : public BookmarkListPage
{
    Q_OBJECT

public:
    FootedBookmarkListPage() { setSkinClass(FootedListSkin::url()); }
};

class tst_BookmarkListPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenShell> m_shell;

    BookmarkDAO *store() const { return m_shell->pages->bookmarkDAO(); }
    void bookmark(const QVariantMap &init) const
    {
        Node node(init);
        store()->create(&node);
    }
    Node *screenNode() const
    {
        return m_shell->node({{"title", "Bookmarks"},
                              {"pageName", "BookmarkListPage"},
                              {"icon", "bookmark"},
                              {"resource", "bookmarks"}});
    }
    BookmarkListPage *open()
    {
        m_shell->pages->nav(screenNode());
        return m_shell->top<BookmarkListPage>();
    }

private slots:
    void initTestCase()
    {
        qmlRegisterType<FootedBookmarkListPage>("Wendrel", 1, 0, "FootedBookmarkListPage");
    }

    void init()
    {
        m_shell = std::make_unique<ScreenShell>();
        QVERIFY2(m_shell->ready(), qPrintable(m_shell->error()));
    }
    void cleanup() { m_shell.reset(); }

    void newestFirst()
    {
        for (const char *title : {"A", "B", "C"})
            bookmark({{"title", title}, {"id", title}, {"pageName", "ListPage"}});
        BookmarkListPage *page = open();
        QVERIFY(page);
        QCOMPARE(ScreenShell::titles(page->listCollection()), QStringList({"C", "B", "A"}));
        QVERIFY(!m_shell->pages->backdrop()->empty());
    }

    void relatedNewsIsRetitled()
    {
        bookmark({{"title", "Related News"},
                  {"id", "7"},
                  {"pageName", "ListPage"},
                  {"pageTitle", "About"},
                  {"pageSubtitle", "Related News"}});
        BookmarkListPage *page = open();
        QCOMPARE(ScreenShell::titles(page->listCollection()), QStringList({"About: Related News"}));
        // The stored record keeps its own title.
        QCOMPARE(store()->findAll()->get(0).toMap().value("title").toString(),
                 QStringLiteral("Related News"));
        Node *opened = BookmarkListPage::openedNode(page->listCollection()->get(0).toMap());
        QCOMPARE(opened->title(), QStringLiteral("About: Related News"));
        QCOMPARE(opened->pageTitle(), QStringLiteral("About"));
        delete opened;
    }

    void openedTitle_data()
    {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("pageTitle");
        QTest::newRow("carousel post") << QVariantMap{{"title", "P"},
                                                      {"pageName", "PostDetailPage"},
                                                      {"pageTitle", "Featured"}}
                                       << QStringLiteral("Bookmarks");
        QTest::newRow("recent list post") << QVariantMap{{"title", "P"},
                                                         {"pageName", "PostDetailPage"},
                                                         {"pageTitle", "Recent Items"}}
                                          << QStringLiteral("Recent Items");
        QTest::newRow("titled Recent")
            << QVariantMap{{"title", "Recent"}, {"pageName", "PostDetailPage"}}
            << QStringLiteral("Bookmarks");
        QTest::newRow("post list, no subtitle")
            << QVariantMap{{"title", "News"}, {"pageName", "PostListPage"}, {"pageTitle", "News"}}
            << QStringLiteral("Bookmarks");
        QTest::newRow("post list, subtitle") << QVariantMap{{"title", "News"},
                                                            {"pageName", "PostListPage"},
                                                            {"pageTitle", "News"},
                                                            {"pageSubtitle", "Week"}}
                                             << QStringLiteral("News");
        QTest::newRow("empty page title")
            << QVariantMap{{"title", "About"}, {"pageName", "ListPage"}, {"pageTitle", ""}}
            << QStringLiteral("About");
    }
    void openedTitle()
    {
        QFETCH(QVariantMap, row);
        QFETCH(QString, pageTitle);
        std::unique_ptr<Node> node(BookmarkListPage::openedNode(row));
        QCOMPARE(node->pageTitle(), pageTitle);
        QCOMPARE(node->pageName(), row.value("pageName").toString());
    }

    void openedNodeCopiesPresentFields()
    {
        const QVariantMap row{{"title", "T"},
                              {"id", "9"},
                              {"pageName", "ListPage"},
                              {"url", "http://x.example/"},
                              {"subtitle", ""},
                              {"icon", QVariant()},
                              {"ignored", "x"},
                              {"params", QVariantMap{{"typeId", "t1"}, {"displayMeta", true}}}};
        std::unique_ptr<Node> node(BookmarkListPage::openedNode(row));
        QCOMPARE(node->id(), QStringLiteral("9"));
        QCOMPARE(node->url(), QStringLiteral("http://x.example/"));
        QVERIFY(node->subtitle().isNull());
        QVERIFY(!node->pageClass().isNull());
        QCOMPARE(node->param("typeId").toString(), QStringLiteral("t1"));
        QCOMPARE(node->param("displayMeta").toBool(), true);
        QVERIFY(!node->parent());
    }

    void tapOpensTheBookmark()
    {
        bookmark(
            {{"title", "Kept"}, {"id", "k"}, {"pageName", "ListPage"}, {"pageTitle", "Featured"}});
        BookmarkListPage *page = open();
        QQuickItem *list = page->list();
        QTRY_COMPARE(list->property("count").toInt(), 1);
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                  Q_ARG(int, 0));
        QVERIFY(row);
        QTest::mouseClick(list->window(), Qt::LeftButton, {},
                          row->mapToScene(QPointF(10, 10)).toPoint());
        QCOMPARE(m_shell->pages->length(), 2);
        Node *opened = Node::fromVariant(m_shell->pages->activeView()->data());
        QCOMPARE(opened->title(), QStringLiteral("Kept"));
        QCOMPARE(opened->pageTitle(), QStringLiteral("Bookmarks"));
        // Completed from the bookmark screen.
        QCOMPARE(opened->icon(), QStringLiteral("bookmark"));
        QCOMPARE(opened->resource(), QStringLiteral("bookmarks"));
        QCOMPARE(m_shell->pages->pageActionBar()->title(), QStringLiteral("Bookmarks"));
    }

    void refreshRereadsTheStore()
    {
        bookmark({{"title", "A"}, {"id", "a"}, {"pageName", "ListPage"}});
        BookmarkListPage *page = open();
        m_shell->fire(PageNavigator::ACTIVATE_TIMER);
        bookmark({{"title", "B"}, {"id", "b"}, {"pageName", "ListPage"}});
        // Filled at creation only.
        QCOMPARE(ScreenShell::titles(page->listCollection()), QStringList({"A"}));
        QVERIFY(page->syncTimer() == nullptr);
        TypedButton *action = m_shell->pages->pageActionBar()->actionButton();
        QCOMPARE(action->type(), TypedButton::TYPE_REFRESH);
        action->tap();
        QVERIFY(!action->busy());
        QCOMPARE(ScreenShell::titles(page->listCollection()), QStringList({"B", "A"}));
    }

    void ownBookmarkButtonIsOff()
    {
        auto *node = screenNode();
        node->setPageClass(PageClass(QStringLiteral("FootedBookmarkListPage")));
        m_shell->pages->nav(node);
        auto *page = m_shell->top<BookmarkListPage>();
        QVERIFY(page);
        auto *bar = qobject_cast<PageFootBar *>(page->footActionBar());
        QVERIFY(bar);
        QVERIFY(!bar->bookmarkButton()->isEnabled());
        QVERIFY(!bar->bookmarkButton()->isVisible());
        QVERIFY(bar->navButton()->isVisible());
    }
};

QTEST_MAIN(tst_BookmarkListPage)
#include "tst_BookmarkListPage.moc"
