#include "../navigators/QuickShell.h"
#include "ChromeFixture.h"
#include "FootedListSkin.h"
#include "TestDevice.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "components/BookmarkButton.h"
#include "components/PageFootBar.h"
#include "components/TypedButton.h"
#include "models/Node.h"
#include "navigators/MenuNavigator.h"
#include "navigators/PageNavigator.h"
#include "views/ListPage.h"

#include <QDir>
#include <QQuickWindow>
#include <QTest>
#include <memory>

class FootedPage : public ListPage
{
    Q_OBJECT

public:
    FootedPage() { setSkinClass(FootedListSkin::url()); }
};

class tst_PageFootBar : public QObject
{
    Q_OBJECT

    static QQuickItem *skinItem(PageFootBar *bar, const char *name)
    {
        return bar->skin()->findChild<QQuickItem *>(QLatin1String(name));
    }

private slots:
    void initTestCase() { qmlRegisterType<FootedPage>("Wendrel", 1, 0, "FootedPage"); }

    void partsTakeTheirSchemeAndType()
    {
        ChromeFixture fixture;
        auto *bar = fixture.make<PageFootBar>("PageFootBar {}");
        QVERIFY2(bar, qPrintable(fixture.error()));
        QVERIFY(!bar->hasSkinError());
        QCOMPARE(bar->navButton()->scheme(), TypedButton::SCHEME_WHITE);
        QCOMPARE(bar->navButton()->type(), TypedButton::TYPE_BACK);
        QVERIFY(bar->navButton()->enabled());
        QCOMPARE(bar->actionButton()->scheme(), TypedButton::SCHEME_WHITE);
        QVERIFY(bar->actionButton()->type().isNull());
        // No type: it reads disabled, draws nothing and ignores taps.
        QVERIFY(!bar->actionButton()->enabled());
        bar->actionButton()->validateSkinState();
        QCOMPARE(bar->actionButton()->skinState(), QStringLiteral("disabled"));
        QVERIFY(bar->bookmarkButton());
        bar->validateSkinState();
        QCOMPARE(bar->skinState(), QStringLiteral("normal"));
    }

    void placesItselfAtTheFoot_data()
    {
        QTest::addColumn<int>("density");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("paddingTop");
        QTest::addColumn<QSize>("slot");
        QTest::newRow("160") << 160 << 49 << 5 << QSize(56, 43);
        QTest::newRow("240") << 240 << 74 << 8 << QSize(84, 66);
        QTest::newRow("320") << 320 << 98 << 10 << QSize(110, 86);
    }
    void placesItselfAtTheFoot()
    {
        QFETCH(int, density);
        QFETCH(int, height);
        QFETCH(int, paddingTop);
        QFETCH(QSize, slot);
        TestDevice device(density);
        ChromeFixture fixture;
        auto *box = fixture.make<QQuickItem>(
            "Item { width: 300; height: 500; PageFootBar { objectName: \"bar\" } }");
        QVERIFY2(box, qPrintable(fixture.error()));
        auto *bar = QuickFixture::find<PageFootBar>(box, QStringLiteral("bar"));
        QCOMPARE(int(bar->height()), height);
        QCOMPARE(int(bar->width()), 300);
        QCOMPARE(int(bar->y()), 500 - height);
        box->setSize(QSizeF(320, 600));
        QCOMPARE(int(bar->width()), 320);
        QCOMPARE(int(bar->y()), 600 - height);
        QCOMPARE(PageFootBar::paddingTop(), paddingTop);
        QCOMPARE(int(skinItem(bar, "contentBgRect")->y()), paddingTop);
        QCOMPARE(int(skinItem(bar, "borderTopRect")->y()), paddingTop);
        QCOMPARE(int(skinItem(bar, "shadowsGroup")->height()), paddingTop);
        QCOMPARE(bar->navButton()->size().toSize(), slot);
        QCOMPARE(bar->actionButton()->size().toSize(), slot);
        QCOMPARE(int(bar->navButton()->y() + slot.height()), height);
        QCOMPARE(int(bar->actionButton()->x() + slot.width()), 320);
        BookmarkButton *bookmark = bar->bookmarkButton();
        QCOMPARE(bookmark->y(), 0.0);
        QVERIFY(qAbs(bookmark->x() + bookmark->width() / 2 - 160.0) <= 0.5);
    }

