#include "PagerHarness.h"

#include "TestDevice.h"

#include "components/AssociatedImage.h"
#include "components/PageActionBar.h"
#include "core/AppContext.h"
#include "platform/CachedImage.h"
#include "renderers/ImageDetailListItemRendererBase.h"
#include "skins/ImageDetailListPageSkinBase.h"

#include "database/Sqlite.h"
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>

namespace {

const QString GALLERY = QStringLiteral("0b8f4a10-1c2d-4e3f-8a02-000000000002");

} // namespace

class tst_ImageDetailListPageSkin : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDevice> m_device;
    std::unique_ptr<PagerHarness> m_world;
    QVariantList m_photos;

    void makeWorld(int densityClass = 160, const QSize &size = QSize(320, 480))
    {
        PagerHarness::make(m_device, m_world, densityClass, size);
        QVERIFY(m_world->ready());
        ImageDAO images;
        images.setMode(ImageDAO::LIST_BY_PAGE_MODE);
        images.setPageId(GALLERY);
        m_photos = images.find();
        QVERIFY(m_photos.size() >= 5);
    }

    QString photoId(int index) const { return m_photos.at(index).toMap().value("id").toString(); }

    // The node a tapped grid cell gives the photo pager of the gallery.
    Node *photoNode(const QString &id, const QString &pageId = GALLERY)
    {
        return m_world->node({{"pageName", "ImageListPage"},
                              {"id", id},
                              {"title", "A photo"},
                              {"pageTitle", "Loading..."},
                              {"pageSubtitle", "Spring Assembly"},
                              {"pageId", pageId},
                              {"resource", "image-gallerys-" + pageId}});
    }
    // The photo pager of the gallery, opened as a tapped grid cell opens it.
    ListPage *openPhoto(const QString &id, const QString &pageId = GALLERY)
    {
        return m_world->push<ListPage>(QStringLiteral("PhotoPagerHost"), photoNode(id, pageId));
    }

    static ImageDetailListPageSkinBase *skinOf(ListPage *page)
    {
        return page ? qobject_cast<ImageDetailListPageSkinBase *>(page->skin()) : nullptr;
    }
    QString title() const { return m_world->pages->pageActionBar()->title(); }
    // Ends the preview now. A slow run (sanitizers, a loaded machine) may
    // have passed its delay already: then it has gone on its own.
    static bool endPreview(ImageDetailListPageSkinBase *skin)
    {
        if (QTimer *timer = skin->previewTimer())
            return PostScreenHarness::fire(timer);
        return !skin->listPreview()->isVisible();
    }

    static bool captionShown(QQuickItem *renderer)
    {
        return renderer && renderer->state() == QLatin1String("selected");
    }
    void tapPage() const
    {
        const QSize size = m_world->window()->size();
        QTest::mouseClick(m_world->window(), Qt::LeftButton, {},
                          QPoint(size.width() / 2, size.height() / 3));
        PagerHarness::turns();
    }

