#include "Wendrel.h"

#include <QTest>
#include <QUrl>

class tst_Wendrel : public QObject
{
    Q_OBJECT

private slots:
    void configHoldsEveryKey_data()
    {
        QTest::addColumn<QString>("key");
        for (const char *key : {"menuNavigatorTitle", "menuNavigatorSubtitle", "apiUrl",
                                "facebookUrl", "twitterScreenName", "twitterUrl", "websiteUrl",
                                "youtubeUrl", "youTubeUserName", "sliderDimensionRatio"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void configHoldsEveryKey()
    {
        QFETCH(QString, key);
        QVERIFY(Wendrel::instance()->config().contains(key));
        QVERIFY(!Wendrel::instance()->config().value(key).toString().isEmpty());
    }

    void configValues()
    {
        const QVariantMap config = Wendrel::instance()->config();
        QCOMPARE(config.value("menuNavigatorTitle").toString(), QStringLiteral("Valdren Vosk"));
        QCOMPARE(config.value("sliderDimensionRatio").toDouble(), 400.0 / 600.0);
        const QUrl api(config.value("apiUrl").toString());
        QCOMPARE(api.scheme(), QStringLiteral("http"));
        QVERIFY(api.path().endsWith(QStringLiteral("/public/api/v0/")));
    }

    void oneInstance() { QCOMPARE(Wendrel::instance(), Wendrel::instance()); }
};

QTEST_MAIN(tst_Wendrel)
#include "tst_Wendrel.moc"
