#include "PagerHarness.h"

#include "TestDevice.h"

#include "components/AssociatedImage.h"
#include "components/BookmarkButton.h"
#include "components/PageFootBar.h"
#include "components/SharingPanel.h"
#include "core/AppContext.h"
#include "daos/BookmarkDAO.h"
#include "database/Database.h"
#include "database/PageDAO.h"
#include "renderers/DetailListItemRendererBase.h"
#include "skins/PostDetailPageSkinBase.h"
#include "views/BookmarkListPage.h"
#include "views/PostListPage.h"

#include "database/Sqlite.h"
#include <QLocale>
#include <QtQuickTest/quicktest.h>

namespace {

QVariantMap row(int n, const QVariantMap &more = {})
{
    QVariantMap r{{"id", QStringLiteral("row-%1").arg(n)},
                  {"title", QStringLiteral("Record %1").arg(n)},
                  {"url", QStringLiteral("http://example.org/record/%1").arg(n)},
                  {"content", QStringLiteral("<p>Body of record %1.</p>").arg(n)}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

} // namespace

class tst_DetailListPageSkin : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDevice> m_device;
    std::unique_ptr<PagerHarness> m_world;
    RowCollection *m_rows = nullptr;

    void makeWorld(int densityClass = 160, const QSize &size = QSize(320, 480))
    {
        PagerHarness::make(m_device, m_world, densityClass, size);
        QVERIFY(m_world->ready());
    }

    // A pager over rows, opened on the record with id.
    ListPage *openRows(const QVariantList &rows, const QString &id = QStringLiteral("row-1"))
    {
        m_rows = new RowCollection(m_world->shell->root());
        m_rows->reset(rows);
        Node *node = m_world->node({{"pageName", "TypeListPage"},
                                    {"id", id},
                                    {"title", "Opened"},
                                    {"icon", "mgmt"},
                                    {"resource", "types"},
                                    {"typeId", "t-7"}});
        node->setCollection(m_rows);
        return m_world->push<ListPage>(QStringLiteral("RowPagerHost"), node);
    }

    static QQuickItem *part(ListPage *page, const char *name)
    {
        return page && page->skin() ? page->skin()->findChild<QQuickItem *>(QLatin1String(name))
                                    : nullptr;
    }

private slots:
    void initTestCase() { PagerHarness::registerHosts(); }
    void cleanup()
    {
        m_world.reset();
        m_device.reset();
    }

    void indexInView_data()
    {
        QTest::addColumn<qreal>("position");
        QTest::addColumn<qreal>("viewport");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::newRow("at 0") << 0.0 << 320.0 << 3 << 0;
        QTest::newRow("at 640") << 640.0 << 320.0 << 3 << 2;
        QTest::newRow("partly in at 400") << 400.0 << 320.0 << 3 << 2;
        QTest::newRow("one pixel in") << 1.0 << 320.0 << 3 << 1;
        QTest::newRow("pulled 60 past the last") << 700.0 << 320.0 << 3 << 2;
        QTest::newRow("pulled before the first") << -40.0 << 320.0 << 3 << 0;
        QTest::newRow("no records") << 0.0 << 320.0 << 0 << 0;
        QTest::newRow("no width yet") << 100.0 << 0.0 << 3 << 0;
    }
    void indexInView()
    {
        QFETCH(qreal, position);
        QFETCH(qreal, viewport);
        QFETCH(int, count);
        QFETCH(int, index);
        QCOMPARE(DetailListPageSkinBase::indexInView(position, viewport, count), index);
    }

    void overscroll_data()
    {
        QTest::addColumn<qreal>("position");
        QTest::addColumn<qreal>("contentWidth");
        QTest::addColumn<qreal>("x");
        QTest::newRow("first page pulled 40 right") << -40.0 << 960.0 << 40.0;
        QTest::newRow("last page pulled 40 left") << 680.0 << 960.0 << -40.0;
        QTest::newRow("on the last page") << 640.0 << 960.0 << 0.0;
        QTest::newRow("between pages") << 100.0 << 960.0 << 0.0;
        QTest::newRow("no pages") << 0.0 << 0.0 << 0.0;
    }
    void overscroll()
    {
        QFETCH(qreal, position);
        QFETCH(qreal, contentWidth);
        QFETCH(qreal, x);
        QCOMPARE(DetailListPageSkinBase::overscrollFor(position, contentWidth, 320), x);
    }

    // A post list opened on one post lists nothing: the preview page alone
    // shows the opened record, and Share takes its address.
    void postOpenedOnAnItem_data()
    {
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("shared");
        QTest::newRow("share address")
            << QVariantMap{{"url_share", "http://s.example.org/p"}, {"url", "http://example.org/p"}}
            << "http://s.example.org/p";
        QTest::newRow("address only")
            << QVariantMap{{"url", "http://example.org/p"}} << "http://example.org/p";
        QTest::newRow("neither") << QVariantMap{} << QString();
    }
    void postOpenedOnAnItem()
    {
        QFETCH(QVariantMap, fields);
        QFETCH(QString, shared);
        makeWorld();
        QVariantMap init{{"pageName", "PostListPage"},
                         {"id", "p-1"},
                         {"title", "Opened post"},
                         {"resource", "posts-press-releases"},
                         {"typeId", "t"}};
        init.insert(fields);
        Node *node = m_world->node(init);
        auto *page = m_world->open<PostListPage>(node);
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        QVERIFY(page->isDetail());
        DetailListPageSkinBase *skin = PagerHarness::skinOf(page);
        QVERIFY(skin);
        QCOMPARE(page->listCollection(), skin->listCollection());
        QCOMPARE(page->list(), skin->list());
        QCOMPARE(page->listCollection()->count(), 0);
        QCOMPARE(skin->listCollectionPreview()->count(), 1);
        QCOMPARE(Node::fromVariant(skin->listCollectionPreview()->get(0)), node);
        QCOMPARE(Node::fromVariant(skin->firstItemInView()), node);
        QVERIFY(!page->syncTimer());
        QQuickItem *preview = PagerHarness::rendererAt(skin->listPreview(), 0);
        QVERIFY(preview);
        QCOMPARE(preview->findChild<QQuickItem *>("titleField")->property("text").toString(),
                 QString("Opened post"));
        QVERIFY(preview->findChild<QQuickItem *>("titleField")->isVisible());

        SharingPanel *panel = m_world->pages->sharingPanel();
        m_world->tapActionButton();
        QCOMPARE(panel->isEnabled(), !shared.isEmpty());
        QCOMPARE(panel->url(), shared);
        // The open panel lies over the bar; a second Share leaves it open.
        m_world->actionButton()->tap();
        QCOMPARE(panel->isEnabled(), !shared.isEmpty());
        QCOMPARE(panel->url(), shared);
    }

    // Swiping brings the next record in view; Share then shares it, also
    // after another screen was pushed over the pager and popped.
    void shareFollowsThePageInView()
    {
        makeWorld();
        ListPage *page =
            openRows({row(1, {{"url_share", "http://s.example.org/1"}}), row(2), row(3)});
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        DetailListPageSkinBase *skin = PagerHarness::skinOf(page);
        QCOMPARE(page->listCollection()->count(), 3);
        // The pager stays where it is: the opened record shows under it.
        QCOMPARE(skin->horizontalScrollPosition(), 0.0);
        QQuickItem *list = skin->list();
        QVERIFY(QQuickTest::qWaitForPolish(list));
        SharingPanel *panel = m_world->pages->sharingPanel();

        m_world->tapActionButton();
        QVERIFY(panel->isEnabled());
        QCOMPARE(panel->url(), QString("http://s.example.org/1"));

        panel->setEnabled(false);

        m_world->drag(QPoint(280, 240), -220);
        QVERIFY(PagerHarness::settled(list));
        QCOMPARE(skin->horizontalScrollPosition(), 320.0);
        QCOMPARE(skin->firstIndexInView(), 1);
        m_world->tapActionButton();
        QVERIFY(panel->isEnabled());
        QCOMPARE(panel->url(), QString("http://example.org/record/2"));
        // A second Share (the open panel lies over the bar) leaves it open
        // on the record in view.
        m_world->actionButton()->tap();
        QVERIFY(panel->isEnabled());
        QCOMPARE(panel->url(), QString("http://example.org/record/2"));

        // Over and back: the pager answers Share again, the button is not
        // answered twice.
        page->nav(
            QVariant::fromValue(m_world->node({{"pageName", "ListPage"}, {"title", "Over"}})));
        m_world->settleActivation();
        QVERIFY(!skin->answersShare());
        m_world->pages->back();
        m_world->settleActivation();
        QCOMPARE(m_world->top<ListPage>(), page);
        QVERIFY(skin->answersShare());
        QVERIFY(!panel->isEnabled());
        m_world->tapActionButton();
        QVERIFY(panel->isEnabled());
        QCOMPARE(panel->url(), QString("http://example.org/record/2"));
    }

    // The mask and the overlay travel with a pull past either end, and
    // come back when the pages settle.
    void maskFollowsAPull_data()
    {
        QTest::addColumn<bool>("last");
        QTest::newRow("first page pulled right") << false;
        QTest::newRow("last page pulled left") << true;
    }
    void maskFollowsAPull()
    {
        QFETCH(bool, last);
        makeWorld();
        ListPage *page = openRows({row(1), row(2), row(3)});
        DetailListPageSkinBase *skin = PagerHarness::skinOf(page);
        QQuickItem *list = skin->list();
        QVERIFY(QQuickTest::qWaitForPolish(list));
        if (last) {
            skin->setHorizontalScrollPosition(640);
            QCOMPARE(skin->overscroll(), 0.0);
        }
        const QPoint from(160, 240);
        m_world->drag(from, last ? -80 : 80, true);
        const qreal position = skin->horizontalScrollPosition();
        QVERIFY2(last ? position > 640 : position < 0, qPrintable(QString::number(position)));
        const qreal expected = last ? 640 - position : -position;
        QCOMPARE(skin->contentMask()->x(), expected);
        QCOMPARE(skin->interfaceGroup()->x(), expected);
        QCOMPARE(skin->firstIndexInView(), last ? 2 : 0);
        m_world->release(from + QPoint(last ? -80 : 80, 0));
        QVERIFY(PagerHarness::settled(list));
        QCOMPARE(skin->contentMask()->x(), 0.0);
        QCOMPARE(skin->interfaceGroup()->x(), 0.0);
        QCOMPARE(skin->contentMask()->size(), skin->size());
        QCOMPARE(skin->interfaceGroup()->size(), skin->size());
    }

    void pageShowsItsRecord_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("date");
        // As the content API sends it: UTC wall time, with no zone.
        const auto written = [](qint64 secondsAgo) {
            return PostScreenHarness::START.toUTC()
                .addSecs(-secondsAgo)
                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        };
        QTest::newRow("title") << QVariantMap{{"title", "T"}, {"pageTitle", "P"}} << "T"
                               << QString();
        QTest::newRow("page title")
            << QVariantMap{{"title", ""}, {"pageTitle", "P"}} << "P" << QString();
        QTest::newRow("no title") << QVariantMap{{"subtitle", "S"}} << QString() << QString();
        QTest::newRow("30 seconds")
            << QVariantMap{{"title", "T"}, {"date_written", written(30)}} << "T"
            << "30 seconds ago";
        QTest::newRow("a second") << QVariantMap{{"title", "T"}, {"date_written", written(1)}}
                                  << "T"
                                  << "moments ago";
        // Shown as the day it was written on where the reader is (May 02 in UTC).
        const QDate day = PostScreenHarness::START.addDays(-8).toLocalTime().date();
        QTest::newRow("8 days") << QVariantMap{{"title", "T"}, {"date_written", written(8 * 86400)}}
                                << "T"
                                << QLocale::c().toString(day, QStringLiteral("MMM dd, yyyy"));
    }
    void pageShowsItsRecord()
    {
        QFETCH(QVariantMap, record);
        QFETCH(QString, title);
        QFETCH(QString, date);
        makeWorld();
        record.insert("id", "row-1");
        ListPage *page = openRows({record});
        QQuickItem *renderer = PagerHarness::rendererAt(PagerHarness::skinOf(page)->list(), 0);
        QVERIFY(renderer);
        QQuickItem *titleField = renderer->findChild<QQuickItem *>("titleField");
        QCOMPARE(titleField->property("text").toString(), title);
        QCOMPARE(titleField->isVisible(), !title.isEmpty());
        QQuickItem *dateField = renderer->findChild<QQuickItem *>("dateField");
        QCOMPARE(dateField->property("text").toString(), date);
        QCOMPARE(dateField->isVisible(), !date.isEmpty());
        QCOMPARE(renderer->findChild<QQuickItem *>("subtitleField")->isVisible(),
                 record.contains("subtitle"));
        QVERIFY(!renderer->findChild<QQuickItem *>("contentField")->isVisible());
    }

