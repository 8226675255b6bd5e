#include "PlatformFixture.h"

#include "platform/View.h"
#include "platform/ViewNavigator.h"
#include "platform/ViewTransition.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QStringList &eventLog()
{
    static QStringList log;
    return log;
}

QString viewName(View *view)
{
    return view->data().toMap().value(QStringLiteral("name")).toString();
}

const char *shortName(View::ViewEvent event)
{
    switch (event) {
    case View::Initialize:
        return "initialize";
    case View::Add:
        return "add";
    case View::CreationComplete:
        return "creationComplete";
    case View::Removing:
        return "removing";
    case View::Remove:
        return "remove";
    case View::Activate:
        return "activate";
    case View::Deactivate:
        return "deactivate";
    }
    return "?";
}

} // namespace

// Subscribes the way the screens do: added, initialised and creation
// complete when made; the rest in its added handler, dropped again in its
// removed handler (added too, unless it is kept).
class RecordingView : public View
{
    Q_OBJECT

public:
    explicit RecordingView(QQuickItem *parent = nullptr) : View(parent)
    {
        ++made;
        addHandler(Add, this, [this](View *) {
            record(Add);
            listen();
        });
        addHandler(Initialize, this, [this](View *) {
            record(Initialize);
            const QString policy = data().toMap().value(QStringLiteral("policy")).toString();
            if (!policy.isEmpty())
                setDestructionPolicy(policy);
        });
        addHandler(CreationComplete, this, [this](View *) { record(CreationComplete); });
    }
    ~RecordingView() override { ++destroyed; }

    static inline int made = 0;
    static inline int destroyed = 0;

private:
    void record(ViewEvent event)
    {
        eventLog() << QStringLiteral("%1:%2").arg(viewName(this),
                                                  QString::fromLatin1(shortName(event)));
    }

    void listen()
    {
        for (ViewEvent e : {Removing, Remove, Activate, Deactivate})
            removeHandlers(e, this);
        addHandler(Removing, this, [this](View *) { record(Removing); });
        addHandler(Activate, this, [this](View *) { record(Activate); });
        addHandler(Deactivate, this, [this](View *) { record(Deactivate); });
        addHandler(Remove, this, [this](View *) {
            record(Remove);
            for (ViewEvent e :
                 {Removing, Remove, Activate, Deactivate, CreationComplete, Initialize})
                removeHandlers(e, this);
            if (destructionPolicy() == POLICY_AUTO)
                removeHandlers(Add, this);
        });
    }
};

// Hooks into every view it places, as the page stack does.
class RecordingNavigator : public ViewNavigator
{
    Q_OBJECT

public:
    using ViewNavigator::ViewNavigator;

protected:
    void attachViewHooks(View *view) override
    {
        ViewNavigator::attachViewHooks(view);
        for (View::ViewEvent e : {View::Add, View::Removing, View::Activate, View::Deactivate}) {
            view->addHandler(e, this, [e](View *v) {
                eventLog() << QStringLiteral("nav:%1:%2")
                                  .arg(QString::fromLatin1(shortName(e)), viewName(v));
            });
        }
        view->addHandler(View::Remove, this, [this](View *v) {
            eventLog() << QStringLiteral("nav:remove:%1").arg(viewName(v));
            v->removeHandlers(this);
        });
    }
};

class tst_ViewNavigator : public QObject
{
    Q_OBJECT

    QQmlComponent *m_page = nullptr;

    RecordingNavigator *makeNavigator(PlatformFixture &f, const QByteArray &extra = QByteArray())
    {
        const QByteArray transitions =
            extra.contains("transitionsEnabled") ? "" : "transitionsEnabled: false; ";
        auto *nav = f.make<RecordingNavigator>(
            "import WendrelTest\nRecordingNavigator { width: 480; height: 800; " + transitions
            + extra + " }");
        Q_ASSERT(nav);
        m_page = new QQmlComponent(f.engine(), nav);
        m_page->setData("import WendrelTest\nRecordingView {}", QUrl());
        return nav;
    }

    static QVariantMap record(const QString &name, const QString &policy = QString())
    {
        QVariantMap data{{QStringLiteral("name"), name}};
        if (!policy.isEmpty())
            data.insert(QStringLiteral("policy"), policy);
        return data;
    }