private slots:
    void initTestCase() { PagerHarness::registerHosts(); }
    void cleanup()
    {
        m_world.reset();
        m_device.reset();
    }

    // Opened on a photo: the pager jumps there, selects it, titles the bar
    // with its position, hides the preview 444 ms later and the caption
    // 5000 ms after it showed.
    void opensOnTheTappedPhoto_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("first photo") << 0;
        QTest::newRow("4th photo") << 3;
    }
    void opensOnTheTappedPhoto()
    {
        QFETCH(int, index);
        makeWorld();
        // The push activates the pager at once; no event has run since, so
        // its preview timer is still the one the activation started.
        m_world->pages->pushView(QStringLiteral("PhotoPagerHost"),
                                 QVariant::fromValue(photoNode(photoId(index))));
        ListPage *page = m_world->top<ListPage>();
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        ImageDetailListPageSkinBase *skin = skinOf(page);
        QVERIFY(skin);
        QTimer *preview = skin->previewTimer();
        QVERIFY(preview && preview->isActive() && preview->isSingleShot());
        QCOMPARE(preview->interval(), 444);
        QVERIFY(skin->listPreview()->isVisible());
        m_world->settleActivation();
        PagerHarness::turns();

        const int count = int(m_photos.size());
        QCOMPARE(page->listCollection()->count(), count);
        QCOMPARE(skin->horizontalScrollPosition(), index * skin->width());
        QCOMPARE(skin->indexInView(), qreal(index));
        QCOMPARE(title(), QStringLiteral("%1 of %2").arg(index + 1).arg(count));
        QCOMPARE(skin->selectedIndex(), index);
        QCOMPARE(skin->lastSelectedIndex(), index);
        QVERIFY(captionShown(PagerHarness::rendererAt(skin->list(), index)));

        QVERIFY(endPreview(skin));
        QVERIFY(!skin->listPreview()->isVisible());

        QVERIFY(skin->selectedTimer());
        QCOMPARE(skin->selectedTimer()->interval(), 5000);
        QVERIFY(PostScreenHarness::fire(skin->selectedTimer()));
        QCOMPARE(skin->selectedIndex(), -1);
        PagerHarness::turns();
        QCOMPARE(skin->lastSelectedIndex(), -1);
        QVERIFY(!captionShown(PagerHarness::rendererAt(skin->list(), index)));
    }

    // Back from a screen pushed over it, the pager jumps to the tapped
    // photo again, selects it and restarts its caption timer.
    void returnSelectsTheTappedPhotoAgain()
    {
        makeWorld();
        ListPage *page = openPhoto(photoId(3));
        ImageDetailListPageSkinBase *skin = skinOf(page);
        QVERIFY(skin);
        QVERIFY(endPreview(skin));
        QVERIFY(QQuickTest::qWaitForPolish(skin->list()));
        m_world->drag(QPoint(280, 200), -220);
        QVERIFY(PagerHarness::settled(skin->list()));
        QCOMPARE(skin->firstIndexInView(), 4);

        page->nav(
            QVariant::fromValue(m_world->node({{"pageName", "ListPage"}, {"title", "Over"}})));
        m_world->settleActivation();
        QVERIFY(!skin->selectedTimer());
        m_world->pages->back();
        m_world->settleActivation();
        PagerHarness::turns();
        QCOMPARE(m_world->top<ListPage>(), page);

        QCOMPARE(skin->horizontalScrollPosition(), 3 * skin->width());
        QCOMPARE(skin->selectedIndex(), 3);
        QVERIFY(captionShown(PagerHarness::rendererAt(skin->list(), 3)));
        QVERIFY(skin->selectedTimer() && skin->selectedTimer()->isActive());
        QCOMPARE(title(), QStringLiteral("4 of %1").arg(m_photos.size()));
    }

    // Swiping forward titles the next photo as soon as it comes in; back,
    // the title returns only when the photo is fully in view again.
    void titleFollowsThePageInView()
    {
        makeWorld();
        ListPage *page = openPhoto(photoId(3));
        ImageDetailListPageSkinBase *skin = skinOf(page);
        const int count = int(m_photos.size());
        const qreal w = skin->width();
        QVERIFY(QQuickTest::qWaitForPolish(skin->list()));
        const QPoint from(240, 200);
        m_world->drag(from, -60, true);
        QVERIFY2(skin->horizontalScrollPosition() > 3 * w,
                 qPrintable(QString::number(skin->horizontalScrollPosition())));
        QCOMPARE(title(), QStringLiteral("5 of %1").arg(count));
        m_world->release(from + QPoint(-60, 0));
        QVERIFY(PagerHarness::settled(skin->list()));
        skin->setHorizontalScrollPosition(3 * w + 1);
        QCOMPARE(title(), QStringLiteral("5 of %1").arg(count));
        skin->setHorizontalScrollPosition(3 * w);
        QCOMPARE(title(), QStringLiteral("4 of %1").arg(count));
        // Swiping moves no selection.
        QCOMPARE(skin->selectedIndex(), 3);
    }

    // A tap on the photo whose caption shows hides it; the next tap shows
    // it again and restarts its timer; a tap on another photo moves it.
    void captionFollowsTaps()
    {
        makeWorld();
        ListPage *page = openPhoto(photoId(3));
        ImageDetailListPageSkinBase *skin = skinOf(page);
        QVERIFY(endPreview(skin));
        QVERIFY(QQuickTest::qWaitForPolish(skin->list()));
        QQuickItem *fourth = PagerHarness::rendererAt(skin->list(), 3);
        QVERIFY(captionShown(fourth));

        tapPage();
        QCOMPARE(skin->selectedIndex(), -1);
        QVERIFY(!captionShown(fourth));

        QTimer *before = skin->selectedTimer();
        tapPage();
        QCOMPARE(skin->selectedIndex(), 3);
        QVERIFY(captionShown(fourth));
        QVERIFY(skin->selectedTimer());
        QVERIFY(skin->selectedTimer() != before);
        QVERIFY(skin->selectedTimer()->isActive());

        m_world->drag(QPoint(280, 200), -220);
        QVERIFY(PagerHarness::settled(skin->list()));
        QCOMPARE(skin->firstIndexInView(), 4);
        QCOMPARE(skin->selectedIndex(), 3);
        tapPage();
        QCOMPARE(skin->selectedIndex(), 4);
        QVERIFY(captionShown(PagerHarness::rendererAt(skin->list(), 4)));
        QVERIFY(!captionShown(fourth));
    }

    void caption_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<bool>("titleShown");
        QTest::addColumn<bool>("textShown");
        QTest::newRow("photo service: title alone")
            << QVariantMap{{"title", "Sunset"}} << true << false;
        QTest::newRow("gallery image: title and text")
            << QVariantMap{{"title", "Sunset"}, {"content", "Over the <b>bay</b>"}} << true << true;
        QTest::newRow("neither") << QVariantMap{{"image_normal_url",
                                                 "qrc:/assets/bitmaps/320/logo.png"}}
                                 << false << false;
    }
    void caption()
    {
        QFETCH(QVariantMap, record);
        QFETCH(bool, titleShown);
        QFETCH(bool, textShown);
        makeWorld();
        ListPage *page = openPhoto(photoId(0));
        auto *renderer = qobject_cast<ImageDetailListItemRendererBase *>(
            PagerHarness::rendererAt(skinOf(page)->list(), 0));
        QVERIFY(renderer);
        renderer->setRecord(record);
        QCOMPARE(renderer->findChild<QQuickItem *>("titleField")->property("visible").toBool(),
                 titleShown);
        QCOMPARE(renderer->findChild<QQuickItem *>("contentField")->property("visible").toBool(),
                 textShown);
        QCOMPARE(renderer->captionTakesRoom(), titleShown || textShown);
        QQuickItem *caption = renderer->findChild<QQuickItem *>("contentGroup");
        QCOMPARE(caption->height() > 0, titleShown || textShown);
        if (textShown)
            QCOMPARE(
                renderer->findChild<QQuickItem *>("contentField")->property("textFormat").toInt(),
                int(Qt::PlainText));
        QCOMPARE(renderer->findChild<CachedImage *>("imageField")->cache(),
                 AssociatedImage::imageCache());
    }

    void captionInset_data()
    {
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<int>("inset");
        QTest::newRow("160") << 160 << 56;
        QTest::newRow("240") << 240 << 84;
        QTest::newRow("320") << 320 << 110;
    }
    void captionInset()
    {
        QFETCH(int, densityClass);
        QFETCH(int, inset);
        makeWorld(densityClass, QSize(480, 800));
        ListPage *page = openPhoto(photoId(0));
        QQuickItem *renderer = PagerHarness::rendererAt(skinOf(page)->list(), 0);
        QQuickItem *labels = renderer->findChild<QQuickItem *>("labelGroup");
        QCOMPARE(labels->x(), qreal(inset));
        QCOMPARE(renderer->width() - labels->x() - labels->width(), qreal(inset));
    }

    // A photo no longer stored, or a gallery without photos: no jump, no
    // selection, the preview stays and the title is the navigator's.
    void nothingToJumpTo_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("pageId");
        QTest::newRow("photo gone") << "no-such-photo" << GALLERY;
        QTest::newRow("no photos") << "no-such-photo"
                                   << "no-such-gallery";
    }
    void nothingToJumpTo()
    {
        QFETCH(QString, id);
        QFETCH(QString, pageId);
        makeWorld();
        ListPage *page = openPhoto(id, pageId);
        QVERIFY(page);
        ImageDetailListPageSkinBase *skin = skinOf(page);
        QCoreApplication::processEvents();
        QCOMPARE(skin->horizontalScrollPosition(), 0.0);
        QCOMPARE(skin->selectedIndex(), -1);
        QVERIFY(!skin->previewTimer());
        QVERIFY(skin->listPreview()->isVisible());
        QCOMPARE(title(), pageId == GALLERY ? QStringLiteral("1 of %1").arg(m_photos.size())
                                            : QString("Loading..."));
        QQuickItem *preview = PagerHarness::rendererAt(skin->listPreview(), 0);
        QCOMPARE(preview->findChild<QQuickItem *>("titleField")->property("text").toString(),
                 QString("A photo"));
        // Neither a negative index nor one past the photos is taken.
        const qreal before = skin->indexInView();
        skin->setIndexInView(-1);
        skin->setIndexInView(page->listCollection()->count());
        QVERIFY(skin->indexInView() == before || (qIsNaN(before) && qIsNaN(skin->indexInView())));
    }

    void looks_data() { PagerHarness::looksData(); }
    void looks()
    {
        QFETCH(int, densityClass);
        QFETCH(QSize, size);
        makeWorld(densityClass, size);
        // Pictures of our own in place of the gallery's web addresses.
        QTemporaryDir dir;
        SqliteStatement update(AppContext::instance()->db()->conn());
        QVERIFY(update.prepare(
            "UPDATE main.images SET sizes_display_url = :url, content = :content WHERE id = :id"));
        for (int i = 0; i < m_photos.size(); ++i) {
            QImage picture(800, 600, QImage::Format_RGB32);
            QPainter paint(&picture);
            QLinearGradient fill(0, 0, 800, 600);
            fill.setColorAt(0, QColor::fromHsv((i * 67) % 360, 120, 200));
            fill.setColorAt(1, QColor::fromHsv((i * 67 + 140) % 360, 160, 90));
            paint.fillRect(picture.rect(), fill);
            paint.end();
            const QString file = dir.filePath(QStringLiteral("photo%1.png").arg(i));
            QVERIFY(picture.save(file));
            update.bindValue(":url", QUrl::fromLocalFile(file).toString());
            update.bindValue(
                ":content",
                QStringLiteral("Delegates of the spring assembly on the steps of the hall, "
                               "moments before the opening address."));
            update.bindValue(":id", photoId(i));
            QVERIFY(update.exec());
        }
        ListPage *page = openPhoto(photoId(1));
        QVERIFY(endPreview(skinOf(page)));
        QVERIFY(QQuickTest::qWaitForPolish(skinOf(page)->list()));
        QVERIFY(QTest::qWaitFor(
            [&] { return captionShown(PagerHarness::rendererAt(skinOf(page)->list(), 1)); }));
        QTest::qWait(250);
        QVERIFY(m_world->grab("photo-caption-" + QString::fromLatin1(QTest::currentDataTag())));
    }
};

QTEST_MAIN(tst_ImageDetailListPageSkin)
#include "moc_PagerHarness.cpp"
#include "tst_ImageDetailListPageSkin.moc"
