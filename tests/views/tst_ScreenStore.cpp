#include "PostScreenHarness.h"

#include "core/AppContext.h"
#include "views/ListPage.h"
#include "views/Page.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// Every screen opens its stores through ScreenStore. Here the content
// database file is damaged under a running reader: each screen that owns
// stores opens empty, with one warning and no store left behind, and the
// stack goes on working.
class tst_ScreenStore : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());

        // The file becomes something that is no database; the connection is
        // then opened on it again, as the reader's is until its next start.
        Database *db = AppContext::instance()->db();
        const QString path = db->file();
        db->conn().close();
        for (const char *journal : {"-wal", "-shm", "-journal"})
            QFile::remove(path + QLatin1String(journal));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(QByteArray(8192, 'x')) == 8192);
        file.close();
        QVERIFY(db->conn().open(path));
    }
    void cleanup() { m_world.reset(); }

    void damagedFileOpensScreensEmpty_data()
    {
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QVariantMap>("init");
        QTest::addColumn<int>("rows"); // the rows a list shows without its store
        const QVariantMap resource{{"resource", "r"}};
        QTest::newRow("home") << "StartPage" << QVariantMap() << 0;
        QTest::newRow("posts") << "PostListPage" << resource << 0;
        QTest::newRow("post") << "PostDetailPage" << QVariantMap{{"id", "p1"}, {"resource", "r"}}
                              << 0;
        QTest::newRow("page") << "PageDetailPage" << QVariantMap{{"name", "about"}} << 0;
        QTest::newRow("page web") << "PageDetailWebPage" << QVariantMap{{"id", "1"}} << 0;
        QTest::newRow("person") << "TeacherDetailPage" << QVariantMap{{"id", "t1"}} << 0;
        QTest::newRow("class") << "ClassDetailPage" << QVariantMap{{"id", "c1"}} << 0;
        for (const char *name : {"PageListPage", "GalleryListPage", "ImageListPage", "TypeListPage",
                                 "BlockListPage", "LabelListPage", "TeacherListPage",
                                 "TweetListPage", "FlickrListPage", "YouTubeVideoListPage"})
            QTest::newRow(name) << QString::fromLatin1(name) << resource << 0;
        // Its uploads row is no stored content.
        QTest::newRow("YouTubePlaylistListPage") << "YouTubePlaylistListPage" << resource << 1;
    }
    void damagedFileOpensScreensEmpty()
    {
        QFETCH(QString, pageName);
        QFETCH(QVariantMap, init);
        QFETCH(int, rows);
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(
                QStringLiteral("^%1: its store \\w+DAO .*cannot be used: ").arg(pageName)));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("cannot be used")));

        init.insert(QStringLiteral("pageName"), pageName);
        m_world->pages->nav(m_world->node(init));
        m_world->settleActivation();
        auto *page = m_world->top<Page>();
        QVERIFY(page);
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), pageName);
        QCOMPARE(page->findChildren<BaseDAO *>(), QList<BaseDAO *>());
        if (auto *list = qobject_cast<ListPage *>(page))
            QCOMPARE(list->listCollection()->count(), rows);

        m_world->pages->nav(m_world->node({{"pageName", "ListPage"}}));
        QCOMPARE(m_world->pages->length(), 2);
    }

private:
    std::unique_ptr<PostScreenHarness> m_world;
};

QTEST_MAIN(tst_ScreenStore)
#include "tst_ScreenStore.moc"
