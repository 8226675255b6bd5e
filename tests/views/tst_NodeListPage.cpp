#include "ScreenShell.h"

#include "views/NodeListPage.h"

#include <QTest>

class tst_NodeListPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenShell> m_shell;

private slots:
    void init()
    {
        m_shell = std::make_unique<ScreenShell>();
        QVERIFY2(m_shell->ready(), qPrintable(m_shell->error()));
    }
    void cleanup() { m_shell.reset(); }

    void opensTheChosenChild_data()
    {
        QTest::addColumn<QVariantMap>("child");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("resource");
        QTest::newRow("no page name: another sub-menu")
            << QVariantMap{{"title", "Inner"}} << QStringLiteral("NodeListPage")
            << QStringLiteral("news") << QStringLiteral("posts-x");
        QTest::newRow("own page name, icon and resource")
            << QVariantMap{{"title", "List"},
                           {"pageName", "ListPage"},
                           {"icon", "media"},
                           {"resource", "r"}}
            << QStringLiteral("ListPage") << QStringLiteral("media") << QStringLiteral("r");
    }
    void opensTheChosenChild()
    {
        QFETCH(QVariantMap, child);
        QFETCH(QString, screen);
        QFETCH(QString, icon);
        QFETCH(QString, resource);
        Node *menu =
            m_shell->node({{"title", "Sub"},
                           {"pageName", "NodeListPage"},
                           {"icon", "news"},
                           {"resource", "posts-x"},
                           {"collection", QVariantList{QVariantMap{{"title", "not a child"}}}}});
        Node *first = m_shell->node({{"title", "First"}, {"pageName", "ListPage"}});
        Node *chosen = m_shell->node(child);
        menu->addChild(first);
        menu->addChild(chosen);
        m_shell->pages->nav(menu);
        auto *page = m_shell->top<NodeListPage>();
        QVERIFY(page);
        QCOMPARE(ScreenShell::titles(page->listCollection()),
                 QStringList({"First", child.value("title").toString()}));
        QCOMPARE(Node::fromVariant(page->listCollection()->get(1)), chosen);
        QMetaObject::invokeMethod(page, "listChange",
                                  Q_ARG(QVariant, page->listCollection()->get(1)));
        QCOMPARE(m_shell->pages->length(), 2);
        View *opened = m_shell->pages->activeView();
        QCOMPARE(QString::fromLatin1(opened->metaObject()->className()), screen);
        // The child itself, completed in place.
        QCOMPARE(Node::fromVariant(opened->data()), chosen);
        QCOMPARE(chosen->pageName(), screen);
        QCOMPARE(chosen->icon(), icon);
        QCOMPARE(chosen->resource(), resource);
    }

    void noChildrenNoRows()
    {
        m_shell->pages->nav(m_shell->node({{"title", "Empty"}, {"pageName", "NodeListPage"}}));
        auto *page = m_shell->top<NodeListPage>();
        QVERIFY(page);
        QCOMPARE(page->listCollection()->count(), 0);
    }
};

QTEST_MAIN(tst_NodeListPage)
#include "tst_NodeListPage.moc"