    // A renderer given a record with a picture and then one without hides
    // the frame and its spacer.
    void pictureFollowsTheRecord()
    {
        makeWorld();
        ListPage *page =
            openRows({row(1, {{"image_normal_url", "qrc:/assets/bitmaps/320/logo.png"}})});
        auto *renderer = qobject_cast<DetailListItemRendererBase *>(
            PagerHarness::rendererAt(PagerHarness::skinOf(page)->list(), 0));
        QVERIFY(renderer);
        auto shown = [renderer](const char *name) {
            return renderer->findChild<QQuickItem *>(name)->isVisible();
        };
        QVERIFY(shown("imageGroup"));
        QVERIFY(shown("imagePaddingTop"));
        renderer->setRecord(row(2));
        QVERIFY(!shown("imageGroup"));
        QVERIFY(!shown("imagePaddingTop"));
        QVERIFY(!renderer->findChild<QQuickItem *>("associatedImage")->isEnabled());
        QCOMPARE(renderer->titleDisplay(), QString("Record 2"));
    }

    void pictureFrame_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QSizeF>("overlay");
        QTest::newRow("phone 320") << QSize(320, 480) << QSizeF(320, 240) << QSizeF();
        QTest::newRow("tablet 800") << QSize(800, 1024) << QSizeF(500, 300) << QSizeF(768, 300);
    }
    void pictureFrame()
    {
        QFETCH(QSize, size);
        QFETCH(QSizeF, picture);
        QFETCH(QSizeF, overlay);
        makeWorld(160, size);
        ListPage *page =
            openRows({row(1, {{"image_normal_url", "qrc:/assets/bitmaps/320/logo.png"}}), row(2)});
        QQuickItem *renderer = PagerHarness::rendererAt(PagerHarness::skinOf(page)->list(), 0);
        auto *image = renderer->findChild<AssociatedImage *>("associatedImage");
        image->setSourceWidth(640);
        image->setSourceHeight(480);
        QCOMPARE(image->size(), picture);
        QQuickItem *art = renderer->findChild<QQuickItem *>("overlayImage");
        QCOMPARE(art->isVisible(), !overlay.isEmpty());
        if (!overlay.isEmpty()) {
            QCOMPARE(art->size(), overlay);
            QCOMPARE(art->property("source").toUrl(), PostDetailPageSkinBase::overlayNormalImage());
        }
    }

    // Every page carries a foot bar of its own whose bookmark keeps that
    // page's record; the screen's bar shows back only.
    void bookmarkOnAPage()
    {
        makeWorld();
        ListPage *page = openRows({row(1), row(2), row(3)}, QStringLiteral("row-2"));
        DetailListPageSkinBase *skin = PagerHarness::skinOf(page);
        auto *screenBar = qobject_cast<PageFootBar *>(page->footActionBar());
        QVERIFY(screenBar);
        QCOMPARE(screenBar->mode(), PageFootBar::MODE_RENDERER_LIST);
        QVERIFY(!screenBar->bookmarkButton()->isVisible());
        QVERIFY(screenBar->navButton()->isVisible());

        QQuickItem *list = skin->list();
        QVERIFY(QQuickTest::qWaitForPolish(list));
        m_world->drag(QPoint(280, 240), -220);
        QVERIFY(PagerHarness::settled(list));
        QCOMPARE(skin->firstIndexInView(), 1);
        QQuickItem *renderer = PagerHarness::rendererAt(list, 1);
        auto *bar = renderer->findChild<PageFootBar *>("footActionBar");
        QCOMPARE(bar->mode(), PageFootBar::MODE_RENDERER);
        BookmarkButton *button = bar->bookmarkButton();
        QVERIFY(button->isVisible());
        QVERIFY(!button->active());
        // The bar's parts coming again hand over the same record, not a new one.
        Node *given = Node::fromVariant(button->data());
        QVERIFY(given);
        emit bar->partsChanged();
        QCOMPARE(Node::fromVariant(button->data()), given);
        QVERIFY(QQuickTest::qWaitForPolish(button));
        QTest::mouseClick(m_world->window(), Qt::LeftButton, {}, QuickFixture::centreOf(button));
        QVERIFY(button->active());

        BookmarkDAO *store = m_world->pages->bookmarkDAO();
        QCOMPARE(store->findAll()->count(), 1);
        const QVariantMap stored = store->findAll()->get(0).toMap();
        QCOMPARE(stored.value("pageName").toString(), QString("TypeListPage"));
        QCOMPARE(stored.value("id").toString(), QString("row-2"));
        QCOMPARE(stored.value("title").toString(), QString("Record 2"));
        QCOMPARE(stored.value("icon").toString(), QString("mgmt"));
        QCOMPARE(stored.value("resource").toString(), QString("types"));
        QCOMPARE(stored.value("params").toMap().value("typeId").toString(), QString("t-7"));
        // Found again by the button of a page that shows the same row.
        qobject_cast<DetailListItemRendererBase *>(renderer)->setRecord(row(3));
        QVERIFY(!button->active());
        qobject_cast<DetailListItemRendererBase *>(renderer)->setRecord(row(2));
        QVERIFY(button->active());
        // The bookmark list opens it as the same screen on that record.
        std::unique_ptr<Node> opened(BookmarkListPage::openedNode(stored));
        QCOMPARE(opened->pageName(), QString("TypeListPage"));
        QCOMPARE(opened->id(), QString("row-2"));

        // The preview page bookmarks the screen's own record.
        QQuickItem *preview = PagerHarness::rendererAt(skin->listPreview(), 0);
        BookmarkButton *own = preview->findChild<PageFootBar *>("footActionBar")->bookmarkButton();
        QCOMPARE(Node::fromVariant(own->data()), page->node());
        QCOMPARE(store->exists(own->data()), 0);
    }

    // What a user sees: the pager on a post, on a page and on a type row.
    void looks_data() { PagerHarness::looksData(); }
    void looks()
    {
        QFETCH(int, densityClass);
        QFETCH(QSize, size);
        makeWorld(densityClass, size);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());

        SqliteStatement post(AppContext::instance()->db()->conn());
        QVERIFY(post.exec(
            "SELECT id, title, subtitle, byline, content, date_written, url, image_normal_url "
            "FROM main.posts WHERE COALESCE(image_normal_url, '') <> '' "
            "AND COALESCE(content, '') <> '' ORDER BY date_written DESC LIMIT 1"));
        QVERIFY(post.next());
        QVariantMap init{{"pageName", "PostListPage"},
                         {"title", post.value(1)},
                         {"subtitle", post.value(2)},
                         {"byline", post.value(3)},
                         {"content", post.value(4)},
                         {"date_written", Database::fromStoredDate(post.value(5))},
                         {"url", post.value(6)},
                         {"id", post.value(0)},
                         {"image_normal_url", post.value(7)},
                         {"pageTitle", "Press Releases"},
                         {"resource", "posts-press-releases"}};
        m_world->open<PostListPage>(m_world->node(init));
        QVERIFY(m_world->grab("post-" + tag));
        m_world->pages->back();

        // The galleries as the page list has them, each with its picture.
        PageDAO galleries;
        galleries.setMode(PageDAO::LIST_BY_PARENT_MODE);
        galleries.setParentId(AppContext::instance()->setting("galleriesParentId"));
        galleries.setIncludeSelf(true);
        const QVariantList pageRows = galleries.find();
        QVERIFY(!pageRows.isEmpty());
        openRows(pageRows, pageRows.first().toMap().value("id").toString());
        QVERIFY(m_world->grab("page-" + tag));
        m_world->pages->back();

        SqliteStatement types(AppContext::instance()->db()->conn());
        QVERIFY(types.exec("SELECT id, title, name, content FROM main.types ORDER BY id LIMIT 4"));
        QVariantList typeRows;
        while (types.next())
            typeRows << QVariantMap{{"id", types.value(0)},
                                    {"title", types.value(1)},
                                    {"subtitle", types.value(2)},
                                    {"content", types.value(3)}};
        ListPage *typePager = openRows(typeRows, typeRows.first().toMap().value("id").toString());
        QVERIFY(QQuickTest::qWaitForPolish(PagerHarness::skinOf(typePager)->list()));
        // Caught mid-pull past the first page.
        m_world->drag(QPoint(size.width() / 3, size.height() / 2), size.width() / 4, true);
        QVERIFY(m_world->grab("type-pulled-" + tag));
        m_world->release(QPoint(size.width() / 3 + size.width() / 4, size.height() / 2));
    }
};

QTEST_MAIN(tst_DetailListPageSkin)
#include "moc_PagerHarness.cpp"
#include "tst_DetailListPageSkin.moc"
