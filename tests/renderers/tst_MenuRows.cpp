#include "Contrast.h"
#include "QuickFixture.h"
#include "TestDevice.h"

#include "core/ColorBrightness.h"
#include "models/Node.h"
#include "platform/Fonts.h"
#include "platform/StyleManager.h"
#include "renderers/MenuListItemRendererBase.h"
#include "renderers/MenuListSectionItemRendererBase.h"
#include "utils/LayoutUtil.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

// The drawer's entry and section rows, drawn by their QML files in an
// offscreen window, inside an owner list of three rows.
class tst_MenuRows : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuickFixture> m_fixture;

    template<typename T>
    T *row(const char *file, int index)
    {
        QObject *root = m_fixture->create(
            QByteArray("import QtQuick\nimport Wendrel\nItem { width: 300; height: 200\n"
                       "    Item { id: owner; objectName: \"owner\"; property int count: 3 }\n"
                       "    ")
            + file + " { objectName: \"row\"; width: 300; owner: owner; itemIndex: "
            + QByteArray::number(index) + " }\n}");
        return root ? QuickFixture::find<T>(root, QStringLiteral("row")) : nullptr;
    }

    static QVariant node(const QVariantMap &init, QObject *owner)
    {
        return QVariant::fromValue(new Node(init, owner));
    }

