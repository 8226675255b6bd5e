#include "components/SplashScreen.h"

#include <QFile>
#include <QImage>
#include <QTest>

class tst_SplashScreen : public QObject
{
    Q_OBJECT

private slots:
    void pictureCoversTheWindow_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<int>("side");
        QTest::newRow("small phone") << 320.0 << 480.0 << 480;
        QTest::newRow("phone") << 480.0 << 800.0 << 800;
        QTest::newRow("just over a side") << 480.0 << 801.0 << 960;
        QTest::newRow("landscape tablet") << 1280.0 << 800.0 << 1280;
        QTest::newRow("fractional size") << 100.0 << 1024.5 << 1136;
        QTest::newRow("larger than every picture") << 1536.0 << 2560.0 << 2048;
        QTest::newRow("no size yet") << 0.0 << 0.0 << 480;
    }
    void pictureCoversTheWindow()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        QFETCH(int, side);
        QCOMPARE(SplashScreen::source(width, height),
                 QUrl(QStringLiteral("qrc:/assets/images/splash_%1x%1.png").arg(side)));
    }

    void everyPictureIsPackagedAndSquare()
    {
        for (int side : SplashScreen::sides()) {
            const QString path = QStringLiteral(":/assets/images/splash_%1x%1.png").arg(side);
            QVERIFY2(QFile::exists(path), qPrintable(path));
            const QImage image(path);
            QCOMPARE(image.size(), QSize(side, side));
        }
    }
};

QTEST_MAIN(tst_SplashScreen)
#include "tst_SplashScreen.moc"
