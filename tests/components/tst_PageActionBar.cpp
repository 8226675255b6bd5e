#include "ChromeFixture.h"
#include "EventCatcher.h"
#include "TestDevice.h"

#include "components/PageActionBar.h"
#include "components/PageActionBarBackground.h"
#include "components/TypedButton.h"
#include "core/ColorBrightness.h"
#include "utils/LayoutUtil.h"

#include <QSignalSpy>
#include <QTest>

// The action bar with its real skin in an offscreen window, and the bar
// background's colour rule.
class tst_PageActionBar : public QObject
{
    Q_OBJECT

    static PageActionBar *makeBar(ChromeFixture &f, const QByteArray &extra = QByteArray())
    {
        auto *holder = f.make("Item { width: 480; height: 200 }");
        auto *bar = f.make<PageActionBar>("PageActionBar { " + extra + " }");
        if (bar)
            bar->setParentItem(holder);
        return bar;
    }

private slots:
    void constants()
    {
        QCOMPARE(PageActionBar::EVENT_TITLE_CHANGED, QStringLiteral("titleChanged"));
        QCOMPARE(PageActionBar::EVENT_SUBTITLE_CHANGED, QStringLiteral("subtitleChanged"));
    }

    void skinHandsOverItsParts()
    {
        ChromeFixture f;
        PageActionBar *bar = makeBar(f);
        QVERIFY(bar);
        QVERIFY2(!bar->hasSkinError(), qPrintable(bar->skinError()));
        QVERIFY(bar->titleLabel());
        QVERIFY(bar->subtitleLabel());
        QVERIFY(bar->navButton());
        QVERIFY(bar->actionButton());
        QVERIFY(bar->navButton() != bar->actionButton());
        QVERIFY(bar->title().isNull());
        QVERIFY(bar->subtitle().isNull());
    }

    // The navigation button turns "menu" when attached; the action button
    // starts without a type.
    void navButtonIsMenu()
    {
        ChromeFixture f;
        PageActionBar *bar = makeBar(f);
        QCOMPARE(bar->navButton()->type(), TypedButton::TYPE_MENU);
        QVERIFY(bar->navButton()->enabled());
        QVERIFY(bar->actionButton()->type().isNull());
        QVERIFY(!bar->actionButton()->enabled());
    }