private slots:
    void init()
    {
        Fonts::registerAll();
        m_fixture = std::make_unique<QuickFixture>();
    }
    void cleanup()
    {
        m_fixture.reset();
        StyleManager::instance()->clearDeclaration(QStringLiteral("MenuListItemRenderer"));
        StyleManager::instance()->clearDeclaration(QStringLiteral("MenuListSectionItemRenderer"));
    }

    void entryColoursFollowItsBackground()
    {
        StyleManager::instance()->setDeclaration(
            QStringLiteral("MenuListItemRenderer"),
            {{"backgroundColor", 0x336699}, {"paddingLeft", 10}});
        auto *entry = row<MenuListItemRendererBase>("MenuListItemRenderer", 0);
        QVERIFY2(entry, qPrintable(m_fixture->error()));
        entry->setRecord(QVariantMap{{"title", "Press Releases"}});
        QCOMPARE(entry->bgFillColor(), QColor(QRgb(0x336699)));
        QCOMPARE(entry->borderTopColor(), QColor(QRgb(ColorBrightness::adjustRgb(0x336699, 20))));
        QCOMPARE(entry->borderBottomColor(),
                 QColor(QRgb(ColorBrightness::adjustRgb(0x336699, -20))));
        QCOMPARE(entry->borderTopColor(), QColor(0x5c, 0x85, 0xad));
        QCOMPARE(entry->bgFillColorSelected(), QColor(QRgb(LayoutUtil::chromeColorLighter())));
        // Styles the sheet leaves unset are 0.
        QCOMPARE(entry->paddingTop(), 0);
        QCOMPARE(entry->gap(), 0);
        QCOMPARE(entry->shadowX(), 9);
        QCOMPARE(entry->shadowY(), -2);
        QCOMPARE(entry->titleWidth(), LayoutUtil::gutterWidth());
    }

    void entryStateFollowsSelection()
    {
        auto *entry = row<MenuListItemRendererBase>("MenuListItemRenderer", 0);
        QVERIFY2(entry, qPrintable(m_fixture->error()));
        entry->setRecord(QVariantMap{{"title", "About"}});
        auto *highlight = QuickFixture::find<QQuickItem>(entry, QStringLiteral("bgFillSelected"));
        auto *shadow = QuickFixture::find<QQuickItem>(entry, QStringLiteral("titleFieldShadow"));
        QCOMPARE(entry->state(), QStringLiteral("normal"));
        QVERIFY(!highlight->isVisible());
        QVERIFY(shadow->isVisible());
        entry->setSelected(true);
        QCOMPARE(entry->state(), QStringLiteral("selected"));
        QVERIFY(highlight->isVisible());
        QVERIFY(!shadow->isVisible());
        entry->setSelected(false);
        QCOMPARE(entry->state(), QStringLiteral("normal"));
    }

    // Titles read on the row's fill, the chosen entry's on the highlight.
    void titlesAreReadable_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("selected");
        QTest::newRow("entry") << QByteArray("MenuListItemRenderer") << false;
        QTest::newRow("chosen entry") << QByteArray("MenuListItemRenderer") << true;
        QTest::newRow("section") << QByteArray("MenuListSectionItemRenderer") << false;
    }
    void titlesAreReadable()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, selected);
        auto *r = row<MenuRowRendererBase>(file.constData(), 0);
        QVERIFY2(r, qPrintable(m_fixture->error()));
        r->setRecord(QVariantMap{{"title", "Press Releases"}});
        r->setSelected(selected);
        const QColor text =
            QuickFixture::read(QuickFixture::find<QObject>(r, QStringLiteral("titleField")),
                               "color")
                .value<QColor>();
        auto *entry = qobject_cast<MenuListItemRendererBase *>(r);
        const QColor ground = selected ? entry->bgFillColorSelected() : r->bgFillColor();
        const double ratio = contrastRatio(text, ground);
        QVERIFY2(ratio >= BODY_TEXT_CONTRAST, qPrintable(QString::number(ratio)));
    }

    void bottomLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("shown");
        QTest::newRow("entry in the middle") << QByteArray("MenuListItemRenderer") << 1 << true;
        QTest::newRow("entry last") << QByteArray("MenuListItemRenderer") << 2 << false;
        QTest::newRow("section last") << QByteArray("MenuListSectionItemRenderer") << 2 << true;
    }
    void bottomLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, index);
        QFETCH(bool, shown);
        auto *r = row<MenuRowRendererBase>(file.constData(), index);
        QVERIFY2(r, qPrintable(m_fixture->error()));
        r->setRecord(QVariantMap{{"title", "x"}});
        QCOMPARE(r->borderBottomShown(), shown);
        QCOMPARE(QuickFixture::find<QQuickItem>(r, QStringLiteral("borderBottom"))->isVisible(),
                 shown);
    }

    void lastRowMovesWithTheList()
    {
        auto *entry = row<MenuListItemRendererBase>("MenuListItemRenderer", 1);
        QVERIFY2(entry, qPrintable(m_fixture->error()));
        entry->setRecord(QVariantMap{{"title", "x"}});
        QVERIFY(entry->borderBottomShown());
        // A reused row moved to the end, then the list grows past it.
        entry->setItemIndex(2);
        QVERIFY(!entry->borderBottomShown());
        entry->owner()->setProperty("count", 4);
        entry->setRecord(QVariantMap{{"title", "x"}});
        QVERIFY(entry->borderBottomShown());
    }

    void titles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("text");
        QTest::newRow("entry title") << QByteArray("MenuListItemRenderer")
                                     << QVariantMap{{"title", "In the News"}} << "In the News"
                                     << "In the News";
        QTest::newRow("entry page title") << QByteArray("MenuListItemRenderer")
                                          << QVariantMap{{"pageTitle", "Featured"}} << "Featured"
                                          << "Featured";
        QTest::newRow("entry none") << QByteArray("MenuListItemRenderer") << QVariantMap{} << ""
                                    << "";
        QTest::newRow("section upper case")
            << QByteArray("MenuListSectionItemRenderer") << QVariantMap{{"title", "News"}} << "News"
            << "NEWS";
        QTest::newRow("section page title") << QByteArray("MenuListSectionItemRenderer")
                                            << QVariantMap{{"pageTitle", "My Items"}} << "My Items"
                                            << "MY ITEMS";
    }
    void titles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QVariantMap, record);
        QFETCH(QString, display);
        QFETCH(QString, text);
        auto *r = row<MenuRowRendererBase>(file.constData(), 0);
        QVERIFY2(r, qPrintable(m_fixture->error()));
        QObject owner;
        r->setRecord(node(record, &owner));
        QCOMPARE(r->titleDisplay(), display);
        QCOMPARE(
            QuickFixture::read(QuickFixture::find<QObject>(r, QStringLiteral("titleField")), "text")
                .toString(),
            text);
        QCOMPARE(QuickFixture::read(
                     QuickFixture::find<QObject>(r, QStringLiteral("titleFieldShadow")), "text")
                     .toString(),
                 text);
    }

    void entryTitleShowsOnlyWithText()
    {
        auto *entry = row<MenuListItemRendererBase>("MenuListItemRenderer", 0);
        QVERIFY2(entry, qPrintable(m_fixture->error()));
        auto *field = QuickFixture::find<QQuickItem>(entry, QStringLiteral("titleField"));
        QSignalSpy changes(entry, &MenuRowRendererBase::titleChanged);
        entry->setRecord(QVariantMap{{"title", "Home"}});
        QVERIFY(field->isVisible());
        // An equal title changes nothing.
        entry->setRecord(QVariantMap{{"title", "Home"}, {"icon", "home"}});
        QCOMPARE(changes.count(), 1);
        entry->setRecord(QVariantMap{{"title", ""}});
        QVERIFY(!field->isVisible());
        QCOMPARE(changes.count(), 2);
    }

    void sectionIcon_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("shown");
        for (const char *name :
             {"contact", "media", "mgmt", "news", "policies", "people", "social"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        QTest::newRow("home") << QStringLiteral("home") << false;
        QTest::newRow("none") << QString() << false;
    }
    void sectionIcon()
    {
        QFETCH(QString, icon);
        QFETCH(bool, shown);
        StyleManager::instance()->setDeclaration(QStringLiteral("MenuListSectionItemRenderer"),
                                                 {{"paddingLeft", 12},
                                                  {"paddingTop", 9},
                                                  {"iconWidth", 24},
                                                  {"iconHeight", 20},
                                                  {"iconGap", 8}});
        auto *section = row<MenuListSectionItemRendererBase>("MenuListSectionItemRenderer", 0);
        QVERIFY2(section, qPrintable(m_fixture->error()));
        auto *iconField = QuickFixture::find<QQuickItem>(section, QStringLiteral("iconField"));
        // The row was drawn for an icon section before: everything is worked out afresh.
        section->setRecord(QVariantMap{{"title", "The Kesh"}, {"icon", "people"}});
        section->setRecord(QVariantMap{{"title", "Other"}, {"icon", icon}});
        m_fixture->settle();
        QCOMPARE(section->iconShown(), shown);
        QCOMPARE(iconField->isVisible(), shown);
        QCOMPARE(section->contentPaddingLeft(), shown ? 12 + 24 + 8 : 12);
        QCOMPARE(section->shadowX(), (shown ? 12 + 24 + 8 : 12) - 1);
        QCOMPARE(section->shadowY(), 7);
        if (shown) {
            QCOMPARE(iconField->x(), 12.0);
            QCOMPARE(iconField->width(), 24.0);
            QCOMPARE(iconField->height(), 20.0);
            QCOMPARE(QuickFixture::read(iconField, "status").toInt(), 1); // Image.Ready
        }
    }

    void iconArtByDensity_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("folder");
        QTest::newRow("160") << 160 << QSize(480, 800) << "160";
        QTest::newRow("240") << 240 << QSize(480, 800) << "240";
        QTest::newRow("320") << 320 << QSize(480, 800) << "320";
        QTest::newRow("high resolution at 160") << 160 << QSize(1200, 1900) << "320";
        QTest::newRow("120 takes the small art") << 120 << QSize(480, 800) << "160";
        QTest::newRow("480 takes the small art") << 480 << QSize(480, 800) << "160";
    }
    void iconArtByDensity()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        QFETCH(QString, folder);
        TestDevice device(dpi, size);
        auto *section = row<MenuListSectionItemRendererBase>("MenuListSectionItemRenderer", 0);
        QVERIFY2(section, qPrintable(m_fixture->error()));
        section->setRecord(QVariantMap{{"title", "Social"}, {"icon", "social"}});
        QCOMPARE(
            section->iconSource(),
            QUrl(QStringLiteral("qrc:/assets/bitmaps/%1/menu_section_social.png").arg(folder)));
    }
};

QTEST_MAIN(tst_MenuRows)

#include "tst_MenuRows.moc"