    void modes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("action");
        QTest::addColumn<bool>("bookmark");
        QTest::addColumn<bool>("background");
        QTest::newRow("none") << QString() << true << true << true << true;
        QTest::newRow("renderer") << PageFootBar::MODE_RENDERER << false << false << true << true;
        QTest::newRow("rendererList")
            << PageFootBar::MODE_RENDERER_LIST << true << true << false << false;
        QTest::newRow("other") << QStringLiteral("tablet") << true << true << true << true;
    }
    void modes()
    {
        QFETCH(QString, mode);
        QFETCH(bool, back);
        QFETCH(bool, action);
        QFETCH(bool, bookmark);
        QFETCH(bool, background);
        ChromeFixture fixture;
        auto *bar = fixture.make<PageFootBar>("PageFootBar { mode: \"" + mode.toUtf8() + "\" }");
        QVERIFY2(bar, qPrintable(fixture.error()));
        QCOMPARE(bar->navButton()->isEnabled(), back);
        QCOMPARE(bar->navButton()->enabled(), back);
        QCOMPARE(bar->actionButton()->isEnabled(), action);
        QCOMPARE(bar->bookmarkButton()->isEnabled(), bookmark);
        for (const char *name : {"contentBgRect", "borderTopRect", "shadowsGroup"})
            QCOMPARE(skinItem(bar, name)->isVisible(), background);
        // Read once: a later mode changes nothing.
        bar->setMode(PageFootBar::MODE_RENDERER);
        QCOMPARE(bar->navButton()->isEnabled(), back);
    }

    void disabledBarTakesNoRoom()
    {
        ChromeFixture fixture;
        auto *column =
            fixture.make<QQuickItem>("Column { PageFootBar { objectName: \"bar\"; width: 100 } "
                                     "Rectangle { width: 10; height: 10 } }");
        QVERIFY2(column, qPrintable(fixture.error()));
        auto *bar = QuickFixture::find<PageFootBar>(column, QStringLiteral("bar"));
        QVERIFY(bar->isVisible());
        QVERIFY(fixture.settle());
        const qreal full = column->implicitHeight();
        bar->setEnabled(false);
        QVERIFY(!bar->isVisible());
        bar->validateSkinState();
        QCOMPARE(bar->skinState(), QStringLiteral("disabled"));
        QTRY_COMPARE(column->implicitHeight(), full - bar->height());
        bar->setEnabled(true);
        QVERIFY(bar->isVisible());
    }

    void backGoesBack()
    {
        TestStorage storage;
        QuickShell shell("MenuNavigator { objectName: \"menu\"; anchors.fill: parent }\n"
                         "PageNavigator { objectName: \"pages\"; anchors.fill: parent; "
                         "transitionsEnabled: false }");
        QVERIFY2(shell.root(), qPrintable(shell.error()));
        auto *pages = shell.find<PageNavigator>(QStringLiteral("pages"));
        Wendrel *app = Wendrel::instance();
        app->setShell(shell.find<MenuNavigator>(QStringLiteral("menu")), nullptr, pages, nullptr);
        app->setMenuEnabled(false);
        auto screen = [&](const QString &title) {
            auto *node =
                new Node(QVariantMap{{"title", title}, {"pageName", "ListPage"}}, shell.root());
            node->setPageClass(PageClass(QStringLiteral("FootedPage")));
            return node;
        };
        auto backOfTop = [&] {
            auto *page = qobject_cast<ListPage *>(pages->viewAt(pages->length() - 1));
            return qobject_cast<PageFootBar *>(page->footActionBar())->navButton();
        };
        pages->nav(screen(QStringLiteral("A")));
        pages->nav(screen(QStringLiteral("B")));
        QCOMPARE(pages->length(), 2);
        backOfTop()->tap();
        QCOMPARE(pages->length(), 1);
        // The only screen: back opens the drawer.
        backOfTop()->tap();
        QCOMPARE(pages->length(), 1);
        QVERIFY(app->menuEnabled());
        app->setMenuEnabled(false);
        app->setShell(nullptr, nullptr, nullptr, nullptr);
    }

    void look()
    {
        TestStorage storage;
        ChromeFixture fixture(QSize(480, 200));
        auto *box = fixture.make<QQuickItem>(
            "Rectangle { width: 480; height: 200; color: \"white\"; PageFootBar { } }");
        QVERIFY2(box, qPrintable(fixture.error()));
        QVERIFY(fixture.settle());
        const QImage shot = fixture.view.grabWindow();
        QVERIFY(!shot.isNull());
        QDir().mkpath(QStringLiteral("chrome-looks"));
        QVERIFY(shot.save(QStringLiteral("chrome-looks/page-foot-bar.png")));
    }
};

QTEST_MAIN(tst_PageFootBar)
#include "tst_PageFootBar.moc"
