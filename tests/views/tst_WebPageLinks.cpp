#include "OpenedUrls.h"
#include "QuickFixture.h"
#include "WebScreenWorld.h"

#include "components/SharingPanel.h"
#include "views/PageDetailPage.h"

#include <QRegularExpression>
#include <QtQuickTest/quicktest.h>

namespace {

const QString LINK_PAGE = QStringLiteral("linked-page");

} // namespace

// Where links lead from the web screen: a link in rich text opens it, and no
// link, in rich text or in a page, hands an address to another program.
class tst_WebPageLinks : public QObject
{
    Q_OBJECT

    std::unique_ptr<WebScreenWorld> m_world;

    QString address(const QString &path) const { return m_world->address(path); }
    SharingPanel *panel() const { return m_world->pages->sharingPanel(); }
    QQuickWindow *window() const { return m_world->window(); }
    void tapAt(const QPoint &point) { m_world->tapAt(point); }

    // Opens the page screen on a page whose one block holds content.
    PageDetailPage *openContent(const QString &content)
    {
        if (!PostScreenHarness::run(
                "INSERT INTO main.blocks (id, group_id, group_date_order_by, page_id, title, "
                "content, weight)"
                " VALUES ('b1', 'g', '2023-01-01 00:00:00', :page, NULL, :content, 0)",
                {{"page", LINK_PAGE}, {"content", content}}))
            return nullptr;
        auto *detail = m_world->open<PageDetailPage>(m_world->node(
            {{"pageName", "PageDetailPage"}, {"id", LINK_PAGE}, {"resource", "pages-about"}}));
        return detail && QQuickTest::qWaitForPolish(window()) ? detail : nullptr;
    }
    // Taps the middle of word in the page screen's rich text.
    bool tapWord(PageDetailPage *detail, const QString &word)
    {
        auto *text = QuickFixture::find(detail, "contentField");
        if (!text || !text->isVisible())
            return false;
        // The rich text's own text item.
        auto *field = text->property("textField").value<QQuickItem *>();
        if (!field)
            return false;
        QString plain;
        QMetaObject::invokeMethod(field, "getText", Q_RETURN_ARG(QString, plain), Q_ARG(int, 0),
                                  Q_ARG(int, field->property("length").toInt()));
        QRectF rect;
        QMetaObject::invokeMethod(field, "positionToRectangle", Q_RETURN_ARG(QRectF, rect),
                                  Q_ARG(int, int(plain.indexOf(word)) + 1));
        tapAt(field->mapToScene(rect.center()).toPoint());
        return true;
    }

private slots:
    void init()
    {
        m_world = std::make_unique<WebScreenWorld>();
        QVERIFY(m_world->ready());
    }
    void cleanup() { m_world.reset(); }

    // A link tapped in rich text opens this screen on its address.
    void textLinkOpensTheWebPage()
    {
        const QString story = address(WebPages::TWO);
        auto *detail =
            openContent("<p><a href=\"" + story + "\">Read the whole story here</a></p>");
        QVERIFY(detail);
        QVERIFY(tapWord(detail, "whole"));
        m_world->settleActivation();
        WebPage *web = m_world->top<WebPage>();
        QVERIFY(web);
        QCOMPARE(web->node()->pageName(), QStringLiteral("WebPage"));
        QCOMPARE(web->node()->icon(), QStringLiteral("web"));
        QCOMPARE(web->node()->resource(), QStringLiteral("pages-about"));
        QCOMPARE(web->url(), story);
        WebEventLog log(web->webView());
        QVERIFY(log.waitFor("complete"));
        QCOMPARE(web->webView()->location(), story);
    }

    // However rich text writes a link to somewhere off the web, a tap opens
    // this screen on it, which refuses it; nothing goes to the system.
    void textLinkOffTheWebStaysInTheReader_data()
    {
        QTest::addColumn<QString>("anchor"); // the a element's attributes
        QTest::addColumn<QString>("url");
        QTest::newRow("local file, new window, single quotes")
            << "href='file:///etc/passwd' target='_blank'"
            << "file:///etc/passwd";
        QTest::newRow("app's own scheme, upper case")
            << "HREF=\"app-scheme://open\" target=\"_blank\""
            << "app-scheme://open";
        QTest::newRow("local file, unquoted") << "href=file:///etc/group target=_blank"
                                              << "file:///etc/group";
    }
    void textLinkOffTheWebStaysInTheReader()
    {
        QFETCH(QString, anchor);
        QFETCH(QString, url);
        OpenedUrls opened;
        auto *detail = openContent("<p><a " + anchor + ">Read the whole story here</a></p>");
        QVERIFY(detail);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The web view refused to load "));
        QVERIFY(tapWord(detail, "whole"));
        m_world->settleActivation();
        WebPage *web = m_world->top<WebPage>();
        QVERIFY(web);
        QCOMPARE(web->url(), url);
        WebEventLog log(web->webView());
        QVERIFY(log.waitFor("complete"));
        QCOMPARE(WebPages::evaluate(web->webView()->liveView(), "document.body.innerText"),
                 QStringLiteral("This address cannot be opened here."));
        QVERIFY(opened.urls.isEmpty());
    }

    // Links in a page to schemes the engine does not know go nowhere: the
    // view refuses them and the engine hands none of them to the system.
    void pageLinkToAnotherProgramGoesNowhere_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("url");
        QTest::newRow("shared folder") << int(WebPages::SmbLink) << "smb://files.test/share";
        QTest::newRow("e-mail") << int(WebPages::MailtoLink)
                                << "mailto:someone@example.test?subject=Hi";
        QTest::newRow("telephone") << int(WebPages::TelLink) << "tel:+15550100";
        QTest::newRow("app's own scheme")
            << int(WebPages::CustomSchemeLink) << "app-scheme://open?item=1";
    }
    void pageLinkToAnotherProgramGoesNowhere()
    {
        QFETCH(int, link);
        QFETCH(QString, url);
        OpenedUrls opened;
        DesktopUrls system({"smb", "mailto", "tel", "app-scheme"});
        std::unique_ptr<WebEventLog> log;
        WebPage *page = m_world->openLoaded(WebPages::SCHEMES, log);
        QVERIFY(page);
        log->clear();
        EngineLoads engine(page->webView());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The web view refused to load "
                                                              + QRegularExpression::escape(url)
                                                              + " \\(the page asked\\)$"));
        tapAt(WebPages::linkPoint(page->webView(), WebPages::SchemeLink(link)));
        QVERIFY(engine.waitForEnd(QUrl(url)));
        // What the engine hands on for a navigation is queued by the time it
        // has ended it, so a round trip to the page comes after that.
        QCOMPARE(WebPages::evaluate(page->webView()->liveView(), "location.href"),
                 address(WebPages::SCHEMES));
        QCOMPARE(system.urls, QList<QUrl>());
        QVERIFY(opened.urls.isEmpty());
        QVERIFY(log->events.isEmpty());
        QCOMPARE(panel()->url(), address(WebPages::SCHEMES));
    }
};

QTEST_MAIN(tst_WebPageLinks)
#include "tst_WebPageLinks.moc"
