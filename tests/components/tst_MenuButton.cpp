#include "ChromeFixture.h"
#include "TestDevice.h"

#include "components/MenuButton.h"
#include "models/Node.h"
#include "skins/MenuButtonSkinBase.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

// The drawer button with its real skin: the icon a node names, the sizes by
// density, the pressed look and the click.
class tst_MenuButton : public QObject
{
    Q_OBJECT

    static MenuButtonSkinBase *skinOf(MenuButton *button)
    {
        return qobject_cast<MenuButtonSkinBase *>(button->skin());
    }

    static MenuButton *makeButton(ChromeFixture &f, Node *node)
    {
        f.engine()->rootContext()->setContextProperty(QStringLiteral("testNode"), node);
        return f.make<MenuButton>("MenuButton { buttonData: testNode }");
    }

private slots:
    void iconAndSizes_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("iconSize");
        QTest::newRow("home 160") << "home" << 160 << QSize(320, 480) << "160/menu_button_home"
                                  << 64 << 44;
        QTest::newRow("apple 240")
            << "apple" << 240 << QSize(480, 800) << "240/menu_button_apple" << 96 << 66;
        QTest::newRow("bookmark 320")
            << "bookmark" << 320 << QSize(640, 960) << "320/menu_button_bookmark" << 128 << 88;
        QTest::newRow("contact 160 high resolution")
            << "contact" << 160 << QSize(1280, 1100) << "320/menu_button_contact" << 128 << 88;
        QTest::newRow("contact 240 high resolution")
            << "contact" << 240 << QSize(1536, 2048) << "320/menu_button_contact" << 128 << 88;
        QTest::newRow("unknown icon") << "news" << 240 << QSize(480, 800) << "" << 96 << 66;
        QTest::newRow("no icon") << "" << 160 << QSize(320, 480) << "" << 64 << 44;
        QTest::newRow("case differs") << "Home" << 160 << QSize(320, 480) << "" << 64 << 44;
    }

    void iconAndSizes()
    {
        QFETCH(QString, icon);
        QFETCH(int, densityClass);
        QFETCH(QSize, screen);
        QFETCH(QString, art);
        QFETCH(int, base);
        QFETCH(int, iconSize);
        TestDevice device(densityClass, screen);
        ChromeFixture f;
        Node node;
        node.setIcon(icon);
        auto *button = makeButton(f, &node);
        QVERIFY2(button, qPrintable(f.error()));
        QVERIFY2(!button->hasSkinError(), qPrintable(button->skinError()));
        auto *skin = skinOf(button);
        QVERIFY(skin);
        const QUrl expected = art.isEmpty() ? QUrl() : QUrl("qrc:/assets/bitmaps/" + art + ".png");
        QCOMPARE(skin->iconSource(), expected);
        auto *image = ChromeFixture::find<QQuickItem>(button, QStringLiteral("iconImage"));
        QCOMPARE(image->isVisible(), !art.isEmpty());
        if (!art.isEmpty())
            QTRY_COMPARE(ChromeFixture::read(image, "status").toInt(), 1); // Image.Ready
        auto *group = ChromeFixture::find<QQuickItem>(button, QStringLiteral("baseGroup"));
        QCOMPARE(group->width(), qreal(base));
        QCOMPARE(group->height(), qreal(base));
        QCOMPARE(image->width(), qreal(iconSize));
        QCOMPARE(image->height(), qreal(iconSize));
        QCOMPARE(button->width(), qreal(base));
    }

    // The node is read once, when the skin initialises.
    void nodeReadOnce()
    {
        TestDevice device(160, QSize(320, 480));
        ChromeFixture f;
        Node node;
        node.setIcon("home");
        auto *button = makeButton(f, &node);
        QVERIFY2(button, qPrintable(f.error()));
        node.setIcon("apple");
        Node other;
        other.setIcon("contact");
        button->setData(&other);
        QCOMPARE(skinOf(button)->iconSource(),
                 QUrl("qrc:/assets/bitmaps/160/menu_button_home.png"));
    }

    // Pressed: another face, no highlight, the icon 1 px right and down; a
    // release inside clicks once.
    void pressAndClick()
    {
        TestDevice device(160, QSize(320, 480));
        ChromeFixture f;
        Node node;
        node.setIcon("home");
        auto *button = makeButton(f, &node);
        QVERIFY2(button, qPrintable(f.error()));
        QVERIFY(f.settle());
        QSignalSpy clicks(button, &MenuButton::clicked);
        auto *skin = skinOf(button);
        auto *image = ChromeFixture::find<QQuickItem>(button, QStringLiteral("iconImage"));
        auto *face =
            ChromeFixture::find<QQuickItem>(button, QStringLiteral("borderAndActiveBgRect"));
        // The pointer may still rest where an earlier window had it.
        QTest::mouseMove(&f.view, QPoint(300, 400));
        button->validateSkinState();
        QCOMPARE(skin->state(), QStringLiteral("up"));
        const QPointF iconAt = image->position();
        const QColor upFace = ChromeFixture::read(face, "color").value<QColor>();

        const QPoint centre = ChromeFixture::centreOf(button);
        QTest::mousePress(&f.view, Qt::LeftButton, {}, centre);
        button->validateSkinState();
        QCOMPARE(button->skinState(), QStringLiteral("down"));
        QCOMPARE(skin->state(), QStringLiteral("down"));
        QCOMPARE(image->position(), iconAt + QPointF(1, 1));
        QVERIFY(ChromeFixture::read(face, "color").value<QColor>() != upFace);
        QCOMPARE(ChromeFixture::read(skin, "highlightAlpha").toReal(), 0.0);
        QCOMPARE(clicks.count(), 0);

        QTest::mouseRelease(&f.view, Qt::LeftButton, {}, centre);
        button->validateSkinState();
        QCOMPARE(clicks.count(), 1);
        QVERIFY(skin->state() == QStringLiteral("over") || skin->state() == QStringLiteral("up"));
        QCOMPARE(image->position(), iconAt);
        QCOMPARE(ChromeFixture::read(face, "color").value<QColor>(), upFace);
    }

    void states_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<QString>("state");
        QTest::newRow("up") << true << false << false << "up";
        QTest::newRow("over") << true << false << true << "over";
        QTest::newRow("down") << true << true << true << "down";
        QTest::newRow("disabled") << false << false << false << "disabled";
        QTest::newRow("disabled, pressed") << false << true << true << "disabled";
    }

    void states()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, pressed);
        QFETCH(bool, hovered);
        QFETCH(QString, state);
        TestDevice device(160, QSize(320, 480));
        ChromeFixture f;
        Node node;
        auto *button = makeButton(f, &node);
        QVERIFY2(button, qPrintable(f.error()));
        button->setEnabled(enabled);
        button->setPointer(pressed, hovered);
        button->validateSkinState();
        QCOMPARE(button->skinState(), state);
        QCOMPARE(skinOf(button)->state(), state);
        QSignalSpy clicks(button, &MenuButton::clicked);
        button->click();
        QCOMPARE(clicks.count(), enabled ? 1 : 0);
    }

    // The skin is the button's own, whatever was asked for.
    void skinIsItsOwn()
    {
        TestDevice device(160, QSize(320, 480));
        ChromeFixture f;
        auto *button = f.make<MenuButton>("MenuButton { skinClass: \"TypedButtonSkin\" }");
        QVERIFY2(button, qPrintable(f.error()));
        QVERIFY(skinOf(button));
        QVERIFY(skinOf(button)->iconSource().isEmpty());
    }
};

QTEST_MAIN(tst_MenuButton)
#include "tst_MenuButton.moc"
