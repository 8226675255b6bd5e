#include "PlatformFixture.h"

#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

class tst_Fonts : public QObject
{
    Q_OBJECT

private slots:
    void everyPackagedFaceLoads_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &file : Fonts::FILES)
            QTest::newRow(qPrintable(file.section('/', -1))) << file;
    }
    void everyPackagedFaceLoads()
    {
        QFETCH(QString, file);
        QVERIFY(QFile::exists(file));
        QVERIFY(Fonts::registerAll());
    }

    void familiesAndWeights_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("family");
        QTest::newRow("signika medium") << "signika" << 500 << "Signika Medium";
        QTest::newRow("signika bold") << "signika" << 700 << "Signika";
        QTest::newRow("enriqueta medium") << "Enriqueta" << 500 << "Enriqueta Medium";
        QTest::newRow("enriqueta bold") << "enriqueta" << 700 << "Enriqueta";
    }
    void familiesAndWeights()
    {
        QFETCH(QString, name);
        QFETCH(int, weight);
        QFETCH(QString, family);
        QVERIFY(Fonts::registerAll());
        QCOMPARE(Fonts::family(name, weight), family);
        QVERIFY(QFontDatabase::families().contains(family));
        QFont font(family);
        font.setWeight(QFont::Weight(weight));
        const QFontInfo info(font);
        QCOMPARE(info.family(), family);
        QCOMPARE(int(info.weight()), weight);
    }

    void familyNames()
    {
        QVERIFY(Fonts::registerAll());
        QCOMPARE(Fonts::signika(), QStringLiteral("Signika"));
        QCOMPARE(Fonts::signikaMedium(), QStringLiteral("Signika Medium"));
        QCOMPARE(Fonts::enriqueta(), QStringLiteral("Enriqueta"));
        QCOMPARE(Fonts::enriquetaMedium(), QStringLiteral("Enriqueta Medium"));
        QCOMPARE(Fonts::families().size(), 4);
    }

    void qmlReadsTheFamilies()
    {
        PlatformFixture f;
        auto *text = f.make(R"(
            import QtQuick
            import Wendrel
            Text { font.family: Fonts.family("signika", Font.Medium); font.weight: Font.Medium; text: "Home" })");
        QVERIFY(text);
        const QFont font = text->property("font").value<QFont>();
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Signika Medium"));
        QCOMPARE(int(QFontInfo(font).weight()), 500);
    }
};

QTEST_MAIN(tst_Fonts)
#include "tst_Fonts.moc"