    // Steps: "push A", "push A never", "pop", "popAll", "replace A".
    void perform(ViewNavigator *nav, const QString &step)
    {
        const QStringList words = step.split(QLatin1Char(' '));
        const QVariant page = QVariant::fromValue<QObject *>(m_page);
        const QVariantMap data = record(words.value(1), words.value(2));
        if (words.first() == QLatin1String("push"))
            nav->pushView(page, data);
        else if (words.first() == QLatin1String("replace"))
            nav->replaceView(page, data);
        else if (words.first() == QLatin1String("pop"))
            nav->popView();
        else if (words.first() == QLatin1String("popAll"))
            nav->popAll();
    }

    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase()
    {
        qmlRegisterType<RecordingView>("WendrelTest", 1, 0, "RecordingView");
        qmlRegisterType<RecordingNavigator>("WendrelTest", 1, 0, "RecordingNavigator");
    }

    void init() { eventLog().clear(); }

    void eventOrder_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("first push")
            << QStringList() << QStringList{"push A"}
            << QStringList{"A:initialize",       "A:add",          "nav:add:A",
                           "A:creationComplete", "nav:activate:A", "A:activate"};
        QTest::newRow("push over a view")
            << QStringList{"push A"} << QStringList{"push B"}
            << QStringList{
                   "nav:removing:A", "A:removing",         "B:initialize",     "B:add",
                   "nav:add:B",      "B:creationComplete", "nav:deactivate:A", "A:deactivate",
                   "nav:remove:A",   "A:remove",           "nav:activate:B",   "B:activate"};
        QTest::newRow("pop rebuilds an auto view")
            << QStringList{"push A", "push B"} << QStringList{"pop"}
            << QStringList{
                   "nav:removing:B", "B:removing",         "A:initialize",     "A:add",
                   "nav:add:A",      "A:creationComplete", "nav:deactivate:B", "B:deactivate",
                   "nav:remove:B",   "B:remove",           "nav:activate:A",   "A:activate"};
        QTest::newRow("pop uncovers a kept view")
            << QStringList{"push A never", "push B"} << QStringList{"pop"}
            << QStringList{"nav:removing:B",   "B:removing",   "A:add",        "nav:add:A",
                           "nav:deactivate:B", "B:deactivate", "nav:remove:B", "B:remove",
                           "nav:activate:A",   "A:activate"};
        QTest::newRow("replace") << QStringList{"push A"} << QStringList{"replace C"}
                                 << QStringList{"nav:removing:A",   "A:removing",
                                                "C:initialize",     "C:add",
                                                "nav:add:C",        "C:creationComplete",
                                                "nav:deactivate:A", "A:deactivate",
                                                "nav:remove:A",     "A:remove",
                                                "nav:activate:C",   "C:activate"};
        QTest::newRow("section reset")
            << QStringList{"push A never", "push B never"} << QStringList{"popAll", "push C"}
            << QStringList{"nav:removing:B",     "B:removing",     "nav:deactivate:B",
                           "B:deactivate",       "nav:remove:B",   "B:remove",
                           "C:initialize",       "C:add",          "nav:add:C",
                           "C:creationComplete", "nav:activate:C", "C:activate"};
        QTest::newRow("pop of the last view")
            << QStringList{"push A"} << QStringList{"pop"}
            << QStringList{"nav:removing:A", "A:removing",   "nav:deactivate:A",
                           "A:deactivate",   "nav:remove:A", "A:remove"};
        QTest::newRow("kept view covered twice")
            << QStringList{"push A never", "push B", "pop"} << QStringList{"push D"}
            << QStringList{
                   "nav:removing:A", "A:removing",         "D:initialize",     "D:add",
                   "nav:add:D",      "D:creationComplete", "nav:deactivate:A", "A:deactivate",
                   "nav:remove:A",   "A:remove",           "nav:activate:D",   "D:activate"};
    }
    void eventOrder()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        PlatformFixture f;
        RecordingNavigator *nav = makeNavigator(f);
        for (const QString &step : before)
            perform(nav, step);
        eventLog().clear();
        for (const QString &step : steps)
            perform(nav, step);
        QCOMPARE(eventLog(), expected);
    }

    void eventOrderWithATransition()
    {
        PlatformFixture f;
        RecordingNavigator *nav = makeNavigator(f, "transitionsEnabled: true");
        ViewTransition slide(ViewTransition::SLIDE, 10000);
        perform(nav, "push A");
        QPointer<View> a = nav->activeView();
        eventLog().clear();
        nav->pushView(QVariant::fromValue<QObject *>(m_page), record("B"), &slide);
        QVERIFY(nav->transitionRunning());
        QCOMPARE(eventLog(), QStringList({"nav:removing:A", "A:removing", "B:initialize", "B:add",
                                          "nav:add:B", "B:creationComplete"}));
        // Both views are shown while it runs.
        QVERIFY(a && a->isVisible());
        QCOMPARE(nav->viewAt(1)->isVisible(), true);
        eventLog().clear();
        nav->endTransition();
        QVERIFY(!nav->transitionRunning());
        QCOMPARE(eventLog(), QStringList({"nav:deactivate:A", "A:deactivate", "nav:remove:A",
                                          "A:remove", "nav:activate:B", "B:activate"}));
        QCOMPARE(nav->activeView()->x(), 0.0);
    }

    void aTransitionEndsByItself_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("slide") << ViewTransition::SLIDE;
        QTest::newRow("fade") << ViewTransition::FADE;
    }
    void aTransitionEndsByItself()
    {
        QFETCH(QString, kind);
        PlatformFixture f;
        RecordingNavigator *nav = makeNavigator(f, "transitionsEnabled: true");
        ViewTransition transition(kind, 40);
        nav->setDefaultPushTransition(&transition);
        perform(nav, "push A");
        perform(nav, "push B");
        QVERIFY(nav->transitionRunning());
        QSignalSpy activated(nav->viewAt(1), &View::activated);
        QVERIFY(activated.wait());
        QVERIFY(!nav->transitionRunning());
        QCOMPARE(nav->activeView()->x(), 0.0);
        QCOMPARE(nav->activeView()->opacity(), 1.0);
    }

    void aChangeDuringATransitionEndsItFirst()
    {
        PlatformFixture f;
        RecordingNavigator *nav = makeNavigator(f, "transitionsEnabled: true");
        ViewTransition slide(ViewTransition::SLIDE, 10000);
        nav->setDefaultPushTransition(&slide);
        nav->setDefaultPopTransition(&slide);
        perform(nav, "push A");
        perform(nav, "push B");
        eventLog().clear();
        perform(nav, "pop");
        QCOMPARE(eventLog().mid(0, 6),
                 QStringList({"nav:deactivate:A", "A:deactivate", "nav:remove:A", "A:remove",
                              "nav:activate:B", "B:activate"}));
        QCOMPARE(eventLog().at(6), QStringLiteral("nav:removing:B"));
        nav->endTransition();
        QCOMPARE(nav->length(), 1);
        QCOMPARE(viewName(nav->activeView()), QStringLiteral("A"));
    }

    void transitionsOffChangeAtOnce()
    {
        PlatformFixture f;
        RecordingNavigator *nav = makeNavigator(f);
        ViewTransition slide(ViewTransition::SLIDE, 10000);
        perform(nav, "push A");
        nav->pushView(QVariant::fromValue<QObject *>(m_page), record("B"), &slide);
        QVERIFY(!nav->transitionRunning());
        QCOMPARE(viewName(nav->activeView()), QStringLiteral("B"));
    }

    void destructionPolicy_data()
    {
        QTest::addColumn<QString>("policy");
        QTest::addColumn<bool>("kept");
        QTest::newRow("auto") << "auto" << false;
        QTest::newRow("never") << "never" << true;
    }
    void destructionPolicy()
    {
        QFETCH(QString, policy);
        QFETCH(bool, kept);
        PlatformFixture f;
        RecordingNavigator *nav = makeNavigator(f);
        perform(nav, "push A " + policy);
        QPointer<View> first = nav->activeView();
        perform(nav, "push B");
        flushDeletes();
        QCOMPARE(!first.isNull(), kept);
        QCOMPARE(nav->viewAt(0) != nullptr, kept);
        QCOMPARE(nav->dataAt(0).toMap().value("name").toString(), QStringLiteral("A"));
        QCOMPARE(nav->length(), 2);
        if (kept)
            QVERIFY(!first->isVisible());

        perform(nav, "pop");
        flushDeletes();
        QCOMPARE(nav->length(), 1);
        QCOMPARE(nav->activeView() == first.data(), kept);
        QCOMPARE(nav->activeView()->data(), QVariant(record("A", policy)));
        QVERIFY(nav->activeView()->isVisible());
        QCOMPARE(nav->activeView()->parentItem(), nav);
    }

    void poppedAndReplacedViewsGo_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("pop") << "pop";
        QTest::newRow("replace") << "replace C";
        QTest::newRow("popAll") << "popAll";
    }
    void poppedAndReplacedViewsGo()
    {
        QFETCH(QString, step);
        PlatformFixture f;
        RecordingNavigator *nav = makeNavigator(f);
        perform(nav, "push A never");
        perform(nav, "push B never");
        QPointer<View> a = nav->viewAt(0);
        QPointer<View> b = nav->activeView();
        perform(nav, step);
        flushDeletes();
        QVERIFY(b.isNull());
        QCOMPARE(a.isNull(), step == QLatin1String("popAll"));
    }

    void sectionResetLeavesOneView()
    {
        PlatformFixture f;
        RecordingNavigator *nav = makeNavigator(f);
        perform(nav, "push A never");
        perform(nav, "push B");
        perform(nav, "push C");
        perform(nav, "popAll");
        QCOMPARE(nav->length(), 0);
        QCOMPARE(nav->activeView(), nullptr);
        perform(nav, "push D");
        QCOMPARE(nav->length(), 1);
        QCOMPARE(viewName(nav->activeView()), QStringLiteral("D"));
        flushDeletes();
        QCOMPARE(nav->findChildren<View *>().size(), 1);
    }

    void popOnAnEmptyStackDoesNothing()
    {
        PlatformFixture f;
        RecordingNavigator *nav = makeNavigator(f);
        QSignalSpy length(nav, &ViewNavigator::lengthChanged);
        nav->popView();
        nav->popAll();
        QCOMPARE(length.count(), 0);
        QVERIFY(eventLog().isEmpty());
    }

    void firstViewAndFirstData()
    {
        PlatformFixture f;
        auto *nav = f.make<RecordingNavigator>(
            "import WendrelTest\nRecordingNavigator { width: 480; height: 800; transitionsEnabled: "
            "false;"
            " firstView: 'RecordedPage.qml'; firstViewData: ({ name: 'Home' }) }");
        QCOMPARE(nav->length(), 1);
        QCOMPARE(viewName(nav->activeView()), QStringLiteral("Home"));
        QVERIFY(nav->activeView()->isActive());
        QCOMPARE(eventLog().last(), QStringLiteral("Home:activate"));
    }

    void firstViewGivenLater()
    {
        PlatformFixture f;
        RecordingNavigator *nav = makeNavigator(f);
        QCOMPARE(nav->length(), 0);
        nav->setFirstViewData(record("Late"));
        nav->setFirstView(PlatformFixture::qmlUrl("RecordedPage.qml"));
        QCOMPARE(nav->length(), 1);
        QCOMPARE(viewName(nav->activeView()), QStringLiteral("Late"));
        // Once there is a stack the first view is only noted.
        nav->setFirstView(QVariant::fromValue<QObject *>(m_page));
        QCOMPARE(nav->length(), 1);
    }

    void viewClassKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("className");
        QTest::newRow("type of the module") << "View"
                                            << "View";
        QTest::newRow("relative file") << "RecordedPage.qml"
                                       << "RecordingView";
        QTest::newRow("file url") << PlatformFixture::qmlUrl("RecordedPage.qml").toString()
                                  << "RecordingView";
    }
    void viewClassKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, className);
        PlatformFixture f;
        auto *nav = f.make<RecordingNavigator>(
            "import WendrelTest\nRecordingNavigator { transitionsEnabled: false }");
        nav->pushView(key, record("K"));
        QVERIFY(nav->activeView());
        QVERIFY(nav->activeView()->inherits(qPrintable(className)));
        QCOMPARE(nav->activeView()->data(), QVariant(record("K")));
        QCOMPARE(nav->activeView()->navigator(), nav);
        QCOMPARE(nav->viewClassAt(0), QVariant(key));
    }

    void aClassThatMakesNoViewChangesNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("unknown type") << "NoSuchPage";
        QTest::newRow("not a view") << "Skin";
        QTest::newRow("empty") << "";
    }
    void aClassThatMakesNoViewChangesNothing()
    {
        QFETCH(QString, key);
        PlatformFixture f;
        RecordingNavigator *nav = makeNavigator(f);
        perform(nav, "push A");
        eventLog().clear();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot make view"));
        nav->pushView(key, record("X"));
        QCOMPARE(nav->length(), 1);
        QCOMPARE(viewName(nav->activeView()), QStringLiteral("A"));
        if (key != QLatin1String("Skin"))
            QVERIFY(eventLog().isEmpty());
    }

    void aChangeAskedForDuringAChangeWaits()
    {
        PlatformFixture f;
        RecordingNavigator *nav = makeNavigator(f);
        perform(nav, "push A");
        View *a = nav->activeView();
        a->addHandler(View::Removing, this, [this, nav](View *) {
            eventLog() << "asks for C";
            nav->pushView(QVariant::fromValue<QObject *>(m_page), record("C"));
        });
        eventLog().clear();
        perform(nav, "push B");
        QCOMPARE(nav->length(), 3);
        QCOMPARE(viewName(nav->activeView()), QStringLiteral("C"));
        const QStringList log = eventLog();
        QVERIFY(log.indexOf("B:activate") < log.indexOf("nav:removing:B"));
        QVERIFY(log.indexOf("asks for C") < log.indexOf("B:initialize"));
        QCOMPARE(log.last(), QStringLiteral("C:activate"));
    }

    void handlersRunInSubscriptionOrder()
    {
        PlatformFixture f;
        auto *view = f.make<View>("import Wendrel\nView {}");
        QStringList ran;
        QObject first, second, third;
        view->addHandler(View::Activate, &first, [&](View *) {
            ran << "first";
            view->removeHandlers(View::Activate, &second);
            view->addHandler(View::Activate, &first, [&](View *) { ran << "late"; });
        });
        view->addHandler(View::Activate, &second, [&](View *) { ran << "second"; });
        view->addHandler(View::Activate, &third, [&](View *) { ran << "third"; });
        QSignalSpy signal(view, &View::activated);
        view->deliver(View::Activate);
        QCOMPARE(ran, QStringList({"first", "third"}));
        QCOMPARE(signal.count(), 1);
        QCOMPARE(view->handlerCount(View::Activate), 3);
    }

    void aGoneOwnersHandlerDoesNotRun()
    {
        PlatformFixture f;
        auto *view = f.make<View>("import Wendrel\nView {}");
        bool ran = false;
        {
            QObject owner;
            view->addHandler(View::Add, &owner, [&](View *) { ran = true; });
        }
        view->deliver(View::Add);
        QVERIFY(!ran);
        QCOMPARE(view->handlerCount(View::Add), 0);
    }

    void viewsFillTheContentGroup()
    {
        PlatformFixture f;
        RecordingNavigator *nav = makeNavigator(f, QByteArray("skinClass: 'GroupSkin.qml'"));
        perform(nav, "push A");
        QQuickItem *group = nav->contentGroup();
        QVERIFY(group);
        QCOMPARE(nav->activeView()->parentItem(), group);
        QCOMPARE(nav->activeView()->size(), QSizeF(480, 750));
        nav->setSize(QSizeF(600, 1000));
        QCOMPARE(nav->activeView()->size(), QSizeF(600, 950));
    }

    void viewsFillTheNavigatorWithoutASkin()
    {
        PlatformFixture f;
        RecordingNavigator *nav = makeNavigator(f);
        perform(nav, "push A");
        QCOMPARE(nav->activeView()->size(), QSizeF(480, 800));
        nav->setWidth(320);
        QCOMPARE(nav->activeView()->width(), 320.0);
    }

    void activeFlagAndSignals()
    {
        PlatformFixture f;
        RecordingNavigator *nav = makeNavigator(f);
        QSignalSpy active(nav, &ViewNavigator::activeViewChanged);
        perform(nav, "push A never");
        View *a = nav->activeView();
        QVERIFY(a->isActive());
        QVERIFY(active.count() >= 1);
        perform(nav, "push B");
        QVERIFY(!a->isActive());
        QVERIFY(nav->activeView()->isActive());
    }
};

QTEST_MAIN(tst_ViewNavigator)
#include "tst_ViewNavigator.moc"
