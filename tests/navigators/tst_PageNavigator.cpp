#include "QuickShell.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "components/PageActionBar.h"
#include "components/PageBackdrop.h"
#include "components/SharingPanel.h"
#include "components/TypedButton.h"
#include "models/Node.h"
#include "navigators/PageNavigator.h"
#include "utils/LayoutUtil.h"
#include "views/ListPage.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

QStringList &journal()
{
    static QStringList log;
    return log;
}

QString nameOf(Page *page)
{
    return page->node() ? page->node()->title() : QStringLiteral("?");
}

// What each hook of a screen notes: its name, the hook and what it sees of
// the navigator's own hooks at that moment.
struct Observer
{
    static void note(Page *page, const QString &hook, const QString &seen = QString())
    {
        journal() << nameOf(page) + QLatin1Char(':') + hook
                         + (seen.isNull() ? QString() : QLatin1Char('[') + seen + QLatin1Char(']'));
    }
    static QString barTitle(Page *page)
    {
        return page->pageActionBar() ? page->pageActionBar()->title() : QStringLiteral("-");
    }
    static QString buttonState(Page *page)
    {
        TypedButton *b = page->actionButton();
        if (!b)
            return QStringLiteral("-");
        return (b->type().isNull() ? QStringLiteral("none") : b->type())
               + (b->isEnabled() ? QStringLiteral(",on") : QStringLiteral(",off"));
    }
    static QString activateTimers(Page *page)
    {
        return QString::number(
            page->pageNavigator()->pendingTimers(PageNavigator::ACTIVATE_TIMER).size());
    }
};

} // namespace

// A list screen (kept while covered) that notes every view event.
class RecordingListPage : public ListPage
{
    Q_OBJECT

protected:
    void init() override
    {
        ListPage::init();
        Observer::note(this, "init");
    }
    void add() override
    {
        ListPage::add();
        Observer::note(this, "add", Observer::barTitle(this));
    }
    void createComplete() override
    {
        ListPage::createComplete();
        Observer::note(this, "complete", Observer::barTitle(this));
    }
    void viewActivate() override
    {
        ListPage::viewActivate();
        Observer::note(this, "activate", Observer::activateTimers(this));
    }
    void viewDeactivate() override
    {
        ListPage::viewDeactivate();
        Observer::note(this, "deactivate");
    }
    void viewRemoving() override
    {
        Observer::note(this, "removing", Observer::buttonState(this));
        ListPage::viewRemoving();
    }
    void remove() override
    {
        ListPage::remove();
        Observer::note(this, "remove");
    }
};

// A plain screen (destroyed while covered) that notes every view event.
class RecordingPage : public Page
{
    Q_OBJECT

public:
    RecordingPage() { ++made; }
    ~RecordingPage() override { ++destroyed; }
    static inline int made = 0;
    static inline int destroyed = 0;

protected:
    void init() override
    {
        Page::init();
        Observer::note(this, "init");
    }
    void add() override
    {
        Page::add();
        Observer::note(this, "add", Observer::barTitle(this));
        // Its own choice of button type; the navigator's hook comes after.
        if (actionButton())
            actionButton()->setType(TypedButton::TYPE_BACK);
    }
    void createComplete() override
    {
        Page::createComplete();
        Observer::note(this, "complete");
    }
    void viewActivate() override
    {
        Page::viewActivate();
        Observer::note(this, "activate", Observer::activateTimers(this));
    }
    void viewDeactivate() override
    {
        Page::viewDeactivate();
        Observer::note(this, "deactivate");
    }
    void viewRemoving() override
    {
        Observer::note(this, "removing", Observer::buttonState(this));
        Page::viewRemoving();
    }
    void remove() override
    {
        Page::remove();
        Observer::note(this, "remove");
    }
};

