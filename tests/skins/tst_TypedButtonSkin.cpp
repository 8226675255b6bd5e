#include "../components/ChromeFixture.h"
#include "TestDevice.h"

#include "components/TypedButton.h"
#include "core/AppContext.h"
#include "platform/DensityBitmap.h"
#include "platform/StyleManager.h"
#include "skins/TypedButtonSkinBase.h"
#include "skins/assets/TypedButtonIconBack.h"
#include "skins/assets/TypedButtonIconMenu.h"
#include "skins/assets/TypedButtonIconOverflow.h"
#include "skins/assets/TypedButtonIconRefresh.h"
#include "skins/assets/TypedButtonIconShare.h"
#include "utils/LayoutUtil.h"

#include <QImage>
#include <QJSValue>
#include <QQmlListReference>
#include <QTest>

// The typed button's skin: colours by scheme, icons and look by type,
// measures by density and what each skin state shows.
class tst_TypedButtonSkin : public QObject
{
    Q_OBJECT

    static QUrl art(const QString &name, int dpi) { return DensityBitmap::artUrl(name, dpi); }
    static quint32 style(const char *name)
    {
        return StyleManager::toRgb(AppContext::instance()->style(QString::fromLatin1(name)));
    }

    static TypedButton *makeButton(ChromeFixture &f, const QByteArray &props)
    {
        return f.make<TypedButton>("TypedButton { width: 84; height: 66; " + props + " }");
    }
    static TypedButtonSkinBase *skinOf(TypedButton *button)
    {
        return qobject_cast<TypedButtonSkinBase *>(button->skin());
    }

private slots:
    void colourSetByScheme_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("white");
        QTest::newRow("white") << "white" << true;
        QTest::newRow("none") << QString() << false;
        QTest::newRow("other scheme") << "dark" << false;
    }
    void colourSetByScheme()
    {
        QFETCH(QString, scheme);
        QFETCH(bool, white);
        ChromeFixture f;
        TypedButton *button = makeButton(f, "type: 'back'");
        button->setScheme(scheme);
        const TypedButtonSkinBase::ColorSet c = skinOf(button)->colors();
        if (white) {
            QCOMPARE(c.baseColor, 0xfefefeu);
            QCOMPARE(c.baseColorDark, 0xccccccu);
            QCOMPARE(c.baseColorLight, 0xffffffu);
            QCOMPARE(c.selectedColor, style("selectionColor"));
            QCOMPARE(c.selectedColorDark, style("selectionColorDark"));
            QCOMPARE(c.selectedColorLight, style("selectionColorLight"));
            QCOMPARE(c.borderColor, 0xccccccu);
        } else {
            QCOMPARE(c.baseColor, LayoutUtil::chromeColor());
            QCOMPARE(c.baseColorDark, LayoutUtil::chromeColorDark());
            QCOMPARE(c.baseColorLight, LayoutUtil::chromeColorLighter());
            QCOMPARE(c.selectedColor, LayoutUtil::chromeColorDark());
            QCOMPARE(c.selectedColorDark, LayoutUtil::chromeColor());
            QCOMPARE(c.selectedColorLight, LayoutUtil::chromeColorLighter());
            QCOMPARE(c.borderColor, LayoutUtil::chromeColorDark());
        }
        QCOMPARE(c.bevelBottomColor, 0xffffffu);
        // QML sees the same colours.
        QCOMPARE(ChromeFixture::read(button->skin(), "baseColor").value<QColor>(),
                 QColor(QRgb(c.baseColor)));
    }

    // Icons and look per type; the scheme in force picks light or dark art.
    void iconAndLookByType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("iconDown");
        QTest::addColumn<bool>("flat");
        QTest::newRow("back") << "back" << QString() << "typed_button_back_light"
                              << "typed_button_back_light" << false;
        QTest::newRow("back white") << "back"
                                    << "white"
                                    << "typed_button_back_dark"
                                    << "typed_button_back_light" << false;
        QTest::newRow("back other scheme") << "back"
                                           << "blue"
                                           << "typed_button_back_dark"
                                           << "typed_button_back_light" << false;
        QTest::newRow("menu") << "menu"
                              << "white"
                              << "typed_button_menu"
                              << "typed_button_menu" << true;
        QTest::newRow("overflow") << "overflow" << QString() << "typed_button_overflow"
                                  << "typed_button_overflow" << false;
        QTest::newRow("refresh") << "refresh" << QString() << "typed_button_refresh"
                                 << "typed_button_refresh" << true;
        QTest::newRow("share") << "share" << QString() << "typed_button_share_light"
                               << "typed_button_share_light" << true;
        QTest::newRow("share white") << "share"
                                     << "white"
                                     << "typed_button_share_dark"
                                     << "typed_button_share_dark" << true;
    }
    void iconAndLookByType()
    {
        QFETCH(QString, type);
        QFETCH(QString, scheme);
        QFETCH(QString, icon);
        QFETCH(QString, iconDown);
        QFETCH(bool, flat);
        TestDevice device(240, QSize(480, 800));
        ChromeFixture f;
        TypedButton *button = makeButton(f, "");
        button->setScheme(scheme);
        button->setType(type);
        TypedButtonSkinBase *skin = skinOf(button);
        QCOMPARE(skin->iconImageSource(), art(icon, 240));
        QCOMPARE(skin->iconImageSourceDown(), art(iconDown, 240));
        QCOMPARE(skin->flat(), flat);
        // A flat button draws none of its four rectangles.
        for (const char *rect :
             {"bgRect", "borderAndFillRect", "bevelInnerRect", "bevelBottomRect"})
            QCOMPARE(ChromeFixture::find(skin, QString::fromLatin1(rect))->isVisible(), !flat);
        // The art is packaged.
        QVERIFY(!QImage(QStringLiteral(":") + art(icon, 240).path()).isNull());
    }

    // The look follows type changes; a cleared type leaves it as it was, and
    // a later scheme change changes the colours but not the art.
    void followsTheButtonAfterInitialisation()
    {
        ChromeFixture f;
        TypedButton *button = makeButton(f, "type: 'share'");
        TypedButtonSkinBase *skin = skinOf(button);
        QCOMPARE(skin->iconImageSource(), TypedButtonIconShare().source());
        button->setType("overflow");
        QCOMPARE(skin->iconImageSource(), TypedButtonIconOverflow().source());
        QVERIFY(!skin->flat());
        button->setType(QString());
        QCOMPARE(skin->iconImageSource(), TypedButtonIconOverflow().source());
        QVERIFY(!skin->flat());
        button->setType("back");
        button->setScheme("white");
        QCOMPARE(skin->baseColor(), QColor(QRgb(0xfefefe)));
        QCOMPARE(skin->iconImageSource(), TypedButtonIconBack().source());
        button->setType("share");
        QCOMPARE(skin->iconImageSource(), TypedButtonIconShare("white").source());
    }

    void iconSourcesPerDensity_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("expected");
        QTest::newRow("160") << 160 << QSize(320, 480) << 160;
        QTest::newRow("240") << 240 << QSize(480, 800) << 240;
        QTest::newRow("320") << 320 << QSize(640, 960) << 320;
        QTest::newRow("high resolution at 160") << 160 << QSize(1200, 1920) << 320;
        QTest::newRow("high resolution at 240") << 240 << QSize(1600, 2560) << 320;
    }
    void iconSourcesPerDensity()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, screen);
        QFETCH(int, expected);
        TestDevice device(dpi, screen);
        const bool highRes = expected == 320 && dpi != 320;
        struct Case
        {
            std::unique_ptr<DensityBitmap> source;
            QString art;
        };
        Case cases[] = {
            {std::make_unique<TypedButtonIconBack>(), "typed_button_back_light"},
            {std::make_unique<TypedButtonIconBack>("white"), "typed_button_back_dark"},
            {std::make_unique<TypedButtonIconMenu>(), "typed_button_menu"},
            {std::make_unique<TypedButtonIconOverflow>(), "typed_button_overflow"},
            {std::make_unique<TypedButtonIconRefresh>(), "typed_button_refresh"},
            {std::make_unique<TypedButtonIconShare>(), "typed_button_share_light"},
            {std::make_unique<TypedButtonIconShare>("x"), "typed_button_share_dark"},
        };
        for (const Case &c : cases) {
            QCOMPARE(c.source->source(), art(c.art, expected));
            QCOMPARE(c.source->source320(), art(c.art, 320));
            QCOMPARE(c.source->source160(), art(c.art, highRes ? 320 : 160));
            QCOMPARE(c.source->source240(), art(c.art, highRes ? 320 : 240));
        }
    }

    // radiusSize is half the density row's radius; the core group is inset
    // by the grid paddings, so a bar-sized button draws buttonWidth by
    // gridContentHeight.
    void measuresPerDensity_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("radius");
        QTest::addColumn<QSize>("core");
        QTest::newRow("160") << 160 << QSize(320, 480) << 2 << QSize(44, 29);
        QTest::newRow("240") << 240 << QSize(480, 800) << 3 << QSize(66, 44);
        QTest::newRow("320") << 320 << QSize(640, 960) << 4 << QSize(88, 58);
    }
    void measuresPerDensity()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, screen);
        QFETCH(int, radius);
        QFETCH(QSize, core);
        TestDevice device(dpi, screen);
        ChromeFixture f;
        auto *button = f.make<TypedButton>("TypedButton { type: 'back' }");
        TypedButtonSkinBase *skin = skinOf(button);
        QCOMPARE(skin->radiusSize(), radius);
        // The button is bar-sized by default.
        QCOMPARE(button->implicitWidth(),
                 qreal(core.width() + 2 * LayoutUtil::gridPaddingHorizontal()));
        QCOMPARE(button->implicitHeight(),
                 qreal(core.height() + 2 * LayoutUtil::gridPaddingVertical()));
        button->setSize(QSizeF(button->implicitWidth(), button->implicitHeight()));
        QQuickItem *coreGroup = ChromeFixture::find(skin, "coreGroup");
        QCOMPARE(coreGroup->size(), QSizeF(core));
        QCOMPARE(coreGroup->position(),
                 QPointF(LayoutUtil::gridPaddingHorizontal(), LayoutUtil::gridPaddingVertical()));
    }

    // What each skin state shows.
    void statesShowTheirParts_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("core");
        QTest::addColumn<bool>("busyGroup");
        QTest::addColumn<bool>("innerShadow");
        QTest::newRow("up") << "type"
                            << "up" << true << false << false;
        QTest::newRow("down") << "press"
                              << "down" << true << false << true;
        QTest::newRow("disabled") << "none"
                                  << "disabled" << false << false << false;
        QTest::newRow("busy") << "busy"
                              << "busy" << false << true << false;
    }
    void statesShowTheirParts()
    {
        QFETCH(QString, setup);
        QFETCH(QString, state);
        QFETCH(bool, core);
        QFETCH(bool, busyGroup);
        QFETCH(bool, innerShadow);
        ChromeFixture f;
        TypedButton *button = makeButton(f, setup == "none" ? "" : "type: 'back'");
        if (setup == "busy")
            button->setBusy(true);
        QVERIFY(f.settle());
        QTest::mouseMove(&f.view, QPoint(400, 700)); // the pointer away from the button
        if (setup == "press")
            QTest::mousePress(&f.view, Qt::LeftButton, {}, ChromeFixture::centreOf(button));
        button->validateSkinState();
        TypedButtonSkinBase *skin = skinOf(button);
        QCOMPARE(skin->state(), state);
        QCOMPARE(ChromeFixture::find(skin, "coreGroup")->isVisible(), core);
        QCOMPARE(ChromeFixture::find(skin, "busyGroup")->isVisible(), busyGroup);
        QCOMPARE(ChromeFixture::find(skin, "innerShadowGroup")->isVisible(), innerShadow);
        auto *icon = ChromeFixture::find(skin, "iconImage");
        const qreal offset = state == "down" ? 1 : 0;
        QCOMPARE(ChromeFixture::read(icon, "anchors.horizontalCenterOffset").toReal(), offset);
        QCOMPARE(ChromeFixture::read(icon, "anchors.verticalCenterOffset").toReal(), offset);
        QCOMPARE(ChromeFixture::read(icon, "source").toUrl(),
                 state == "down" ? skin->iconImageSourceDown() : skin->iconImageSource());
        if (setup == "press")
            QTest::mouseRelease(&f.view, Qt::LeftButton, {}, ChromeFixture::centreOf(button));
    }

    // Pressed, the border and two stops take the pressed colours and the
    // second stop turns opaque.
    void pressedColours()
    {
        ChromeFixture f;
        TypedButton *button = makeButton(f, "type: 'back'; scheme: 'white'");
        QVERIFY(f.settle());
        TypedButtonSkinBase *skin = skinOf(button);
        QQuickItem *fill = ChromeFixture::find(skin, "borderAndFillRect");
        auto stops = [fill] {
            const QVariant value = fill->property("gradient");
            QObject *gradient = value.metaType() == QMetaType::fromType<QJSValue>()
                                    ? value.value<QJSValue>().toQObject()
                                    : value.value<QObject *>();
            QList<QColor> colors;
            if (!gradient)
                return colors;
            const QQmlListReference list(gradient, "stops");
            for (qsizetype i = 0; i < list.count(); ++i)
                colors << list.at(i)->property("color").value<QColor>();
            return colors;
        };
        const QList<QColor> normal = stops();
        QCOMPARE(normal.size(), 2);
        QVERIFY(normal.at(1).alphaF() < 1);
        QCOMPARE(ChromeFixture::read(fill, "border.color").value<QColor>(), skin->borderColor());
        QTest::mousePress(&f.view, Qt::LeftButton, {}, ChromeFixture::centreOf(button));
        button->validateSkinState();
        const QList<QColor> pressed = stops();
        QCOMPARE(pressed.at(0), skin->selectedColorLight());
        QCOMPARE(pressed.at(1), skin->selectedColor());
        QCOMPARE(pressed.at(1).alphaF(), 1.0f);
        QCOMPARE(ChromeFixture::read(fill, "border.color").value<QColor>(),
                 skin->selectedColorDark());
        QTest::mouseRelease(&f.view, Qt::LeftButton, {}, ChromeFixture::centreOf(button));
    }
};

QTEST_MAIN(tst_TypedButtonSkin)
#include "tst_TypedButtonSkin.moc"
