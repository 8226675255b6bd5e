#include "PlatformFixture.h"

#include "platform/BubblingEvent.h"

#include <QTest>

namespace {

QStringList &visits()
{
    static QStringList log;
    return log;
}

} // namespace

// Notes every bubbling event it is given and takes the types it is told to.
class Catcher : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QStringList takes MEMBER m_takes)

public:
    using QQuickItem::QQuickItem;

    bool event(QEvent *e) override
    {
        if (auto *bubbling = dynamic_cast<BubblingEvent *>(e)) {
            visits() << objectName();
            lastTarget = bubbling->target();
            lastCurrent = bubbling->currentTarget();
            if (m_takes.contains(bubbling->typeName()))
                bubbling->accept();
            return true;
        }
        return QQuickItem::event(e);
    }

    QQuickItem *lastTarget = nullptr;
    QQuickItem *lastCurrent = nullptr;

private:
    QStringList m_takes;
};

class tst_BubblingEvent : public QObject
{
    Q_OBJECT

    PlatformFixture *m_fixture = nullptr;
    QQuickItem *m_root = nullptr;

    template<typename T = QQuickItem>
    T *item(const char *name)
    {
        return m_root->objectName() == QLatin1String(name)
                   ? qobject_cast<T *>(m_root)
                   : m_root->findChild<T *>(QLatin1String(name));
    }

private slots:
    void initTestCase() { qmlRegisterType<Catcher>("WendrelTest", 1, 0, "Catcher"); }

    void init()
    {
        visits().clear();
        m_fixture = new PlatformFixture;
        // navigator > screen > plain group > button
        m_root = m_fixture->make(R"(
            import QtQuick
            import WendrelTest
            Catcher {
                objectName: "navigator"; takes: ["back"]
                Catcher {
                    objectName: "screen"; takes: ["event:link", "refresh"]
                    Item {
                        objectName: "group"
                        Catcher { objectName: "button"; takes: ["self"] }
                    }
                }
            })");
        QVERIFY(m_root);
    }

    void cleanup()
    {
        delete m_fixture;
        m_fixture = nullptr;
    }

    void bubblesUntilTaken_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("bubbles");
        QTest::addColumn<QString>("taker");
        QTest::addColumn<QStringList>("visited");
        QTest::newRow("taken by the navigator")
            << "back" << true << "navigator" << QStringList{"button", "screen", "navigator"};
        QTest::newRow("taken on the way")
            << "refresh" << true << "screen" << QStringList{"button", "screen"};
        QTest::newRow("taken where it starts")
            << "self" << true << "button" << QStringList{"button"};
        QTest::newRow("taken by nobody")
            << "menu" << true << "" << QStringList{"button", "screen", "navigator"};
        QTest::newRow("not bubbling") << "back" << false << "" << QStringList{"button"};
    }
    void bubblesUntilTaken()
    {
        QFETCH(QString, type);
        QFETCH(bool, bubbles);
        QFETCH(QString, taker);
        QFETCH(QStringList, visited);
        BubblingEvent event(type, bubbles);
        QQuickItem *took = event.dispatch(item("button"));
        QCOMPARE(took ? took->objectName() : QString(), taker);
        QCOMPARE(visits(), visited);
        QCOMPARE(event.isAccepted(), !taker.isEmpty());
    }

    void targetAndCurrentTarget()
    {
        BubblingEvent event(QStringLiteral("back"));
        event.dispatch(item("button"));
        auto *navigator = item<Catcher>("navigator");
        QCOMPARE(navigator->lastTarget, item("button"));
        QCOMPARE(navigator->lastCurrent, navigator);
        QCOMPARE(event.currentTarget(), nullptr);
        QCOMPARE(event.target(), item("button"));
    }

    void startsBelowAnyCatcher()
    {
        BubblingEvent event(QStringLiteral("event:link"));
        QCOMPARE(event.dispatch(item("group")), item("screen"));
        QCOMPARE(visits(), QStringList{"screen"});
    }

    void aCopyKeepsTypeAndFlags()
    {
        const BubblingEvent event(QStringLiteral("share"), false, true);
        std::unique_ptr<QEvent> copy(event.clone());
        auto *same = dynamic_cast<BubblingEvent *>(copy.get());
        QVERIFY(same);
        QCOMPARE(same->typeName(), QStringLiteral("share"));
        QCOMPARE(same->bubbles(), false);
        QCOMPARE(same->cancelable(), true);
        QCOMPARE(same->type(), BubblingEvent::registeredType());
        QVERIFY(BubblingEvent::isBubbling(copy.get()));
        QVERIFY(!BubblingEvent::isBubbling(nullptr));
    }
};

QTEST_MAIN(tst_BubblingEvent)
#include "tst_BubblingEvent.moc"
