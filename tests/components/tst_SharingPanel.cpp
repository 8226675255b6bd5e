#include "ChromeFixture.h"
#include "OpenedUrls.h"

#include "components/SharingPanel.h"
#include "core/AppContext.h"
#include "platform/StyleManager.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

// The sharing panel with its real skin: its open flag, its address, the four
// share links and what a tap on each part of the sheet does.
class tst_SharingPanel : public QObject
{
    Q_OBJECT

    struct Scene
    {
        ChromeFixture f;
        QQuickItem *root = nullptr;
        SharingPanel *panel = nullptr;

        Scene()
        {
            root = f.make(R"(
                Item {
                    width: 480; height: 800
                    SharingPanel { objectName: "panel"; anchors.fill: parent }
                })");
            panel = ChromeFixture::find<SharingPanel>(root, "panel");
        }
        QQuickItem *part(const char *name) const
        {
            return ChromeFixture::find(panel->skin(), QString::fromLatin1(name));
        }

        // Opens the sheet and waits for it to slide into place.
        bool open(const QString &url)
        {
            panel->setUrl(url);
            panel->setEnabled(true);
            QQuickItem *container = part("containerGroup");
            return f.settle() && QTest::qWaitFor([container] { return container->y() == 0; });
        }
    };

    static QString query(const QUrl &url, const QString &key)
    {
        return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
    }

    QString m_facebookHost;

private slots:
    void initTestCase()
    {
        m_facebookHost = AppContext::instance()->setting(QStringLiteral("facebookShareHost"));
        QVERIFY(!m_facebookHost.isEmpty());
    }

    void cleanup()
    {
        StyleManager::instance()->clearDeclaration(QStringLiteral("SharingPanelSkin"));
        AppContext::instance()->overrideSetting(QStringLiteral("facebookShareHost"),
                                                m_facebookHost);
    }

    void newPanelIsClosedWithoutAddress()
    {
        OpenedUrls opened;
        Scene s;
        QVERIFY(s.panel);
        QVERIFY2(!s.panel->hasSkinError(), qPrintable(s.panel->skinError()));
        QVERIFY(!s.panel->isEnabled());
        QVERIFY(s.panel->url().isNull());
        QVERIFY(s.f.settle());
        s.panel->validateSkinState();
        QCOMPARE(s.panel->skinState(), QStringLiteral("disabled"));
        QVERIFY(!s.part("containerGroup")->isVisible());
        // Taps where the buttons would be, and a direct call, do nothing.
        s.panel->tapped(SharingPanel::BROWSER_BUTTON);
        QTest::mouseClick(&s.f.view, Qt::LeftButton, {}, QPoint(240, 700));
        QVERIFY(opened.urls.isEmpty());
        QVERIFY(!s.panel->isEnabled());
    }

