#include "utils/DevUtil.h"

#include <QTest>

class tst_DevUtil : public QObject
{
    Q_OBJECT

private slots:
    void nickName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QString>("nick");
        QTest::newRow("three of four")
            << "com.wendrel.views.PostListPage" << 3 << "wendrel.views.PostListPage";
        QTest::newRow("fewer parts than asked")
            << "views.PostListPage" << 3 << "views.PostListPage";
        QTest::newRow("last only") << "com.wendrel.views.PostListPage" << 1 << "PostListPage";
        QTest::newRow("no dots") << "PostListPage" << 3 << "PostListPage";
        QTest::newRow("empty") << "" << 3 << "";
        QTest::newRow("no parts") << "a.b" << 0 << "";
    }
    void nickName()
    {
        QFETCH(QString, name);
        QFETCH(int, parts);
        QTEST(DevUtil::nickName(name, parts), "nick");
    }

    void nickNameDefaultsToThreeParts()
    {
        QCOMPARE(DevUtil::nickName(QStringLiteral("a.b.c.d.e")), QStringLiteral("c.d.e"));
    }

    void pad_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("banner");
        QTest::newRow("even room") << "ab" << 10 << "*** ab ***";
        QTest::newRow("odd room puts the extra fill right") << "abc" << 10 << "** abc ***";
        QTest::newRow("text fills the banner") << "abcdefgh" << 10 << " abcdefgh ";
        QTest::newRow("text wider than the banner") << "abcdefghijkl" << 10 << " abcdefghijkl ";
        QTest::newRow("empty text") << "" << 6 << "**  **";
    }
    void pad()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QTEST(DevUtil::pad(text, width), "banner");
    }

    void padDefaultsTo88Wide()
    {
        const QString banner = DevUtil::pad(QStringLiteral("Database"));
        QCOMPARE(banner.size(), 88);
        QVERIFY(banner.contains(QStringLiteral(" Database ")));
    }
};

QTEST_MAIN(tst_DevUtil)
#include "tst_DevUtil.moc"