class tst_PageNavigator : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestStorage> m_storage;
    std::unique_ptr<QuickShell> m_shell;
    PageNavigator *m_nav = nullptr;

    // A record opening the kept list screen (true) or the plain screen.
    Node *record(const QString &title, bool kept = true, const QVariantMap &more = {})
    {
        QVariantMap init = more;
        init.insert(QStringLiteral("title"), title);
        auto *node = new Node(init, m_shell->root());
        if (kept)
            node->setPageClass(PageClass(QStringLiteral("RecordingListPage")));
        else
            node->setPageClass(PageClass(QStringLiteral("RecordingPage")));
        return node;
    }

    static void fire(QTimer *timer)
    {
        QVERIFY(timer);
        QMetaObject::invokeMethod(timer, "timeout");
    }

    void fireAll(const QString &name)
    {
        for (QTimer *timer : m_nav->pendingTimers(name))
            fire(timer);
    }

    PageActionBar *bar() const { return m_nav->pageActionBar(); }
    TypedButton *actionButton() const { return m_nav->pageActionBar()->actionButton(); }
    View *top() const { return m_nav->viewAt(m_nav->length() - 1); }

private slots:
    void initTestCase()
    {
        // The recording screens join the module before its first import,
        // which closes it to further types.
        qmlRegisterType<RecordingListPage>("Wendrel", 1, 0, "RecordingListPage");
        qmlRegisterType<RecordingPage>("Wendrel", 1, 0, "RecordingPage");
    }

    void init()
    {
        m_storage = std::make_unique<TestStorage>();
        journal().clear();
        m_shell = std::make_unique<QuickShell>("PageNavigator { objectName: \"pages\"; "
                                               "anchors.fill: parent; transitionsEnabled: false }");
        QVERIFY2(m_shell->root(), qPrintable(m_shell->error()));
        m_nav = m_shell->find<PageNavigator>(QStringLiteral("pages"));
        QVERIFY(m_nav);
        QVERIFY2(!m_nav->hasSkinError(), qPrintable(m_nav->skinError()));
        QVERIFY(m_nav->pageActionBar() && m_nav->backdrop() && m_nav->sharingPanel()
                && m_nav->contentGroup());
        Wendrel::instance()->setShell(nullptr, nullptr, m_nav, nullptr);
        Wendrel::instance()->setMenuEnabled(false);
    }

    void cleanup()
    {
        Wendrel::instance()->setShell(nullptr, nullptr, nullptr, nullptr);
        m_shell.reset();
        m_storage.reset();
    }

    void skinPartsAndLayout()
    {
        // The bar across the top, the screens below it, the backdrop behind
        // and the panel over everything.
        QQuickItem *skin = m_nav->skin();
        QVERIFY(skin);
        QCOMPARE(bar()->y(), 0.0);
        QCOMPARE(bar()->width(), 480.0);
        QCOMPARE(m_nav->contentGroup()->y(), bar()->height());
        QVERIFY(bar()->height() > 0);
        const QList<QQuickItem *> order = skin->childItems();
        QVERIFY(order.indexOf(m_nav->backdrop()) < order.indexOf(m_nav->contentGroup()));
        QVERIFY(order.indexOf(m_nav->contentGroup()) < order.indexOf(bar()));
        QVERIFY(order.indexOf(bar()) < order.indexOf(m_nav->sharingPanel()));
        QCOMPARE(m_nav->backdrop()->size(), QSizeF(480, 800));
        QCOMPARE(skin->property("radiusSize").toInt(), LayoutUtil::radiusSize());
        QVERIFY(m_nav->bookmarkDAO());
    }

    void pushDeliversEventsInOrder()
    {
        Node *a = record(QStringLiteral("A"));
        m_nav->nav(a);
        QCOMPARE(journal(), QStringList({"A:init", "A:add", "A:complete[A]", "A:activate[1]"}));
        fireAll(PageNavigator::ACTIVATE_TIMER);
        journal().clear();
        m_nav->nav(record(QStringLiteral("B")));
        // The leaving screen hears of it after the navigator reset the bar,
        // before the next screen is made; the next screen's own add handler
        // runs before the navigator's; the navigator's activation hook first.
        QCOMPARE(journal(),
                 QStringList({"A:removing[none,off]", "B:init", "B:add[A]", "B:complete[B]",
                              "A:deactivate", "A:remove", "B:activate[1]"}));
    }

    void popUncoversKeptScreenWithoutRefill()
    {
        m_nav->nav(record(QStringLiteral("A")));
        m_nav->nav(record(QStringLiteral("B")));
        fireAll(PageNavigator::ACTIVATE_TIMER);
        journal().clear();
        m_nav->back();
        QCOMPARE(journal(), QStringList({"B:removing[none,off]", "A:add[B]", "B:deactivate",
                                         "B:remove", "A:activate[1]"}));
        QCOMPARE(bar()->title(), QStringLiteral("A"));
        QCOMPARE(m_nav->length(), 1);
    }

    void coveredPlainScreenIsMadeAgain()
    {
        RecordingPage::made = RecordingPage::destroyed = 0;
        m_nav->nav(record(QStringLiteral("P"), false));
        m_nav->nav(record(QStringLiteral("Q")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(RecordingPage::destroyed, 1);
        fireAll(PageNavigator::ACTIVATE_TIMER);
        journal().clear();
        m_nav->back();
        QCOMPARE(RecordingPage::made, 2);
        QCOMPARE(journal(), QStringList({"Q:removing[none,off]", "P:init", "P:add[Q]", "P:complete",
                                         "Q:deactivate", "Q:remove", "P:activate[1]"}));
    }

    void addHookSetsBar_data()
    {
        QTest::addColumn<QVariantMap>("init");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("type");
        QTest::newRow("item id") << QVariantMap{{"id", "p-1"}, {"pageSubtitle", "Blog"}} << "T"
                                 << "Blog"
                                 << "share";
        QTest::newRow("numeric id") << QVariantMap{{"id", 7}} << "T" << QString() << "share";
        QTest::newRow("no id") << QVariantMap{} << "T" << QString() << "refresh";
        QTest::newRow("empty page title")
            << QVariantMap{{"pageTitle", ""}} << "" << QString() << "refresh";
        QTest::newRow("own page title")
            << QVariantMap{{"pageTitle", "Leader"}} << "Leader" << QString() << "refresh";
    }
    void addHookSetsBar()
    {
        QFETCH(QVariantMap, init);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, type);
        m_nav->nav(record(QStringLiteral("T"), false, init));
        QCOMPARE(bar()->title(), title);
        QCOMPARE(bar()->title().isNull(), title.isNull());
        QCOMPARE(bar()->subtitle(), subtitle);
        // The screen chose "back" in its own add handler; the navigator's comes after.
        QCOMPARE(actionButton()->type(), type);
    }

    void activationTimerEndsLoading()
    {
        m_nav->nav(record(QStringLiteral("A")));
        // As a leaving screen and a section reset leave them.
        actionButton()->setEnabled(false);
        m_nav->backdrop()->setLoading(true);
        m_nav->contentGroup()->setVisible(false);
        const QList<QTimer *> timers = m_nav->pendingTimers(PageNavigator::ACTIVATE_TIMER);
        QCOMPARE(timers.size(), 1);
        QCOMPARE(timers.first()->interval(), 111);
        QCOMPARE(timers.first()->timerType(), Qt::PreciseTimer);
        QVERIFY(timers.first()->isSingleShot());
        QVERIFY(timers.first()->isActive());
        // Until the tick the button stays as the leaving screen left it.
        QVERIFY(!actionButton()->enabled());
        QVERIFY(m_nav->backdrop()->loading());
        fire(timers.first());
        QVERIFY(!m_nav->backdrop()->loading());
        QVERIFY(actionButton()->enabled());
        QVERIFY(m_nav->contentGroup()->isVisible());
        QVERIFY(m_nav->pendingTimers(PageNavigator::ACTIVATE_TIMER).isEmpty());
    }

    void eachActivationHasItsOwnTimer()
    {
        m_nav->nav(record(QStringLiteral("A")));
        m_nav->nav(record(QStringLiteral("B")));
        m_nav->back();
        QCOMPARE(m_nav->pendingTimers(PageNavigator::ACTIVATE_TIMER).size(), 3);
        fire(m_nav->pendingTimers(PageNavigator::ACTIVATE_TIMER).first());
        QCOMPARE(m_nav->pendingTimers(PageNavigator::ACTIVATE_TIMER).size(), 2);
    }

    void navWithoutPageClassDoesNothing()
    {
        m_nav->nav(record(QStringLiteral("A")));
        fireAll(PageNavigator::ACTIVATE_TIMER);
        m_nav->backdrop()->setEmpty(true);
        journal().clear();
        for (const QString &mode :
             {QStringLiteral("push"), QStringLiteral("reset"), QStringLiteral("replace")}) {
            auto *unknown =
                new Node(QVariantMap{{"pageName", "NoSuchPage"}, {"title", "X"}}, m_shell->root());
            QVERIFY(unknown->pageClass().isNull());
            m_nav->nav(unknown, mode);
        }
        QCOMPARE(m_nav->length(), 1);
        QVERIFY(journal().isEmpty());
        QVERIFY(m_nav->backdrop()->empty());
        QVERIFY(m_nav->pendingTimers(PageNavigator::RESET_TIMER).isEmpty());
        QVERIFY(m_nav->pendingTimers(PageNavigator::ACTIVATE_TIMER).isEmpty());
    }

    void sectionReset()
    {
        m_nav->nav(record(QStringLiteral("A")));
        m_nav->nav(record(QStringLiteral("B")));
        fireAll(PageNavigator::ACTIVATE_TIMER);
        Wendrel::instance()->setMenuEnabled(true);
        Node *section = record(QStringLiteral("S"), true, {{"icon", "news"}});
        journal().clear();
        m_nav->nav(section, PageNavigator::MODE_RESET);

        // At once: the drawer closes, the content hides, the picture shows
        // with an empty bar; the stack is not touched yet.
        QVERIFY(!Wendrel::instance()->menuEnabled());
        QVERIFY(!m_nav->contentGroup()->isVisible());
        QVERIFY(m_nav->backdrop()->loading());
        QCOMPARE(m_nav->backdrop()->icon(), QStringLiteral("news"));
        QCOMPARE(m_nav->length(), 2);
        QVERIFY(journal().isEmpty());
        const QList<QTimer *> resets = m_nav->pendingTimers(PageNavigator::RESET_TIMER);
        QCOMPARE(resets.size(), 1);
        QCOMPARE(resets.first()->interval(), 333);
        QCOMPARE(resets.first()->timerType(), Qt::PreciseTimer);
        QVERIFY(resets.first()->isSingleShot());

        fire(resets.first());
        // Only the top screen hears that it goes; the one below goes silently.
        QCOMPARE(journal(), QStringList({"B:removing[none,off]", "B:deactivate", "B:remove",
                                         "S:init", "S:add[B]", "S:complete[S]", "S:activate[1]"}));
        QCOMPARE(m_nav->length(), 1);
        QCOMPARE(Node::fromVariant(m_nav->dataAt(0)), section);
        QCOMPARE(m_nav->firstView().toString(), QStringLiteral("RecordingListPage"));
        QCOMPARE(Node::fromVariant(m_nav->firstViewData()), section);
        QVERIFY(m_nav->backdrop()->loading());
        QVERIFY(!actionButton()->enabled());

        fireAll(PageNavigator::ACTIVATE_TIMER);
        QVERIFY(!m_nav->backdrop()->loading());
        QVERIFY(m_nav->contentGroup()->isVisible());
        QVERIFY(actionButton()->enabled());
        // The new section's list is empty: the picture stays, with its text.
        m_nav->backdrop()->validateSkinState();
        QCOMPARE(m_nav->backdrop()->skinState(), QStringLiteral("empty"));
    }

    void resetsAreIndependent()
    {
        m_nav->nav(record(QStringLiteral("A")));
        m_nav->nav(record(QStringLiteral("S1")), PageNavigator::MODE_RESET);
        m_nav->nav(record(QStringLiteral("S2")), PageNavigator::MODE_RESET);
        const QList<QTimer *> resets = m_nav->pendingTimers(PageNavigator::RESET_TIMER);
        QCOMPARE(resets.size(), 2);
        fire(resets.at(0));
        fire(resets.at(1));
        QCOMPARE(m_nav->length(), 1);
        QCOMPARE(qobject_cast<Page *>(top())->node()->title(), QStringLiteral("S2"));
    }

    void replaceTakesTheTopsPlace()
    {
        m_nav->nav(record(QStringLiteral("A")));
        m_nav->nav(record(QStringLiteral("B")));
        m_nav->nav(record(QStringLiteral("C")), PageNavigator::MODE_REPLACE);
        QCOMPARE(m_nav->length(), 2);
        QCOMPARE(qobject_cast<Page *>(top())->node()->title(), QStringLiteral("C"));
        QCOMPARE(Node::fromVariant(m_nav->dataAt(0))->title(), QStringLiteral("A"));
    }

    void back_data()
    {
        QTest::addColumn<int>("screens");
        QTest::addColumn<bool>("menuBefore");
        QTest::addColumn<int>("lengthAfter");
        QTest::addColumn<bool>("menuAfter");
        QTest::newRow("two screens pop") << 2 << false << 1 << false;
        QTest::newRow("two screens, drawer open, pop behind it") << 2 << true << 1 << true;
        QTest::newRow("one screen opens the drawer") << 1 << false << 1 << true;
        QTest::newRow("one screen closes the drawer") << 1 << true << 1 << false;
    }
    void back()
    {
        QFETCH(int, screens);
        QFETCH(bool, menuBefore);
        QFETCH(int, lengthAfter);
        QFETCH(bool, menuAfter);
        for (int i = 0; i < screens; ++i)
            m_nav->nav(record(QString::number(i)));
        m_nav->backdrop()->setEmpty(true);
        Wendrel::instance()->setMenuEnabled(menuBefore);
        m_nav->back();
        QCOMPARE(m_nav->length(), lengthAfter);
        QCOMPARE(Wendrel::instance()->menuEnabled(), menuAfter);
        // A pop clears the backdrop; a toggle leaves it.
        QCOMPARE(m_nav->backdrop()->empty(), screens == 1);
    }

    void popViewLeavesTheLastScreen()
    {
        m_nav->nav(record(QStringLiteral("A")));
        m_nav->backdrop()->setEmpty(true);
        m_nav->popView();
        QCOMPARE(m_nav->length(), 1);
        QVERIFY(m_nav->backdrop()->empty());
    }

    void busyButtonTapGoesBack()
    {
        m_nav->nav(record(QStringLiteral("A")));
        m_nav->nav(record(QStringLiteral("B")));
        fireAll(PageNavigator::ACTIVATE_TIMER);
        QCOMPARE(actionButton()->type(), QStringLiteral("refresh"));
        actionButton()->setBusy(true);
        actionButton()->tap();
        QCOMPARE(m_nav->length(), 1);
        // The removal reset the button.
        QVERIFY(!actionButton()->busy());
        QVERIFY(!actionButton()->isEnabled());
    }

    void removingResetsBarAndPanel()
    {
        m_nav->nav(record(QStringLiteral("A"), true, {{"id", "1"}}));
        fireAll(PageNavigator::ACTIVATE_TIMER);
        actionButton()->setBusy(true);
        m_nav->sharingPanel()->setUrl(QStringLiteral("http://example.org/a"));
        m_nav->sharingPanel()->setEnabled(true);
        m_nav->nav(record(QStringLiteral("B")));
        QVERIFY(!actionButton()->busy());
        QVERIFY(!actionButton()->isEnabled());
        QVERIFY(!m_nav->sharingPanel()->isEnabled());
        QVERIFY(m_nav->sharingPanel()->url().isNull());
    }

    void keptEmptyListComesBackWithoutEmptyText()
    {
        m_nav->nav(record(QStringLiteral("A")));
        QVERIFY(m_nav->backdrop()->empty());
        m_nav->nav(record(QStringLiteral("B"), true,
                          {{"collection", QVariantList{QVariantMap{{"title", "row"}}}}}));
        QVERIFY(!m_nav->backdrop()->empty());
        m_nav->back();
        QVERIFY(!m_nav->backdrop()->empty());
    }

    void hooksLeaveWithTheScreen()
    {
        m_nav->nav(record(QStringLiteral("A"), false));
        View *a = top();
        QCOMPARE(a->handlerCount(View::Activate), 2);
        m_nav->nav(record(QStringLiteral("B")));
        QVERIFY(!a->hasHandler(View::Add, m_nav));
        QVERIFY(!a->hasHandler(View::Remove, m_nav));
    }

    void nodesHandedOverAreReleased()
    {
        QPointer<Node> loose = new Node(QVariantMap{{"title", "L"}});
        loose->setPageClass(PageClass(QStringLiteral("RecordingListPage")));
        m_nav->nav(record(QStringLiteral("A")));
        m_nav->nav(loose.data());
        QCOMPARE(loose->parent(), m_nav);
        m_nav->back();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_nav->nav(record(QStringLiteral("C")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(loose.isNull());
    }
};

QTEST_MAIN(tst_PageNavigator)
#include "tst_PageNavigator.moc"
