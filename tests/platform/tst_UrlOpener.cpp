#include "PlatformFixture.h"

#include "platform/UrlOpener.h"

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

    void addressesReachTheHandler_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("browser") << "http://www.example.org/news/1" << true;
        QTest::newRow("mail") << "mailto:?body=http%3A%2F%2Fexample.org" << true;
        QTest::newRow("telephone") << "tel:5551234567" << true;
        QTest::newRow("empty") << "" << false;
    }
    void addressesReachTheHandler()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QSignalSpy spy(UrlOpener::instance(), &UrlOpener::opened);
        QCOMPARE(UrlOpener::open(QUrl(address)), opened);
        QCOMPARE(m_opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(m_opened.first(), QUrl(address));
        QCOMPARE(spy.count(), opened ? 1 : 0);
    }

    void qmlOpensThroughTheSameOpener()
    {
        PlatformFixture f;
        auto *root = f.make(R"(
            import QtQuick
            import Wendrel
            Item { Component.onCompleted: UrlOpener.openUrl("tel:5550000") })");
        QVERIFY(root);
        QCOMPARE(m_opened, QList<QUrl>{QUrl("tel:5550000")});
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
