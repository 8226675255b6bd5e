#include "QmlWarnings.h"
#include "models/Node.h"
#include "models/PageRegistry.h"

#include <QTest>

class tst_PageRegistry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QmlWarnings::install(); }

    void everyPageNameFindsItsClass_data()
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
    void everyPageNameFindsItsClass()
    {
        QFETCH(QString, pageName);
        QVERIFY(PageRegistry::isPageName(pageName));
        const PageClass found = PageRegistry::findPageClass(pageName);
        QVERIFY(!found.isNull());
        QCOMPARE(found.name(), pageName);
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
        QVERIFY(PageRegistry::findPageClass(pageName).isNull());
        QVERIFY(Node({{"pageName", pageName}}).pageClass().isNull());
    }

    void classOfNoneIsNull()
    {
        QVERIFY(PageClass().isNull());
        QVERIFY(PageClass(QString()).isNull());
        QCOMPARE(PageClass(), PageClass(QString()));
    }
};

QTEST_MAIN(tst_PageRegistry)
#include "tst_PageRegistry.moc"
