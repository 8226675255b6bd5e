#include "QuickFixture.h"
#include "TestDevice.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "assets/bitmaps/ListCaretBitmap.h"
#include "assets/bitmaps/ListCaretSelectedBitmap.h"
#include "core/AppContext.h"
#include "core/RowCollection.h"
#include "database/Database.h"
#include "database/PostDAO.h"
#include "platform/StyleManager.h"
#include "renderers/ListItemRendererBase.h"
#include "utils/AppUtil.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QTest>

#include <memory>

// The list row in the real plain list skin: what it shows of a record by
// device, its state among its rows, its label colours, caret and corners.
class tst_ListItemRenderer : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestStorage> m_storage;

    // A plain list skin, or a list of home-screen rows, filled with rows.
    static QQuickItem *makeList(QuickFixture &f, const QVariantList &rows, bool startPage = false)
    {
        QByteArray qml =
            startPage
                ? "import QtQuick\nimport Wendrel\nListView {\n width: 480; height: 800\n"
                  " property alias listCollection: rows\n RowCollection { id: rows }\n model: "
                  "rows\n"
                  " currentIndex: -1\n delegate: ListItemRenderer {\n  required record\n"
                  "  required property int index\n  objectName: \"row\" + index\n  displayMode: "
                  "\"startPage\"\n"
                  "  width: ListView.view.width; height: implicitHeight\n  owner: ListView.view\n"
                  "  itemIndex: index\n  selected: ListView.isCurrentItem\n }\n}"
                : "import Wendrel\nListPageSkin { width: 480; height: 800 }";
        auto *item = f.make(qml);
        if (item)
            item->property("listCollection").value<RowCollection *>()->reset(rows);
        f.settle();
        return item;
    }

    static QQuickItem *listOf(QQuickItem *item)
    {
        auto *list = QuickFixture::find(item, QStringLiteral("list"));
        return list ? list : item;
    }

    // The list's own delegate for index (rows of a refill before may still
    // be waiting for deletion).
    static ListItemRendererBase *row(QQuickItem *root, int index)
    {
        QQuickItem *list = QuickFixture::find(root, QStringLiteral("list"));
        if (!list)
            list = root;
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, index));
        return qobject_cast<ListItemRendererBase *>(item);
    }

    static QQuickItem *part(ListItemRendererBase *row, const char *name)
    {
        return QuickFixture::find(row, QLatin1String(name));
    }

    static QVariantList titled(int n)
    {
        QVariantList rows;
        for (int i = 0; i < n; ++i)
            rows.append(QVariantMap{{"id", QString::number(i)},
                                    {"title", QStringLiteral("Row %1").arg(i)}});
        return rows;
    }