    // Title and subtitle: an event for each new value only; none and the
    // empty text differ.
    void titleSettersSendEventsForNewValues_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("events");
        QTest::newRow("title new") << "title" << QString() << "News" << 1;
        QTest::newRow("title same") << "title"
                                    << "News"
                                    << "News" << 1;
        QTest::newRow("title none to empty") << "title" << QString() << "" << 1;
        QTest::newRow("title empty to none") << "title"
                                             << "" << QString() << 2;
        QTest::newRow("subtitle new") << "subtitle" << QString() << "March" << 1;
        QTest::newRow("subtitle same") << "subtitle"
                                       << "March"
                                       << "March" << 1;
        QTest::newRow("subtitle none to empty") << "subtitle" << QString() << "" << 1;
    }
    void titleSettersSendEventsForNewValues()
    {
        QFETCH(QString, property);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, events);
        ChromeFixture f;
        PageActionBar *bar = makeBar(f);
        const bool title = property == "title";
        QSignalSpy spy(bar, title ? &PageActionBar::titleChanged : &PageActionBar::subtitleChanged);
        auto set = [&](const QString &v) { title ? bar->setTitle(v) : bar->setSubtitle(v); };
        set(first);
        set(second);
        QCOMPARE(spy.count(), events);
        const QString now = title ? bar->title() : bar->subtitle();
        QCOMPARE(now, second);
        QCOMPARE(now.isNull(), second.isNull());
        QCOMPARE((title ? bar->titleLabel() : bar->subtitleLabel())->property("text").toString(),
                 second);
    }

    void skinStateRule_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("subtitleShown");
        QTest::newRow("no subtitle") << true << QString() << "normal" << false;
        QTest::newRow("empty subtitle") << true << ""
                                        << "normal" << false;
        QTest::newRow("subtitle") << true << "March"
                                  << "subtitle" << true;
        QTest::newRow("disabled with subtitle") << false << "March"
                                                << "disabled" << false;
    }
    void skinStateRule()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, subtitle);
        QFETCH(QString, state);
        QFETCH(bool, subtitleShown);
        ChromeFixture f;
        PageActionBar *bar = makeBar(f);
        bar->setTitle("Calendar");
        bar->setSubtitle(subtitle);
        bar->setEnabled(enabled);
        bar->validateSkinState();
        QCOMPARE(bar->skinState(), state);
        QCOMPARE(bar->skin()->state(), state);
        QCOMPARE(bar->subtitleLabel()->isVisible(), subtitleShown);
        QCOMPARE(ChromeFixture::find(bar->skin(), "subtitleShadowLabel")->isVisible(),
                 subtitleShown);
        QVERIFY(bar->titleLabel()->isVisible());
        QVERIFY(ChromeFixture::find(bar->skin(), "titleShadowLabel")->isVisible());
    }

    void shadowLabelsFollowTheirLabels()
    {
        ChromeFixture f;
        PageActionBar *bar = makeBar(f, "title: 'Home'; subtitle: 'Valdren Vosk'");
        QQuickItem *titleShadow = ChromeFixture::find(bar->skin(), "titleShadowLabel");
        QQuickItem *subtitleShadow = ChromeFixture::find(bar->skin(), "subtitleShadowLabel");
        QCOMPARE(bar->titleLabel()->property("text").toString(), QStringLiteral("Home"));
        QCOMPARE(titleShadow->property("text").toString(), QStringLiteral("Home"));
        QCOMPARE(subtitleShadow->property("text").toString(), QStringLiteral("Valdren Vosk"));
        bar->setTitle("News");
        bar->setSubtitle(QString());
        QCOMPARE(titleShadow->property("text").toString(), QStringLiteral("News"));
        QCOMPARE(subtitleShadow->property("text").toString(), QString());
    }

    // reset(): not busy, flag off, no type, in that order.
    void resetRestsTheActionButton()
    {
        ChromeFixture f;
        PageActionBar *bar = makeBar(f);
        TypedButton *button = bar->actionButton();
        button->setType("refresh");
        button->setBusy(true);
        QStringList order;
        connect(button, &TypedButton::busyChanged, this, [&] { order << "busy"; });
        connect(button, &QQuickItem::enabledChanged, this, [&] { order << "enabled"; });
        connect(button, &TypedButton::typeChanged, this, [&] { order << "type"; });
        bar->reset();
        QCOMPARE(order, QStringList({"busy", "enabled", "type"}));
        QVERIFY(!button->busy());
        QVERIFY(!button->isEnabled());
        QVERIFY(button->type().isNull());
        // The navigation button is left alone.
        QCOMPARE(bar->navButton()->type(), TypedButton::TYPE_MENU);
        QVERIFY(bar->navButton()->enabled());
    }

    // After a reset a new type leaves the button disabled and undrawn until
    // its flag is turned on again.
    void typeAfterResetWaitsForTheFlag()
    {
        ChromeFixture f;
        PageActionBar *bar = makeBar(f);
        TypedButton *button = bar->actionButton();
        bar->reset();
        button->setType("share");
        button->validateSkinState();
        QVERIFY(!button->enabled());
        QCOMPARE(button->skinState(), QStringLiteral("disabled"));
        QVERIFY(!ChromeFixture::find(button->skin(), "coreGroup")->isVisible());
        button->setEnabled(true);
        button->validateSkinState();
        QVERIFY(button->enabled());
        QCOMPARE(button->skinState(), QStringLiteral("up"));
        QVERIFY(ChromeFixture::find(button->skin(), "coreGroup")->isVisible());
    }

    // Taps on the bar's buttons: the typed events climb out of the bar.
    void barButtonTaps_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("navigation") << "nav" << QString() << false << QStringList{"menu"};
        QTest::newRow("refresh") << "action"
                                 << "refresh" << false << QStringList{"refresh"};
        QTest::newRow("busy refresh goes back") << "action"
                                                << "refresh" << true << QStringList{"back"};
        QTest::newRow("busy share goes back") << "action"
                                              << "share" << true << QStringList{"back"};
        QTest::newRow("no type") << "action" << QString() << false << QStringList{};
    }
    void barButtonTaps()
    {
        QFETCH(QString, button);
        QFETCH(QString, type);
        QFETCH(bool, busy);
        QFETCH(QStringList, sent);
        ChromeFixture f;
        auto *catcher = new EventCatcher;
        catcher->setSize(QSizeF(480, 200));
        catcher->setParentItem(f.view.contentItem());
        auto *bar = f.make<PageActionBar>("PageActionBar { title: 'News' }");
        bar->setParentItem(catcher);
        TypedButton *tapped = button == "nav" ? bar->navButton() : bar->actionButton();
        if (button == "action") {
            tapped->setType(type);
            tapped->setBusy(busy);
        }
        QSignalSpy clicked(tapped, &TypedButton::clicked);
        QVERIFY(f.settle());
        f.tap(tapped);
        QCOMPARE(catcher->names(), sent);
        QCOMPARE(clicked.count(), sent.isEmpty() ? 0 : 1);
        delete catcher;
    }

    // Height H and button slots W per density row, and the pieces' places.
    void layoutPerDensity_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("w");
        QTest::newRow("160") << 160 << QSize(320, 480) << 43 << 56;
        QTest::newRow("240") << 240 << QSize(480, 800) << 66 << 84;
        QTest::newRow("320") << 320 << QSize(640, 960) << 86 << 110;
        QTest::newRow("high resolution at 160") << 160 << QSize(1200, 1920) << 86 << 110;
    }
    void layoutPerDensity()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, screen);
        QFETCH(int, h);
        QFETCH(int, w);
        TestDevice device(dpi, screen);
        ChromeFixture f;
        PageActionBar *bar = makeBar(f, "title: 'Calendar'");
        QVERIFY(f.settle());
        QCOMPARE(PageActionBar::barHeight(), h);
        QCOMPARE(PageActionBar::buttonSlotWidth(), w);
        QCOMPARE(bar->width(), 480.0); // the container's width
        QCOMPARE(bar->implicitHeight(), qreal(h));
        QQuickItem *skin = bar->skin();
        QQuickItem *content = ChromeFixture::find(skin, "content");
        QCOMPARE(content->width(), 480.0);
        QCOMPARE(content->height(), qreal(h));
        QCOMPARE(bar->navButton()->x(), 0.0);
        QCOMPARE(bar->navButton()->size(), QSizeF(w, h));
        QCOMPARE(bar->actionButton()->size(), QSizeF(w, h));
        QCOMPARE(bar->actionButton()->x() + w, 480.0);
        QQuickItem *labelGroup = ChromeFixture::find(skin, "labelGroup");
        QCOMPARE(labelGroup->x(), qreal(w));
        QCOMPARE(labelGroup->height(), qreal(h));
        QQuickItem *shadows = ChromeFixture::find(skin, "labelShadowGroup");
        QCOMPARE(shadows->height(), qreal(h - 2));
        QCOMPARE(shadows->x() + shadows->width() / 2, 240.0);
        QCOMPARE(ChromeFixture::find(skin, "borderBottom")->height(), 1.0);
        // Back to front: background, shadows, content, bottom line.
        const QList<QQuickItem *> order = skin->childItems();
        QCOMPARE(order.indexOf(ChromeFixture::find(skin, "bg")), 0);
        QVERIFY(order.indexOf(shadows) < order.indexOf(content));
        QVERIFY(order.indexOf(content) < order.indexOf(ChromeFixture::find(skin, "borderBottom")));
    }

    void widthFollowsTheContainerUnlessGiven()
    {
        ChromeFixture f;
        auto *holder = f.make("Item { width: 300; height: 100 }");
        auto *free = f.make<PageActionBar>("PageActionBar {}");
        auto *given = f.make<PageActionBar>("PageActionBar { width: 120 }");
        free->setParentItem(holder);
        given->setParentItem(holder);
        QCOMPARE(free->width(), 300.0);
        holder->setWidth(360);
        QCOMPARE(free->width(), 360.0);
        QCOMPARE(given->width(), 120.0);
    }

    // The background's three colours, set once when it completes.
    void backgroundColours_data()
    {
        QTest::addColumn<uint>("base");
        QTest::addColumn<uint>("expectedBase");
        QTest::addColumn<uint>("light");
        QTest::addColumn<uint>("dark");
        const uint chrome = LayoutUtil::chromeColor();
        QTest::newRow("unset takes the chrome colours")
            << 0u << chrome << uint(LayoutUtil::chromeColorLight())
            << uint(LayoutUtil::chromeColorDark());
        QTest::newRow("given colour: +20 and -10")
            << 0x808080u << 0x808080u << uint(ColorBrightness::adjustRgb(0x808080, 20))
            << uint(ColorBrightness::adjustRgb(0x808080, -10));
        QTest::newRow("almost black")
            << 0x000001u << 0x000001u << uint(ColorBrightness::adjustRgb(1, 20))
            << uint(ColorBrightness::adjustRgb(1, -10));
    }
    void backgroundColours()
    {
        QFETCH(uint, base);
        QFETCH(uint, expectedBase);
        QFETCH(uint, light);
        QFETCH(uint, dark);
        ChromeFixture f;
        auto *bg = f.make<PageActionBarBackground>(
            QByteArray("PageActionBarBackground { baseColor: ") + QByteArray::number(base) + " }");
        QVERIFY(bg);
        QCOMPARE(bg->baseColor(), expectedBase);
        QCOMPARE(bg->baseColorLight(), light);
        QCOMPARE(bg->baseColorDark(), dark);
        // The chrome's own light and dark forms use +20 and -30.
        if (base == 0) {
            QCOMPARE(light, uint(ColorBrightness::adjustRgb(LayoutUtil::chromeColor(), 20)));
            QCOMPARE(dark, uint(ColorBrightness::adjustRgb(LayoutUtil::chromeColor(), -30)));
        }
    }

    void backgroundReadsItsBaseColourOnce()
    {
        ChromeFixture f;
        auto *bg =
            f.make<PageActionBarBackground>("PageActionBarBackground { baseColor: 0x808080 }");
        QSignalSpy light(bg, &PageActionBarBackground::baseColorLightChanged);
        bg->setBaseColor(0x102030);
        QCOMPARE(bg->baseColor(), 0x102030u);
        QCOMPARE(light.count(), 0);
        QCOMPARE(bg->baseColorLight(), uint(ColorBrightness::adjustRgb(0x808080, 20)));
    }

    void backgroundFillsItsContainer()
    {
        ChromeFixture f;
        auto *holder = f.make("Item { width: 200; height: 40 }");
        auto *bg = f.make<PageActionBarBackground>("PageActionBarBackground {}");
        bg->setParentItem(holder);
        // Made without a parent, it takes its container's size when it gets one.
        QCOMPARE(bg->size(), QSizeF(200, 40));
        holder->setHeight(60);
        QCOMPARE(bg->size(), QSizeF(200, 60));
        auto *inside = f.make(R"(
            Item {
                width: 200; height: 40
                PageActionBarBackground { objectName: "bg" }
            })");
        auto *placed = ChromeFixture::find<PageActionBarBackground>(inside, "bg");
        QCOMPARE(placed->size(), QSizeF(200, 40));
        inside->setSize(QSizeF(300, 50));
        QCOMPARE(placed->size(), QSizeF(300, 50));
    }
};

QTEST_MAIN(tst_PageActionBar)
#include "tst_PageActionBar.moc"
