#include "QuickFixture.h"
#include "WebScreenWorld.h"

#include "platform/NativeWebViewBase.h"
#include "views/BlockWebPage.h"
#include "views/WebPage.h"

#include <QFile>
#include <QRegularExpression>

namespace {

QString packaged(const QString &name)
{
    QFile file(QStringLiteral(":/assets/blocks/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The block web screen: packaged block files, and the web handling it
// shares with the web page screen, over the real browser engine.
class tst_BlockWebPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<WebScreenWorld> m_world;

    TypedButton *actionButton() const { return m_world->actionButton(); }

    BlockWebPage *openBlock(const QVariantMap &init)
    {
        return m_world->openPage<BlockWebPage>(QStringLiteral("BlockWebPage"), init);
    }

private slots:
    void init()
    {
        m_world = std::make_unique<WebScreenWorld>();
        QVERIFY(m_world->ready());
    }
    void cleanup() { m_world.reset(); }

    void isAScreenOfItsOwn()
    {
        BlockWebPage page;
        QVERIFY(!qobject_cast<WebPage *>(&page));
        QCOMPARE(page.skinClass().toString(), QStringLiteral("WebPageSkin"));
        QCOMPARE(page.destructionPolicy(), View::POLICY_AUTO);
    }

    // Read when added and again when activated; each read shows its own
    // text, the same both times, inside the padded div.
    void showsThePackagedFile_data()
    {
        QTest::addColumn<QString>("filename");
        QTest::newRow("welcome") << "welcome.html";
        QTest::newRow("privacy") << "privacy.html";
        QTest::newRow("contact") << "contact.html";
    }
    void showsThePackagedFile()
    {
        QFETCH(QString, filename);
        const QString text = packaged(filename);
        QVERIFY(!text.isEmpty());
        BlockWebPage *page = openBlock({{"filename", filename}, {"pageTitle", "About"}});
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        QCOMPARE(page->loadMode(), BlockWebPage::LOAD_MODE_FILE);
        QVERIFY(page->loader());
        QVERIFY(actionButton()->busy());
        WebEventLog log(page->webView());
        QTRY_VERIFY(!page->loader());
        QVERIFY(!actionButton()->busy());
        QVERIFY(log.waitFor("complete"));
        QTRY_COMPARE_WITH_TIMEOUT(
            WebPages::evaluate(page->webView()->liveView(), "document.body.innerHTML"),
            BlockWebPage::padded(text), 30000);
        QVERIFY(log.events.filter("location").isEmpty());
    }

    // Not a file of the blocks folder: nothing shows and the spinner stays.
    void unreadableFile_data()
    {
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QString>("warning");
        QTest::newRow("missing") << "missing.html"
                                 << "^The block file .*missing.html cannot be read";
        QTest::newRow("outside") << "../database/base.db"
                                 << "^No packaged block file is named ../database/base.db";
        QTest::newRow("sub-folder") << "a/privacy.html"
                                    << "^No packaged block file is named a/privacy.html";
    }
    void unreadableFile()
    {
        QFETCH(QString, filename);
        QFETCH(QString, warning);
        // Once when added, once when activated.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        BlockWebPage *page = openBlock({{"filename", filename}});
        QVERIFY(page);
        QTRY_VERIFY(!page->loader());
        QCoreApplication::processEvents();
        QVERIFY(actionButton()->busy());
        QVERIFY(page->webView()->location().isEmpty());
        QCOMPARE(page->webView()->liveView()->property("url").toUrl(), QUrl());
    }

    // Following a link inside the page does not show the spinner here.
    void linkShowsNoSpinner()
    {
        BlockWebPage *page = openBlock({{"url", m_world->address(WebPages::LINKS)}});
        QVERIFY(page);
        QCOMPARE(page->loadMode(), BlockWebPage::LOAD_MODE_URL);
        WebEventLog log(page->webView());
        QVERIFY(log.waitFor("complete"));
        QVERIFY(!actionButton()->busy());
        QList<bool> busy;
        connect(actionButton(), &TypedButton::busyChanged, this,
                [&busy, this] { busy << actionButton()->busy(); });
        log.clear();
        m_world->tapAt(WebPages::linkPoint(page->webView(), WebPages::TwoLink));
        QVERIFY(log.waitFor("complete"));
        QCOMPARE(log.events.first(), "locationChanging " + m_world->address(WebPages::TWO));
        QVERIFY(busy.isEmpty());
        QCOMPARE(page->sharingPanel()->url(), m_world->address(WebPages::TWO));
    }

    // Refresh shows the file again; the spinner ends when it has loaded.
    void refreshReloads()
    {
        BlockWebPage *page = openBlock({{"filename", "welcome.html"}});
        QVERIFY(page);
        WebEventLog log(page->webView());
        QVERIFY(log.waitFor("complete"));
        QVERIFY(!actionButton()->busy());
        QCOMPARE(actionButton()->type(), QStringLiteral("refresh"));
        log.clear();
        m_world->tapAt(QuickFixture::centreOf(actionButton()));
        QVERIFY(actionButton()->busy());
        QVERIFY(log.waitFor("complete"));
        QVERIFY(!actionButton()->busy());
        QCOMPARE(WebPages::evaluate(page->webView()->liveView(), "document.body.innerHTML"),
                 BlockWebPage::padded(packaged("welcome.html")));
    }

    // The welcome block tells of no gesture the reader lacks: it refreshes
    // with the action button, which a list shows at the top right.
    void welcomeTellsHowListsRefresh()
    {
        const QString text = packaged(QStringLiteral("welcome.html")).simplified();
        QVERIFY(!text.contains(QStringLiteral("pull"), Qt::CaseInsensitive));
        QVERIFY(text.contains(QStringLiteral("tap the refresh button at the top right")));
        QVERIFY(m_world->resizeTo(QSize(480, 800)));
        QVERIFY(m_world->openPage<ListPage>(QStringLiteral("PostListPage"), {{"typeId", "1"}}));
        QCOMPARE(actionButton()->type(), QStringLiteral("refresh"));
        // Once the bar has taken the window's width.
        const QSize window = m_world->window()->size();
        QTRY_VERIFY(QuickFixture::centreOf(actionButton()).x() > window.width() * 3 / 4);
        QVERIFY(QuickFixture::centreOf(actionButton()).y() < window.height() / 4);
    }
};

QTEST_MAIN(tst_BlockWebPage)
#include "tst_BlockWebPage.moc"
