#include "models/Node.h"
#include "models/PageRegistry.h"

#include <QQuickItem>
#include <QTest>

namespace fixture {
// Its class name carries the namespace, so it is no page name.
class ScreenOutsideTable : public QQuickItem
{
    Q_OBJECT
};
} // namespace fixture

class tst_PageRegistry : public QObject
{
    Q_OBJECT

private slots:
    void everyPageNameJoins_data()
    {
        QTest::addColumn<QString>("pageName");
        for (const char *name : {"BlockListPage",
                                 "BlockWebPage",
                                 "BookmarkListPage",
                                 "ClassDetailPage",
                                 "ContactListPage",
                                 "FlickrListPage",
                                 "GalleryListPage",
                                 "ImageListPage",
                                 "LabelListPage",
                                 "ListPage",
                                 "MenuListPage",
                                 "NodeListPage",
                                 "PageDetailPage",
                                 "PageDetailWebPage",
                                 "PageListPage",
                                 "PostDetailPage",
                                 "PostListPage",
                                 "StartPage",
                                 "TeacherDetailPage",
                                 "TeacherListPage",
                                 "TweetListPage",
                                 "TypeListPage",
                                 "WebPage",
                                 "YouTubePlaylistListPage",
                                 "YouTubeVideoListPage"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyPageNameJoins()
    {
        QFETCH(QString, pageName);
        QVERIFY(PageRegistry::isPageName(pageName));
        QVERIFY(PageRegistry::add(pageName, [pageName] {
            auto *screen = new QQuickItem;
            screen->setObjectName(pageName);
            return screen;
        }));

        const PageClass found = PageRegistry::findPageClass(pageName);
        QCOMPARE(found.name(), pageName);
        std::unique_ptr<QQuickItem> screen(found.create());
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), pageName);
        QCOMPARE(Node({{"pageName", pageName}}).pageClass(), found);
    }

    void tableHoldsNoOtherName() { QCOMPARE(PageRegistry::pageNames().size(), 25); }

    void namesOutsideTableFindNone_data()
    {
        QTest::addColumn<QString>("pageName");
        QTest::newRow("empty") << QString("");
        QTest::newRow("none") << QString();
        QTest::newRow("screen base") << QString("Page");
        QTest::newRow("detail base") << QString("DetailPage");
        QTest::newRow("other case") << QString("startPage");
        QTest::newRow("trailing blank") << QString("StartPage ");
        QTest::newRow("unknown") << QString("SettingsPage");
    }
    void namesOutsideTableFindNone()
    {
        QFETCH(QString, pageName);
        QVERIFY(!PageRegistry::isPageName(pageName));
        QVERIFY(!PageRegistry::add(pageName, [] { return new QQuickItem; }));
        QVERIFY(PageRegistry::findPageClass(pageName).isNull());
        QVERIFY(Node({{"pageName", pageName}}).pageClass().isNull());
    }

    void joinsUnderOwnClassName()
    {
        QVERIFY(!PageRegistry::add<fixture::ScreenOutsideTable>());
        QVERIFY(
            PageRegistry::findPageClass(QStringLiteral("fixture::ScreenOutsideTable")).isNull());
    }

    void entryWithoutFactoryRefused()
    {
        QVERIFY(!PageRegistry::add(QStringLiteral("WebPage"), PageClass::Factory()));
    }

    void classOfNoneMakesNothing()
    {
        QVERIFY(PageClass().isNull());
        QCOMPARE(PageClass().create(), nullptr);
    }
};

QTEST_MAIN(tst_PageRegistry)
#include "tst_PageRegistry.moc"
