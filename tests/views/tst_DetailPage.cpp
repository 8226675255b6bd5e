#include "ScreenShell.h"

#include "components/HTMLTextField.h"
#include "components/PageActionBar.h"
#include "components/TypedButton.h"
#include "models/PageClass.h"
#include "platform/StyleManager.h"
#include "utils/LayoutUtil.h"
#include "views/DetailPage.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// A detail screen over rows the test sets, counting what the base calls.
class SampleDetailPage : public DetailPage
{
    Q_OBJECT

public:
    static inline QVariantList storedRows;
    int loads = 0;
    int syncs = 0;

    QVariantList find() override { return storedRows; }
    void add(const QVariant &row) { listAddItem(row); }

protected:
    void contentLoad() override { ++loads; }
    void sync() override
    {
        DetailPage::sync();
        ++syncs;
    }
};

// A screen to cover the detail screen with.
class CoverPage : public Page
{
    Q_OBJECT
};

class tst_DetailPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenShell> m_world;

    Node *sample(const QVariantMap &init = {})
    {
        Node *node = m_world->node(init);
        node->setPageClass(PageClass(QStringLiteral("SampleDetailPage")));
        return node;
    }

    SampleDetailPage *open(Node *node)
    {
        m_world->pages->nav(node);
        m_world->fire(PageNavigator::ACTIVATE_TIMER);
        return m_world->top<SampleDetailPage>();
    }

