#include "ChromeFixture.h"
#include "EventCatcher.h"

#include "components/TypedButton.h"
#include "events/TypedButtonEvent.h"

#include <QSignalSpy>
#include <QTest>

// The typed button: its setters, its enabled rule, its skin state and what a
// tap sends, driven in an offscreen window with real mouse input.
class tst_TypedButton : public QObject
{
    Q_OBJECT

    // A catcher holding one typed button that fills it.
    struct Scene
    {
        ChromeFixture f;
        EventCatcher *catcher = nullptr;
        TypedButton *button = nullptr;

        Scene()
        {
            catcher = new EventCatcher;
            catcher->setSize(QSizeF(200, 100));
            catcher->setParentItem(f.view.contentItem());
            button = f.make<TypedButton>("TypedButton { width: 56; height: 43 }");
            button->setParentItem(catcher);
        }
        ~Scene() { delete catcher; }
    };

private slots:
    void eventCarriesItsTypeAndFlags_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("bubbles");
        QTest::addColumn<bool>("cancelable");
        QTest::newRow("defaults") << TypedButtonEvent::REFRESH << true << false;
        QTest::newRow("given flags") << TypedButtonEvent::SHARE << false << true;
    }
    void eventCarriesItsTypeAndFlags()
    {
        QFETCH(QString, type);
        QFETCH(bool, bubbles);
        QFETCH(bool, cancelable);
        const bool defaults = bubbles && !cancelable;
        TypedButtonEvent e =
            defaults ? TypedButtonEvent(type) : TypedButtonEvent(type, bubbles, cancelable);
        std::unique_ptr<TypedButtonEvent> copy(e.clone());
        for (const TypedButtonEvent *event : {&e, copy.get()}) {
            QCOMPARE(event->typeName(), type);
            QCOMPARE(event->bubbles(), bubbles);
            QCOMPARE(event->cancelable(), cancelable);
            QCOMPARE(event->type(), TypedButtonEvent::eventType());
            QVERIFY(TypedButtonEvent::from(event));
        }
        QVERIFY(TypedButtonEvent::eventType() != BubblingEvent::registeredType());
        QVERIFY(!TypedButtonEvent::from(nullptr));
        BubblingEvent other(type);
        QVERIFY(!TypedButtonEvent::from(&other));
    }

    void constants()
    {
        QCOMPARE(TypedButtonEvent::BACK, QStringLiteral("back"));
        QCOMPARE(TypedButtonEvent::BUSY_CANCEL, QStringLiteral("back"));
        QCOMPARE(TypedButtonEvent::MENU, QStringLiteral("menu"));
        QCOMPARE(TypedButtonEvent::OVERFLOW, QStringLiteral("overflow"));
        QCOMPARE(TypedButtonEvent::REFRESH, QStringLiteral("refresh"));
        QCOMPARE(TypedButtonEvent::SHARE, QStringLiteral("share"));
        QCOMPARE(TypedButton::SCHEME_WHITE, QStringLiteral("white"));
        const QStringList types{TypedButton::TYPE_BACK, TypedButton::TYPE_MENU,
                                TypedButton::TYPE_OVERFLOW, TypedButton::TYPE_REFRESH,
                                TypedButton::TYPE_SHARE};
        QCOMPARE(types, QStringList({"back", "menu", "overflow", "refresh", "share"}));
    }

    void startsWithoutTypeSchemeOrBusy()
    {
        TypedButton button;
        QVERIFY(button.type().isNull());
        QVERIFY(button.scheme().isNull());
        QVERIFY(!button.busy());
        QVERIFY(button.isEnabled());
        QVERIFY(!button.enabled());
        QCOMPARE(button.getCurrentSkinState(), QStringLiteral("disabled"));
    }

    // Each setter sends its change event only for a new value; "" is none.
    void settersSendEventsOnlyForNewValues_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("start");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("events");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("type empty while none")
            << "type" << QVariant() << QVariant(QString("")) << 0 << QVariant(QString());
        QTest::newRow("scheme empty while none")
            << "scheme" << QVariant() << QVariant(QString("")) << 0 << QVariant(QString());
        QTest::newRow("type new") << "type" << QVariant() << QVariant(QString("share")) << 1
                                  << QVariant(QString("share"));
        QTest::newRow("type same") << "type" << QVariant(QString("share"))
                                   << QVariant(QString("share")) << 0 << QVariant(QString("share"));
        QTest::newRow("type cleared by empty") << "type" << QVariant(QString("back"))
                                               << QVariant(QString("")) << 1 << QVariant(QString());
        QTest::newRow("scheme new") << "scheme" << QVariant() << QVariant(QString("white")) << 1
                                    << QVariant(QString("white"));
        QTest::newRow("scheme same")
            << "scheme" << QVariant(QString("white")) << QVariant(QString("white")) << 0
            << QVariant(QString("white"));
        QTest::newRow("busy new") << "busy" << QVariant(false) << QVariant(true) << 1
                                  << QVariant(true);
        QTest::newRow("busy same")
            << "busy" << QVariant(true) << QVariant(true) << 0 << QVariant(true);
    }
    void settersSendEventsOnlyForNewValues()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, start);
        QFETCH(QVariant, value);
        QFETCH(int, events);
        QFETCH(QVariant, stored);
        TypedButton button;
        auto set = [&](const QVariant &v) {
            if (property == "busy")
                button.setBusy(v.toBool());
            else if (property == "type")
                button.setType(v.toString());
            else
                button.setScheme(v.toString());
        };
        if (start.isValid())
            set(start);
        QSignalSpy spy(&button,
                       QByteArray(QByteArray("2") + property.toLatin1() + "Changed()").constData());
        set(value);
        QCOMPARE(spy.count(), events);
        const QVariant now = property == "busy"   ? QVariant(button.busy())
                             : property == "type" ? QVariant(button.type())
                                                  : QVariant(button.scheme());
        QCOMPARE(now, stored);
        if (stored.metaType() == QMetaType::fromType<QString>() && stored.toString().isEmpty())
            QVERIFY(now.toString().isNull());
    }

    // enabled reads false without a type, whatever the flag.
    void enabledNeedsATypeAndTheFlag_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no type, flag on") << QString() << true << false;
        QTest::newRow("no type, flag off") << QString() << false << false;
        QTest::newRow("type, flag off") << "refresh" << false << false;
        QTest::newRow("type, flag on") << "refresh" << true << true;
    }
    void enabledNeedsATypeAndTheFlag()
    {
        QFETCH(QString, type);
        QFETCH(bool, flag);
        QFETCH(bool, enabled);
        TypedButton button;
        button.setEnabled(flag);
        button.setType(type);
        QCOMPARE(button.enabled(), enabled);
        QCOMPARE(button.property("typedEnabled").toBool(), enabled);
    }

    void givingATypeEnablesAgainAndNotifies()
    {
        TypedButton button;
        QSignalSpy spy(&button, &TypedButton::typedEnabledChanged);
        button.setType("back");
        QVERIFY(button.enabled());
        QCOMPARE(spy.count(), 1);
        button.setEnabled(false);
        QCOMPARE(spy.count(), 2);
        button.setType("menu");
        QCOMPARE(spy.count(), 2);
        button.setType(QString());
        button.setEnabled(true);
        QCOMPARE(spy.count(), 2);
        QVERIFY(!button.enabled());
    }

    void skinStateRule_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("state");
        QTest::newRow("busy wins") << "refresh" << true << true << "busy";
        QTest::newRow("busy while disabled") << "refresh" << false << true << "busy";
        QTest::newRow("busy without type") << QString() << true << true << "busy";
        QTest::newRow("no type") << QString() << true << false << "disabled";
        QTest::newRow("flag off") << "share" << false << false << "disabled";
        QTest::newRow("idle") << "share" << true << false << "up";
    }
    void skinStateRule()
    {
        QFETCH(QString, type);
        QFETCH(bool, flag);
        QFETCH(bool, busy);
        QFETCH(QString, state);
        Scene s;
        s.button->setType(type);
        s.button->setEnabled(flag);
        s.button->setBusy(busy);
        s.button->validateSkinState();
        QCOMPARE(s.button->skinState(), state);
        QCOMPARE(s.button->skin()->state(), state);
    }

    // Pressed is "down", pointer away while captured is "over".
    void pointerStates()
    {
        Scene s;
        s.button->setType("back");
        QVERIFY(s.f.settle());
        const QPoint centre = ChromeFixture::centreOf(s.button);
        QTest::mouseMove(&s.f.view, centre);
        s.button->validateSkinState();
        QCOMPARE(s.button->skinState(), QStringLiteral("over"));
        QTest::mousePress(&s.f.view, Qt::LeftButton, {}, centre);
        s.button->validateSkinState();
        QCOMPARE(s.button->skinState(), QStringLiteral("down"));
        QTest::mouseMove(&s.f.view, QPoint(150, 80));
        s.button->validateSkinState();
        QCOMPARE(s.button->skinState(), QStringLiteral("over"));
        // Released away: no tap.
        QTest::mouseRelease(&s.f.view, Qt::LeftButton, {}, QPoint(150, 80));
        s.button->validateSkinState();
        QCOMPARE(s.button->skinState(), QStringLiteral("up"));
        QVERIFY(s.catcher->caught.isEmpty());
    }

    // What a tap sends up the tree, by type, busy and flag.
    void tapSendsTheTypedEvent_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("sent"); // null: nothing
        QTest::newRow("back") << "back" << false << true << "back";
        QTest::newRow("menu") << "menu" << false << true << "menu";
        QTest::newRow("overflow") << "overflow" << false << true << "overflow";
        QTest::newRow("refresh") << "refresh" << false << true << "refresh";
        QTest::newRow("share") << "share" << false << true << "share";
        QTest::newRow("busy refresh is back") << "refresh" << true << true << "back";
        QTest::newRow("busy share is back") << "share" << true << true << "back";
        QTest::newRow("busy menu is back") << "menu" << true << true << "back";
        QTest::newRow("busy, flag off") << "refresh" << true << false << QString();
        QTest::newRow("busy, no type") << QString() << true << true << QString();
        QTest::newRow("no type") << QString() << false << true << QString();
        QTest::newRow("flag off") << "share" << false << false << QString();
        QTest::newRow("unknown type") << "print" << false << true << QString();
    }
    void tapSendsTheTypedEvent()
    {
        QFETCH(QString, type);
        QFETCH(bool, busy);
        QFETCH(bool, flag);
        QFETCH(QString, sent);
        Scene s;
        s.button->setType(type);
        s.button->setBusy(busy);
        s.button->setEnabled(flag);
        QVERIFY(s.f.settle());
        QSignalSpy clicked(s.button, &TypedButton::clicked);
        QSignalSpy own(s.button, &TypedButton::typedEvent);
        s.f.tap(s.button);
        if (sent.isNull()) {
            QVERIFY(s.catcher->caught.isEmpty());
            QCOMPARE(own.count(), 0);
            QCOMPARE(clicked.count(), s.button->enabled() ? 1 : 0);
            return;
        }
        QCOMPARE(s.catcher->names(), QStringList{sent});
        const EventCatcher::Caught &c = s.catcher->caught.first();
        QCOMPARE(c.qtType, TypedButtonEvent::eventType());
        QCOMPARE(c.target, s.button);
        QVERIFY(c.bubbles);
        QVERIFY(!c.cancelable);
        QCOMPARE(own.count(), 1);
        QCOMPARE(own.first().first().toString(), sent);
        QCOMPARE(clicked.count(), 1);
    }

    // The event keeps climbing until an ancestor accepts it.
    void eventBubblesToTheFirstTaker()
    {
        Scene s;
        auto *middle = new EventCatcher(s.catcher);
        middle->setSize(QSizeF(100, 60));
        s.button->setParentItem(middle);
        s.button->setType("back");
        QVERIFY(s.f.settle());
        s.f.tap(s.button);
        QCOMPARE(middle->names(), QStringList{"back"});
        QCOMPARE(s.catcher->names(), QStringList{"back"});
        s.catcher->caught.clear();
        middle->caught.clear();
        middle->accepting = true;
        s.f.tap(s.button);
        QCOMPARE(middle->names(), QStringList{"back"});
        QVERIFY(s.catcher->caught.isEmpty());
    }

    void qmlSeesTheDocumentedNames()
    {
        ChromeFixture f;
        auto *button = f.make<TypedButton>(R"(
            TypedButton {
                property string seen
                type: "share"; scheme: "white"
                onTypedEvent: (type) => seen = type
            })");
        QVERIFY(button);
        QCOMPARE(button->type(), QStringLiteral("share"));
        QCOMPARE(button->scheme(), QStringLiteral("white"));
        QVERIFY(ChromeFixture::read(button, "typedEnabled").toBool());
        button->tap();
        QCOMPARE(button->property("seen").toString(), QStringLiteral("share"));
    }
};

QTEST_MAIN(tst_TypedButton)
#include "tst_TypedButton.moc"