private slots:
    void init()
    {
        m_storage = std::make_unique<TestStorage>();
        AppContext::instance()->db()->init("local.db", "assets/database/base.db",
                                           AppUtil::version());
        QVERIFY(AppContext::instance()->db()->conn().isOpen());
    }

    void cleanup()
    {
        StyleManager::instance()->clearAll();
        AppContext::instance()->db()->conn().close();
        m_storage.reset();
    }

    // Every row of the seed's recent posts shows its own title.
    void seedRowsShowTheirTitles()
    {
        TestDevice device(160);
        QuickFixture f;
        PostDAO dao;
        dao.setLimit(15);
        const QVariantList rows = dao.find();
        QVERIFY(rows.size() > 3);
        QQuickItem *skin = makeList(f, rows);
        QVERIFY2(skin, qPrintable(f.error()));
        for (int i = 0; i < 3; ++i) {
            ListItemRendererBase *r = row(skin, i);
            QVERIFY(r);
            QCOMPARE(part(r, "titleField")->property("text").toString(),
                     rows.at(i).toMap().value("title").toString());
            QCOMPARE(part(r, "imageGroup")->isVisible(),
                     !rows.at(i).toMap().value("image_normal_url").toString().isEmpty());
            QVERIFY(r->height() >= r->minHeight());
        }
    }

    void stateByPosition_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("topLine");
        QTest::newRow("single") << 1 << 0 << false << "normalAndFirstAndLast" << false;
        QTest::newRow("single selected") << 1 << 0 << true << "selectedAndFirstAndLast" << false;
        QTest::newRow("first") << 3 << 0 << false << "normalAndFirst" << false;
        QTest::newRow("first selected") << 3 << 0 << true << "selectedAndFirst" << false;
        QTest::newRow("middle") << 3 << 1 << false << "normalOnly" << true;
        QTest::newRow("middle selected") << 3 << 1 << true << "selectedOnly" << true;
        QTest::newRow("last") << 3 << 2 << false << "normalAndLast" << true;
        QTest::newRow("last selected") << 3 << 2 << true << "selectedAndLast" << true;
    }

    void stateByPosition()
    {
        QFETCH(int, rows);
        QFETCH(int, index);
        QFETCH(bool, selected);
        QFETCH(QString, state);
        QFETCH(bool, topLine);
        TestDevice device(160);
        QuickFixture f;
        QQuickItem *skin = makeList(f, titled(rows));
        QVERIFY2(skin, qPrintable(f.error()));
        if (selected)
            listOf(skin)->setProperty("currentIndex", index);
        ListItemRendererBase *r = row(skin, index);
        QVERIFY(r);
        QCOMPARE(r->rendererState(), state);
        QCOMPARE(r->state(), state);
        QCOMPARE(r->getCurrentRendererState(), state);
        const QColor line = QuickFixture::read(part(r, "borderTopRect"), "color").value<QColor>();
        QCOMPARE(line.alpha() > 0, topLine);
        QCOMPARE(r->property("gradientTopPosition").toReal() == 0, selected);
    }

    void display_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("abstract");
        QTest::addColumn<bool>("image");
        const QVariantMap full{{"title", "Harbour opens"},
                               {"abstract", "The new pier is open."},
                               {"image_normal_url", "http://127.0.0.1:1/pier.jpg"}};
        const QSize phone(480, 800);
        const QSize tablet(800, 1280);
        QTest::newRow("phone") << phone << full << "Harbour opens"
                               << "" << true;
        QTest::newRow("tablet") << tablet << full << "Harbour opens"
                                << "The new pier is open." << true;
        QTest::newRow("tablet 722") << QSize(722, 1024) << full << "Harbour opens"
                                    << "The new pier is open." << true;
        QTest::newRow("tablet, no abstract")
            << tablet << QVariantMap{{"title", "T"}, {"abstract", ""}} << "T"
            << "" << false;
        QTest::newRow("page title")
            << phone << QVariantMap{{"title", ""}, {"pageTitle", "Press"}} << "Press"
            << "" << false;
        QTest::newRow("no title at all") << phone << QVariantMap{{"id", "1"}} << ""
                                         << "" << false;
    }

    void display()
    {
        QFETCH(QSize, screen);
        QFETCH(QVariantMap, record);
        QFETCH(QString, title);
        QFETCH(QString, abstract);
        QFETCH(bool, image);
        TestDevice device(160, screen);
        QuickFixture f(screen);
        QQuickItem *skin = makeList(f, {record});
        QVERIFY2(skin, qPrintable(f.error()));
        ListItemRendererBase *r = row(skin, 0);
        QVERIFY(r);
        QCOMPARE(part(r, "titleField")->property("text").toString(), title);
        QCOMPARE(part(r, "titleField")->isVisible(), !title.isEmpty());
        QCOMPARE(part(r, "abstractField")->property("text").toString(), abstract);
        QCOMPARE(part(r, "abstractField")->isVisible(), !abstract.isEmpty());
        QCOMPARE(part(r, "imageGroup")->isVisible(), image);
        QCOMPARE(part(r, "associatedImage")->isEnabled(), image);
        QCOMPARE(part(r, "abstractField")->property("maximumLineCount").toInt(), 4);
    }

    // A reused row follows its new record.
    void reusedRowFollowsItsRecord()
    {
        TestDevice device(160);
        QuickFixture f;
        QQuickItem *skin = makeList(
            f, {QVariantMap{{"title", "A"}, {"image_normal_url", "http://127.0.0.1:1/a.jpg"}}});
        ListItemRendererBase *r = row(skin, 0);
        QVERIFY(r);
        r->setRecord(QVariantMap{{"pageTitle", "B"}});
        QCOMPARE(part(r, "titleField")->property("text").toString(), QStringLiteral("B"));
        QVERIFY(!part(r, "imageGroup")->isVisible());
    }

    void selectionColours_data()
    {
        QTest::addColumn<QVariantMap>("title");
        QTest::addColumn<QColor>("own");
        QTest::addColumn<QColor>("chosen");
        QTest::newRow("black, white when selected")
            << QVariantMap{{"color", 0x000000}, {"selectedColor", 0xffffff}} << QColor(Qt::black)
            << QColor(Qt::white);
        QTest::newRow("no selected colour")
            << QVariantMap{{"color", 0x336699}} << QColor(0x336699) << QColor(0x336699);
    }

    void selectionColours()
    {
        QFETCH(QVariantMap, title);
        QFETCH(QColor, own);
        QFETCH(QColor, chosen);
        StyleManager::instance()->setDeclaration(ListItemRendererBase::TITLE_SELECTOR, title);
        TestDevice device(160);
        QuickFixture f;
        QQuickItem *skin = makeList(f, titled(2));
        ListItemRendererBase *r = row(skin, 0);
        QVERIFY(r);
        const ListCaretBitmap caret;
        const ListCaretSelectedBitmap selectedCaret;
        QCOMPARE(part(r, "titleField")->property("color").value<QColor>(), own);
        QCOMPARE(part(r, "caretImage")->property("source").toUrl(), caret.source());
        listOf(skin)->setProperty("currentIndex", 0);
        QCOMPARE(part(r, "titleField")->property("color").value<QColor>(), chosen);
        QCOMPARE(part(r, "caretImage")->property("source").toUrl(), selectedCaret.source());
        QVERIFY(part(r, "associatedImage")->property("selected").toBool());
        listOf(skin)->setProperty("currentIndex", -1);
        QCOMPARE(part(r, "titleField")->property("color").value<QColor>(), own);
        QCOMPARE(part(r, "caretImage")->property("source").toUrl(), caret.source());
        QVERIFY(!part(r, "associatedImage")->property("selected").toBool());
    }

    void startPageCorners_data()
    {
        QTest::addColumn<int>("density");
        QTest::addColumn<int>("radius");
        QTest::newRow("160") << 160 << 4;
        QTest::newRow("240") << 240 << 6;
        QTest::newRow("320") << 320 << 8;
    }

    void startPageCorners()
    {
        QFETCH(int, density);
        QFETCH(int, radius);
        TestDevice device(density);
        QuickFixture f;
        QQuickItem *list = makeList(f, titled(1), true);
        QVERIFY2(list, qPrintable(f.error()));
        QCOMPARE(row(list, 0)->bottomRadius(), 0);

        list->property("listCollection").value<RowCollection *>()->reset(titled(2));
        QTRY_VERIFY(row(list, 1));
        QCOMPARE(row(list, 0)->bottomRadius(), 0);
        QCOMPARE(row(list, 1)->bottomRadius(), radius);
        QCOMPARE(QuickFixture::read(part(row(list, 1), "bgRect"), "radius").toInt(), radius);

        list->property("listCollection").value<RowCollection *>()->reset(titled(3));
        QTRY_VERIFY(row(list, 2));
        QCOMPARE(row(list, 1)->rendererState(), QStringLiteral("normalOnly"));
        QCOMPARE(row(list, 1)->bottomRadius(), 0);
        QCOMPARE(row(list, 2)->bottomRadius(), radius);

        // A row added after the last one takes the corners over.
        list->property("listCollection").value<RowCollection *>()->append(titled(4).last());
        QTRY_VERIFY(row(list, 3));
        QCOMPARE(row(list, 2)->bottomRadius(), 0);
        QCOMPARE(row(list, 3)->bottomRadius(), radius);
    }

    // The plain lists never round.
    void plainListStaysSquare()
    {
        TestDevice device(320);
        QuickFixture f;
        QQuickItem *skin = makeList(f, titled(2));
        QCOMPARE(row(skin, 1)->rendererState(), QStringLiteral("normalAndLast"));
        QCOMPARE(row(skin, 1)->bottomRadius(), 0);
    }
};

QTEST_MAIN(tst_ListItemRenderer)
#include "tst_ListItemRenderer.moc"