private slots:
    void initTestCase()
    {
        qmlRegisterType<SampleDetailPage>("Wendrel", 1, 0, "SampleDetailPage");
        qmlRegisterType<CoverPage>("Wendrel", 1, 0, "CoverPage");
    }

    void init()
    {
        SampleDetailPage::storedRows.clear();
        m_world = std::make_unique<ScreenShell>();
        QVERIFY2(m_world->ready(), qPrintable(m_world->error()));
    }
    void cleanup()
    {
        m_world.reset();
        StyleManager::instance()->clearAll();
    }

    void layoutIsBuiltIn()
    {
        SampleDetailPage *page = open(sample());
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        QCOMPARE(page->destructionPolicy(), View::POLICY_AUTO);
        for (const QString &name : DetailPage::MEMBERS)
            QVERIFY2(page->member(name), qPrintable(name));
        QVERIFY(page->listCollection());
        QVERIFY(qobject_cast<HTMLTextField *>(page->member("contentField")));
        // Nothing shows before a value does.
        for (const char *name : {"headGroup", "bodyGroup", "imageGroup", "list"})
            QVERIFY2(!page->isShown(name), name);
        QVERIFY(page->imageDisplay().isEmpty());
        QVERIFY(!page->imageDisplay().isNull());
        QVERIFY(page->titleDisplay().isNull());
        // The overlay covers the whole screen and follows it.
        QCOMPARE(page->member("interfaceGroup")->size(), page->size());
        page->setSize(QSizeF(300, 420));
        QCOMPARE(page->member("interfaceGroup")->size(), QSizeF(300, 420));
    }

    void groupsFollowTheirFields_data()
    {
        QTest::addColumn<QStringList>("values"); // title, subtitle, date, byline, content
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing") << QStringList{"", "", "", "", ""} << QStringList{};
        QTest::newRow("title") << QStringList{"T", "", "", "", ""}
                               << QStringList{"titleField", "headGroup"};
        QTest::newRow("date only")
            << QStringList{"", "", "D", "", ""} << QStringList{"dateField", "headGroup"};
        QTest::newRow("subtitle and byline")
            << QStringList{"", "S", "", "B", ""}
            << QStringList{"subtitleField", "headGroup", "bylineField", "bodyGroup"};
        QTest::newRow("content") << QStringList{"", "", "", "", "<p>c</p>"}
                                 << QStringList{"contentField", "bodyGroup"};
        QTest::newRow("all") << QStringList{"T", "S", "D", "B", "C"}
                             << QStringList{"titleField", "subtitleField", "dateField",
                                            "headGroup",  "bylineField",   "contentField",
                                            "bodyGroup"};
    }
    void groupsFollowTheirFields()
    {
        QFETCH(QStringList, values);
        QFETCH(QStringList, shown);
        SampleDetailPage *page = open(sample());
        // From everything shown to the values of the row.
        for (const char *p :
             {"titleDisplay", "subtitleDisplay", "dateDisplay", "bylineDisplay", "contentDisplay"})
            page->setProperty(p, QStringLiteral("x"));
        page->setTitleDisplay(values[0]);
        page->setSubtitleDisplay(values[1]);
        page->setDateDisplay(values[2]);
        page->setBylineDisplay(values[3]);
        page->setContentDisplay(values[4]);
        for (const char *name : {"titleField", "subtitleField", "dateField", "headGroup",
                                 "bylineField", "contentField", "bodyGroup"})
            QCOMPARE(page->isShown(name), shown.contains(QLatin1String(name)));
        if (!values[0].isEmpty())
            QCOMPARE(page->member("titleField")->property("text").toString(), values[0]);
        // Hidden members take no room.
        if (!shown.contains("headGroup"))
            QCOMPARE(page->member("bodyGroup")->y(), page->member("headGroup")->y());
    }

    void equalValueChangesNothing()
    {
        SampleDetailPage *page = open(sample());
        QSignalSpy changed(page, &DetailPage::titleDisplayChanged);
        page->setTitleDisplay("About");
        page->member("titleField")->setProperty("text", "edited elsewhere");
        page->setTitleDisplay("About");
        QCOMPARE(changed.size(), 1);
        QCOMPARE(page->member("titleField")->property("text").toString(),
                 QStringLiteral("edited elsewhere"));
        page->setTitleDisplay("");
        QCOMPARE(changed.size(), 2);
        QVERIFY(!page->isShown("titleField"));
        QVERIFY(!page->isShown("headGroup"));
    }

    void imageDisplay_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("address") << "qrc:/qt/qml/Wendrel/none.png" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("absent") << QString() << false;
    }
    void imageDisplay()
    {
        QFETCH(QString, value);
        QFETCH(bool, shown);
        SampleDetailPage *page = open(sample());
        page->setImageDisplay("qrc:/qt/qml/Wendrel/before.png");
        page->setImageDisplay(value);
        QCOMPARE(page->imageDisplay(), shown ? value : QStringLiteral(""));
        QVERIFY(!page->imageDisplay().isNull());
        QCOMPARE(page->member("imageField")->property("source").toUrl(),
                 QUrl(page->imageDisplay()));
        QCOMPARE(page->isShown("imageGroup"), shown);
    }

    void stylesShapeTheLayout_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QVariantMap>("styles");
        QTest::addColumn<QList<qreal>>("read"); // gap, padding, border, height, width
        QTest::newRow("unset") << "DetailPage" << QVariantMap{} << QList<qreal>{0, 0, 0, 0, 0};
        QTest::newRow("base") << "DetailPage"
                              << QVariantMap{{"gap", 6},
                                             {"padding", 9},
                                             {"imageBorderSize", 2},
                                             {"imageHeight", 120},
                                             {"imageWidth", 200}}
                              << QList<qreal>{6, 9, 2, 120, 200};
        QTest::newRow("own class")
            << "SampleDetailPage" << QVariantMap{{"gap", "4"}} << QList<qreal>{4, 0, 0, 0, 0};
    }
    void stylesShapeTheLayout()
    {
        QFETCH(QString, selector);
        QFETCH(QVariantMap, styles);
        QFETCH(QList<qreal>, read);
        StyleManager::instance()->setDeclaration(selector, styles);
        SampleDetailPage *page = open(sample());
        QCOMPARE(page->groupGap(), read[0]);
        QCOMPARE(page->groupPadding(), read[1]);
        QCOMPARE(page->imageBorderSize(), read[2]);
        QCOMPARE(page->imageHeight(), read[3]);
        QCOMPARE(page->imageWidth(), read[4]);
        QCOMPARE(page->radiusSize(), LayoutUtil::radiusSize());
    }

    void fillTakesTheFirstRow_data()
    {
        QTest::addColumn<QVariantList>("rows");
        QTest::addColumn<int>("loads");
        QTest::newRow("none") << QVariantList{} << 0;
        QTest::newRow("two") << QVariantList{QVariantMap{{"id", "a"}}, QVariantMap{{"id", "b"}}}
                             << 1;
    }
    void fillTakesTheFirstRow()
    {
        QFETCH(QVariantList, rows);
        QFETCH(int, loads);
        SampleDetailPage::storedRows = rows;
        SampleDetailPage *page = open(sample());
        QCOMPARE(page->loads, loads);
        QCOMPARE(page->daoRecord(), rows.isEmpty() ? QVariantMap() : rows.first().toMap());
    }

    // A new timer on every activation, also after coming back; leaving
    // before it fires syncs nothing.
    void syncsOnEveryActivation()
    {
        SampleDetailPage *page = open(sample());
        QVERIFY(page->syncTimer());
        QCOMPARE(page->syncTimer()->interval(), 3333);
        QVERIFY(page->syncTimer()->isSingleShot());
        QPointer<SampleDetailPage> first(page);
        Node *cover = m_world->node({{"title", "Cover"}});
        cover->setPageClass(PageClass(QStringLiteral("CoverPage")));
        m_world->pages->nav(cover);
        m_world->fire(PageNavigator::ACTIVATE_TIMER);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        m_world->pages->back();
        m_world->fire(PageNavigator::ACTIVATE_TIMER);
        page = m_world->top<SampleDetailPage>();
        QVERIFY(page);
        QCOMPARE(page->syncs, 0);
        QVERIFY(page->syncTimer());
        QMetaObject::invokeMethod(page->syncTimer(), "timeout");
        QCOMPARE(page->syncs, 1);
        // It has no store, so nothing went out and nothing is left busy.
        QVERIFY(!m_world->pages->pageActionBar()->actionButton()->busy());
    }

    void navNodePrepTakesTheShownTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("pageTitle");
        QTest::newRow("shown title") << "About us"
                                     << "About us";
        QTest::newRow("no title") << ""
                                  << "Row page title";
    }
    void navNodePrepTakesTheShownTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, pageTitle);
        SampleDetailPage *page = open(sample({{"icon", "people"}}));
        page->setTitleDisplay(title);
        Node next({{"pageTitle", "Row page title"}});
        page->navNodePrep(&next);
        QCOMPARE(next.pageTitle(), pageTitle);
        QCOMPARE(next.icon(), QStringLiteral("people"));
    }

    void relatedRowOpensItsNode()
    {
        SampleDetailPage *page = open(sample());
        const QVariantMap row{{"title", "Related"}, {"resource", "posts-x"}, {"labelId", "L1"}};
        page->add(row);
        QVERIFY(page->isShown("list"));
        QCOMPARE(page->listCollection()->rows(), QVariantList{row});
        QCOMPARE(page->member("list")->property("count").toInt(), 1);
        // The screen copies the node it is handed; this one stays the test's.
        const std::unique_ptr<Node> next(Page::nodeFromRow(row));
        next->setPageClass(PageClass(QStringLiteral("CoverPage")));
        page->listChange(QVariant::fromValue(next.get()));
        m_world->fire(PageNavigator::ACTIVATE_TIMER);
        auto *top = m_world->top<CoverPage>();
        QVERIFY(top);
        QCOMPARE(top->node()->resource(), QStringLiteral("posts-x"));
        QCOMPARE(top->node()->param("labelId").toString(), QStringLiteral("L1"));
    }
};

QTEST_MAIN(tst_DetailPage)
#include "tst_DetailPage.moc"