    void resetClosesAndForgets_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("enabledEvents");
        QTest::addColumn<int>("urlEvents");
        QTest::newRow("closed, no address") << false << QString() << 0 << 0;
        QTest::newRow("closed with address") << false << "http://www.example.org/a" << 0 << 1;
        QTest::newRow("open with address") << true << "http://www.example.org/a" << 1 << 1;
    }
    void resetClosesAndForgets()
    {
        QFETCH(bool, open);
        QFETCH(QString, url);
        QFETCH(int, enabledEvents);
        QFETCH(int, urlEvents);
        Scene s;
        s.panel->setUrl(url);
        s.panel->setEnabled(open);
        QSignalSpy enabled(s.panel, &QQuickItem::enabledChanged);
        QSignalSpy address(s.panel, &SharingPanel::urlChanged);
        s.panel->reset();
        QVERIFY(!s.panel->isEnabled());
        QVERIFY(s.panel->url().isNull());
        QCOMPARE(enabled.count(), enabledEvents);
        QCOMPARE(address.count(), urlEvents);
        s.panel->validateSkinState();
        QCOMPARE(s.panel->skinState(), QStringLiteral("disabled"));
    }

    void urlSetterIgnoresTheSameValue()
    {
        Scene s;
        QSignalSpy spy(s.panel, &SharingPanel::urlChanged);
        s.panel->setUrl("http://www.example.org/a");
        s.panel->setUrl("http://www.example.org/a");
        QCOMPARE(spy.count(), 1);
        s.panel->setUrl(QString());
        s.panel->setUrl(QString());
        QCOMPARE(spy.count(), 2);
    }

    void openFlagDrivesTheSkinState()
    {
        Scene s;
        QSignalSpy enabled(s.panel, &QQuickItem::enabledChanged);
        s.panel->setEnabled(true);
        s.panel->validateSkinState();
        QCOMPARE(enabled.count(), 1);
        QCOMPARE(s.panel->skinState(), QStringLiteral("normal"));
        QVERIFY(s.part("containerGroup")->isVisible());
        s.panel->setEnabled(false);
        s.panel->validateSkinState();
        QCOMPARE(s.panel->skinState(), QStringLiteral("disabled"));
    }

    // The address always travels as one query value, whatever it holds.
    void shareLinksCarryTheAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << "http://www.example.org/news/1";
        QTest::newRow("query") << "http://www.example.org/page.cfm?id=7&view=full";
        QTest::newRow("fragment") << "http://www.example.org/a#section-2";
        QTest::newRow("blanks") << "http://www.example.org/a b c";
        QTest::newRow("plus and equals") << "http://www.example.org/?q=a+b=c";
        QTest::newRow("percent") << "http://www.example.org/100%25";
        QTest::newRow("accents") << "http://www.example.org/événements";
        QTest::newRow("empty") << "";
    }
    void shareLinksCarryTheAddress()
    {
        QFETCH(QString, address);
        const QUrl mail = SharingPanel::shareLink(SharingPanel::EMAIL_BUTTON, address);
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QVERIFY(mail.path().isEmpty());
        QCOMPARE(QUrlQuery(mail).queryItems().size(), 1);
        QCOMPARE(query(mail, "body"), address);

        const QUrl facebook = SharingPanel::shareLink(SharingPanel::FACEBOOK_BUTTON, address);
        QCOMPARE(facebook.scheme(), QStringLiteral("http"));
        QCOMPARE(facebook.host(), AppContext::instance()->setting("facebookShareHost"));
        QCOMPARE(facebook.path(), QStringLiteral("/sharer.php"));
        QVERIFY(!facebook.hasFragment());
        QCOMPARE(QUrlQuery(facebook).queryItems().size(), 1);
        QCOMPARE(query(facebook, "u"), address);

        const QUrl twitter = SharingPanel::shareLink(SharingPanel::TWITTER_BUTTON, address);
        QCOMPARE(twitter.scheme(), QStringLiteral("http"));
        QCOMPARE(twitter.host(), AppContext::instance()->setting("twitterShareHost"));
        QCOMPARE(twitter.path(), QStringLiteral("/intent/tweet"));
        QVERIFY(!twitter.hasFragment());
        const QUrlQuery tweet(twitter);
        QCOMPARE(tweet.queryItems().size(), 2);
        QVERIFY(tweet.hasQueryItem("text"));
        QCOMPARE(query(twitter, "text"), QString());
        QCOMPARE(query(twitter, "url"), address);

        QVERIFY(SharingPanel::shareLink(SharingPanel::CANCEL_BUTTON, address).isEmpty());
        QVERIFY(SharingPanel::shareLink("titleLabel", address).isEmpty());
    }

    void linksAsSent()
    {
        const QString address = "http://www.example.org/a?b=1&c=2#d";
        QCOMPARE(
            SharingPanel::shareLink(SharingPanel::EMAIL_BUTTON, address)
                .toString(QUrl::FullyEncoded),
            QStringLiteral("mailto:?body=http%3A%2F%2Fwww.example.org%2Fa%3Fb%3D1%26c%3D2%23d"));
        QCOMPARE(
            SharingPanel::shareLink(SharingPanel::FACEBOOK_BUTTON, address)
                .toString(QUrl::FullyEncoded),
            QStringLiteral("http://www.facebook.example.com/"
                           "sharer.php?u=http%3A%2F%2Fwww.example.org%2Fa%3Fb%3D1%26c%3D2%23d"));
        QCOMPARE(
            SharingPanel::shareLink(SharingPanel::TWITTER_BUTTON, address)
                .toString(QUrl::FullyEncoded),
            QStringLiteral("http://twitter.example.com/intent/"
                           "tweet?text=&url=http%3A%2F%2Fwww.example.org%2Fa%3Fb%3D1%26c%3D2%23d"));
        // The browser gets the address itself.
        QCOMPARE(SharingPanel::shareLink(SharingPanel::BROWSER_BUTTON, address).toString(),
                 address);
    }

    void shareHostIsASetting()
    {
        AppContext::instance()->overrideSetting(QStringLiteral("facebookShareHost"),
                                                QStringLiteral("share.test"));
        QCOMPARE(SharingPanel::shareLink(SharingPanel::FACEBOOK_BUTTON, "http://a.test/").host(),
                 QStringLiteral("share.test"));
    }

    // Real taps on the open sheet.
    void tapsOnTheSheet_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("link"); // empty: nothing opened
        QTest::addColumn<bool>("staysOpen");
        const QString address = "http://www.example.org/news/1?x=1&y=2";
        QTest::newRow("browser") << "browserButton" << address << false;
        QTest::newRow("email") << "emailButton"
                               << SharingPanel::shareLink("emailButton", address).toString()
                               << false;
        QTest::newRow("facebook") << "facebookButton"
                                  << SharingPanel::shareLink("facebookButton", address).toString()
                                  << false;
        QTest::newRow("twitter") << "twitterButton"
                                 << SharingPanel::shareLink("twitterButton", address).toString()
                                 << false;
        QTest::newRow("cancel") << "cancelButton" << QString() << false;
        QTest::newRow("heading") << "titleLabel" << QString() << true;
        QTest::newRow("dimmed page") << "dimRect" << QString() << true;
    }
    void tapsOnTheSheet()
    {
        QFETCH(QString, part);
        QFETCH(QString, link);
        QFETCH(bool, staysOpen);
        OpenedUrls opened;
        Scene s;
        QVERIFY(s.open("http://www.example.org/news/1?x=1&y=2"));
        QQuickItem *target = s.part(part.toLatin1().constData());
        QVERIFY(target);
        QSignalSpy enabled(s.panel, &QQuickItem::enabledChanged);
        const QPoint at = part == "dimRect" ? QPoint(240, 40) : ChromeFixture::centreOf(target);
        QTest::mouseClick(&s.f.view, Qt::LeftButton, {}, at);
        if (link.isEmpty())
            QVERIFY(opened.urls.isEmpty());
        else
            QCOMPARE(opened.urls, QList<QUrl>{QUrl(link)});
        QCOMPARE(s.panel->isEnabled(), staysOpen);
        QCOMPARE(enabled.count(), staysOpen ? 0 : 1);
        // The address stays until a reset or a new one.
        QCOMPARE(s.panel->url(), QStringLiteral("http://www.example.org/news/1?x=1&y=2"));
    }

    // A record's address that is not on the web never reaches the system as
    // an address: the browser button refuses it (and says so); the other
    // buttons still pass it on as a value inside their own links.
    void addressOffTheWebIsNotOpened_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("local file") << "file:///etc/passwd";
        QTest::newRow("shared folder") << "smb://files.test/share";
        QTest::newRow("app's own scheme") << "app-scheme://open";
        QTest::newRow("e-mail") << "mailto:a@b.test";
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("web without a host") << "http:///no-host";
    }
    void addressOffTheWebIsNotOpened()
    {
        QFETCH(QString, address);
        for (const char *part :
             {"browserButton", "emailButton", "facebookButton", "twitterButton"}) {
            const bool browser = part == SharingPanel::BROWSER_BUTTON;
            OpenedUrls opened;
            Scene s;
            QVERIFY(s.open(address));
            if (browser)
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression("^Refused to open .* with the system$"));
            QTest::mouseClick(&s.f.view, Qt::LeftButton, {}, ChromeFixture::centreOf(s.part(part)));
            QCOMPARE(opened.urls,
                     browser ? QList<QUrl>() : QList<QUrl>{SharingPanel::shareLink(part, address)});
            QVERIFY(!s.panel->isEnabled());
        }
    }

    void browserButtonIsShownWhenTheStateIsWorkedOut()
    {
        Scene s;
        QVERIFY(s.panel->browserButton());
        s.panel->browserButton()->setVisible(false);
        s.panel->setEnabled(true);
        s.panel->validateSkinState();
        QVERIFY(s.panel->browserButton()->isVisible());
    }

    void columnMeasuresFromStyles_data()
    {
        QTest::addColumn<QVariantMap>("styles");
        QTest::addColumn<qreal>("gap");
        QTest::addColumn<qreal>("padding");
        QTest::newRow("numbers") << QVariantMap{{"gap", 7.9}, {"padding", 12.5}} << 7.0 << 12.5;
        QTest::newRow("texts") << QVariantMap{{"gap", "9"}, {"padding", "3.25"}} << 9.0 << 3.25;
        QTest::newRow("unset") << QVariantMap{{"other", 1}} << 0.0 << 0.0;
        QTest::newRow("not numbers")
            << QVariantMap{{"gap", "wide"}, {"padding", QVariant()}} << 0.0 << 0.0;
    }
    void columnMeasuresFromStyles()
    {
        QFETCH(QVariantMap, styles);
        QFETCH(qreal, gap);
        QFETCH(qreal, padding);
        StyleManager::instance()->setDeclaration(QStringLiteral("SharingPanelSkin"), styles);
        Scene s;
        QQuickItem *column = s.part("panelGroup");
        QCOMPARE(column->property("spacing").toReal(), gap);
        QCOMPARE(column->property("padding").toReal(), padding);
    }
};

QTEST_MAIN(tst_SharingPanel)
#include "tst_SharingPanel.moc"
