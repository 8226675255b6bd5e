#include "PlatformFixture.h"

#include "platform/UrlOpener.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

class tst_UrlOpener : public QObject
{
    Q_OBJECT

    QList<QUrl> m_opened;

private slots:
    void init()
    {
        m_opened.clear();
        UrlOpener::setHandler([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
    }

    void cleanup() { UrlOpener::setHandler({}); }

    // Web addresses leave from anywhere; e-mail and telephone links only as
    // the reader composed them; everything else is refused and logged.
    void onlyWebAndComposedAddressesLeave_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("fromContent");
        QTest::addColumn<bool>("composed");
        QTest::newRow("browser") << "http://www.example.org/news/1" << true << true;
        QTest::newRow("secure, upper-case scheme") << "HTTPS://www.example.org/" << true << true;
        QTest::newRow("mail") << "mailto:?body=http%3A%2F%2Fexample.org" << false << true;
        QTest::newRow("telephone") << "tel:5551234567" << false << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false << false;
        QTest::newRow("shared folder") << "smb://files.test/share" << false << false;
        QTest::newRow("app's own scheme") << "app-scheme://open?x=1" << false << false;
        QTest::newRow("script") << "javascript:alert(1)" << false << false;
        QTest::newRow("web without a host") << "http:///etc/passwd" << false << false;
        QTest::newRow("no scheme") << "/etc/passwd" << false << false;
    }
    void onlyWebAndComposedAddressesLeave()
    {
        QFETCH(QString, address);
        QFETCH(bool, fromContent);
        QFETCH(bool, composed);
        const QUrl url(address);
        QSignalSpy opened(UrlOpener::instance(), &UrlOpener::opened);
        QSignalSpy refused(UrlOpener::instance(), &UrlOpener::refused);
        const QRegularExpression logged("^Refused to open .* with the system$");
        if (!fromContent)
            QTest::ignoreMessage(QtWarningMsg, logged);
        QCOMPARE(UrlOpener::open(url), fromContent);
        if (!composed)
            QTest::ignoreMessage(QtWarningMsg, logged);
        QCOMPARE(UrlOpener::openComposed(url), composed);
        const QList<QUrl> expected = QList<QUrl>(int(fromContent) + int(composed), url);
        QCOMPARE(m_opened, expected);
        QCOMPARE(opened.count(), expected.size());
        QCOMPARE(refused.count(), 2 - expected.size());
    }

    void emptyOrInvalidOpensNothing_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("empty") << QUrl();
        QTest::newRow("invalid") << QUrl("http://exa mple.org/", QUrl::StrictMode);
    }
    void emptyOrInvalidOpensNothing()
    {
        QFETCH(QUrl, url);
        QVERIFY(!UrlOpener::open(url));
        QVERIFY(!UrlOpener::openComposed(url));
        QVERIFY(m_opened.isEmpty());
    }

    // QML has the content rule.
    void qmlOpensThroughTheSameOpener()
    {
        PlatformFixture f;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refused to open tel:5550000 "));
        auto *root = f.make("import QtQuick\n"
                            "import Wendrel\n"
                            "Item {\n"
                            "    Component.onCompleted: {\n"
                            "        UrlOpener.openUrl('http://www.example.org/');\n"
                            "        UrlOpener.openUrl('tel:5550000');\n"
                            "    }\n"
                            "}\n");
        QVERIFY(root);
        QCOMPARE(m_opened, QList<QUrl>{QUrl("http://www.example.org/")});
    }

    void aRefusingHandlerOpensNothing()
    {
        UrlOpener::setHandler([](const QUrl &) { return false; });
        QSignalSpy spy(UrlOpener::instance(), &UrlOpener::opened);
        QVERIFY(!UrlOpener::open(QUrl("http://www.example.org/")));
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_MAIN(tst_UrlOpener)
#include "tst_UrlOpener.moc"
