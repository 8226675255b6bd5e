#include "utils/LinkUtil.h"

#include <QTest>

// Every address is compared in its fully encoded form, as the operating
// system would receive it.
class tst_LinkUtil : public QObject
{
    Q_OBJECT

    static QString sent(const QUrl &url) { return QString::fromLatin1(url.toEncoded()); }

private slots:
    void mailto_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url");
        QTest::newRow("plain") << "maren.oskvald@example.org"
                               << "mailto:maren.oskvald@example.org";
        QTest::newRow("plus and blanks around") << " a+b@example.org "
                                                << "mailto:a%2Bb@example.org";
        QTest::newRow("cannot add a header")
            << "a@example.org?cc=x@evil.example&body=hi"
            << "mailto:a@example.org%3Fcc%3Dx@evil.example%26body%3Dhi";
        QTest::newRow("cannot add a second address") << "a@example.org,b@example.org"
                                                     << "mailto:a@example.org%2Cb@example.org";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("only punctuation") << " @. "
                                          << "";
    }
    void mailto()
    {
        QFETCH(QString, address);
        QFETCH(QString, url);
        QCOMPARE(sent(LinkUtil::mailtoUrl(address)), url);
    }

    void tel_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("url");
        QTest::newRow("area code and groups") << "(555) 123-4567"
                                              << "tel:5551234567";
        QTest::newRow("plus and dots stay") << "+47 22.33.44.55"
                                            << "tel:+4722.33.44.55";
        QTest::newRow("cannot add a parameter or path") << "555;ext=9/x?y#z"
                                                        << "tel:555%3Bext%3D9%2Fx%3Fy%23z";
        QTest::newRow("cannot change the scheme") << "javascript:alert(1)"
                                                  << "tel:javascript%3Aalert1";
        QTest::newRow("only punctuation") << "( ) - -"
                                          << "";
        QTest::newRow("a plus alone") << "+"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void tel()
    {
        QFETCH(QString, number);
        QFETCH(QString, url);
        QCOMPARE(sent(LinkUtil::telUrl(number)), url);
    }

    void mapSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::newRow("two lines")
            << "12 Harbour Street\nKesh"
            << "https://maps.example.com/maps?q=12%20Harbour%20Street%20%20Kesh";
        QTest::newRow("cannot add a key")
            << "Kesh&q=elsewhere#x"
            << "https://maps.example.com/maps?q=Kesh%26q%3Delsewhere%23x";
        QTest::newRow("plus is data") << "1+2 Street"
                                      << "https://maps.example.com/maps?q=1%2B2%20Street";
        QTest::newRow("only line breaks") << "\n\n"
                                          << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void mapSearch()
    {
        QFETCH(QString, text);
        QFETCH(QString, url);
        QCOMPARE(sent(LinkUtil::mapSearchUrl(QStringLiteral("maps.example.com"), text)), url);
    }

    void mapSearchHostWithPort()
    {
        QCOMPARE(
            sent(LinkUtil::mapSearchUrl(QStringLiteral("127.0.0.1:8080"), QStringLiteral("Kesh"))),
            QStringLiteral("https://127.0.0.1:8080/maps?q=Kesh"));
        QVERIFY(LinkUtil::mapSearchUrl(QString(), QStringLiteral("Kesh")).isEmpty());
    }
};

QTEST_APPLESS_MAIN(tst_LinkUtil)
#include "tst_LinkUtil.moc"
