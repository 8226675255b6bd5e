#include "ScreenShell.h"

#include "components/PageActionBar.h"
#include "components/TypedButton.h"
#include "views/ContactListPage.h"

#include <QTest>

class tst_ContactListPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenShell> m_shell;

    ContactListPage *open(int cards)
    {
        QVariantList collection;
        for (int i = 0; i < cards; ++i)
            collection << QVariantMap{{"title", QStringLiteral("Office %1").arg(i)}};
        m_shell->pages->nav(m_shell->node(
            {{"title", "Contact"}, {"pageName", "ContactListPage"}, {"collection", collection}}));
        return m_shell->top<ContactListPage>();
    }
    TypedButton *action() const { return m_shell->pages->pageActionBar()->actionButton(); }
    static int current(ContactListPage *page)
    {
        return page->list()->property("currentIndex").toInt();
    }

private slots:
    void init()
    {
        m_shell = std::make_unique<ScreenShell>();
        QVERIFY2(m_shell->ready(), qPrintable(m_shell->error()));
    }
    void cleanup() { m_shell.reset(); }

    void firstCardChosen_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("chosen");
        QTest::newRow("three cards") << 3 << 0;
        QTest::newRow("no cards") << 0 << -1;
    }
    void firstCardChosen()
    {
        QFETCH(int, cards);
        QFETCH(int, chosen);
        ContactListPage *page = open(cards);
        QVERIFY(page);
        QCOMPARE(page->listCollection()->count(), cards);
        QCOMPARE(current(page), chosen);
    }

    void choosingOpensNothingAndComingBackKeepsTheCard()
    {
        ContactListPage *page = open(3);
        page->list()->setProperty("currentIndex", 2);
        QMetaObject::invokeMethod(page, "listChange",
                                  Q_ARG(QVariant, page->listCollection()->get(2)));
        QCOMPARE(m_shell->pages->length(), 1);
        m_shell->pages->nav(m_shell->node({{"title", "Other"}, {"pageName", "ListPage"}}));
        QCOMPARE(m_shell->pages->length(), 2);
        m_shell->pages->back();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_shell->top<ContactListPage>(), page);
        QCOMPARE(current(page), 2);
    }

    void actionButtonStaysOff()
    {
        ContactListPage *page = open(2);
        QVERIFY(page);
        QVERIFY(!action()->isEnabled());
        m_shell->fire(PageNavigator::ACTIVATE_TIMER);
        QVERIFY(!action()->isEnabled());
        // Covered, the hold is let go: the next screen gets its button.
        m_shell->pages->nav(m_shell->node({{"title", "Other"}, {"pageName", "ListPage"}}));
        m_shell->fire(PageNavigator::ACTIVATE_TIMER);
        QVERIFY(action()->isEnabled());
        m_shell->pages->back();
        m_shell->fire(PageNavigator::ACTIVATE_TIMER);
        QVERIFY(!action()->isEnabled());
    }
};

QTEST_MAIN(tst_ContactListPage)
#include "tst_ContactListPage.moc"
