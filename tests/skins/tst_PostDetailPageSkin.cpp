#include "../views/PostScreenHarness.h"

#include "OpenedUrls.h"
#include "TestDevice.h"

#include "assets/bitmaps/PlayButtonBitmap.h"
#include "components/AssociatedImage.h"
#include "components/BookmarkButton.h"
#include "components/HTMLTextField.h"
#include "components/PageFootBar.h"
#include "components/TypedButton.h"
#include "core/AppContext.h"
#include "core/RowCollection.h"
#include "platform/StyleManager.h"
#include "skins/PostDetailPageSkinBase.h"
#include "skins/SkinDensity.h"
#include "utils/LayoutUtil.h"
#include "views/PostDetailPage.h"
#include "views/WebPage.h"

#include "database/Sqlite.h"
#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QtQuickTest/quicktest.h>

#include <ctime>

namespace {

const QString WITH_FILES = QStringLiteral("467124a3-db9d-5dc5-aa6c-cdac3b59e829");
const QString WITH_VIDEO = QStringLiteral("f22adc17-385d-5ef6-a39a-c18114bc8391");

// The first seed post matching where (a fixed condition, no outside input).
QString seedPost(const char *where)
{
    SqliteStatement query(AppContext::instance()->db()->conn());
    query.prepare(QStringLiteral("SELECT id FROM main.posts WHERE %1 ORDER BY id LIMIT 1")
                      .arg(QLatin1String(where)));
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

const char *const NO_PICTURE_NO_VIDEO =
    "COALESCE(image_normal_url, '') = '' AND COALESCE(youtubes_json, '') IN ('', '[]')";
const char *const PICTURE_NO_VIDEO =
    "COALESCE(image_normal_url, '') <> '' AND COALESCE(youtubes_json, '') IN ('', '[]')";

// How many pixel rows of item, as drawn in shot, hold ink: a pixel clearly
// apart from the colour most of the item's box has.
int inkHeight(const QImage &shot, QQuickItem *item)
{
    const QRect box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))
                          .toAlignedRect()
                          .intersected(shot.rect());
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    auto apart = [background](QRgb pixel) {
        return qAbs(qRed(pixel) - qRed(background)) + qAbs(qGreen(pixel) - qGreen(background))
                   + qAbs(qBlue(pixel) - qBlue(background))
               > 96;
    };
    int rows = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (apart(shot.pixel(x, y))) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

} // namespace

class tst_PostDetailPageSkin : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDevice> m_device;
    std::unique_ptr<PostScreenHarness> m_world;
    OpenedUrls m_opened;

    // A world whose window and application are size wide and high.
    void makeWorld(int densityClass, const QSize &size,
                   const QString &os = QStringLiteral("android 4.0"))
    {
        m_world.reset();
        m_device.reset();
        m_device = std::make_unique<TestDevice>(densityClass, size);
        m_device->setOs(os);
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
        auto *root = qobject_cast<QQuickItem *>(m_world->shell->root());
        root->setSize(size);
        root->window()->resize(size);
    }

    PostDetailPage *openPost(const QString &id)
    {
        Node *node = m_world->node({{"pageName", "PostDetailPage"},
                                    {"id", id},
                                    {"title", "News"},
                                    {"icon", "news"},
                                    {"resource", "news"}});
        return m_world->open<PostDetailPage>(node);
    }

    template<typename T = QQuickItem>
    static T *part(PostDetailPage *page, const char *name)
    {
        return page && page->skin() ? page->skin()->findChild<T *>(QLatin1String(name)) : nullptr;
    }

    static bool shown(QQuickItem *item) { return item && item->isVisible(); }

    // The text label inside item that shows text.
    static QQuickItem *labelOf(QQuickItem *item, const QString &text)
    {
        const QList<QQuickItem *> inside = item->findChildren<QQuickItem *>();
        const auto found = std::find_if(inside.cbegin(), inside.cend(), [&text](QQuickItem *child) {
            return child->property("text").toString() == text;
        });
        return found != inside.cend() ? *found : nullptr;
    }

    void tapPicture(PostDetailPage *page)
    {
        QQuickItem *group = part(page, "imageGroup");
        QVERIFY(group);
        // The column places its children when the window polishes, as before
        // any real tap.
        QVERIFY(QQuickTest::qWaitForPolish(page->contentGroup()));
        const QPointF centre = group->mapToScene(QPointF(group->width() / 2, group->height() / 2));
        QTest::mouseClick(group->window(), Qt::LeftButton, {}, centre.toPoint());
    }

private slots:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
    }

    void init() { m_opened.urls.clear(); }
    void cleanup()
    {
        m_world.reset();
        m_device.reset();
    }

    void fieldsFollowTheHost()
    {
        makeWorld(160, QSize(480, 800));
        PostDetailPage *page = openPost(WITH_FILES);
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        const QList<std::pair<const char *, QString>> texts{
            {"titleField", page->titleValue()},
            {"subtitleField", page->subtitleValue()},
            {"dateField", page->dateValue()},
            {"bylineField", page->bylineValue()}};
        for (const auto &[name, value] : texts) {
            QQuickItem *field = part(page, name);
            QVERIFY2(field, name);
            QCOMPARE(field->property("text").toString(), value);
            QCOMPARE(field->isVisible(), !value.isEmpty());
        }
        auto *content = part<HTMLTextField>(page, "contentField");
        QVERIFY(content);
        QVERIFY(!page->contentValue().isEmpty());
        QVERIFY(shown(content));
        QVERIFY(content->height() > 0);
        QCOMPARE(page->footActionBar(), part(page, "footActionBar"));
        QCOMPARE(page->contentGroup(), part(page, "contentGroup"));
        QCOMPARE(page->contentGroup()->property("bottomPadding").toInt(),
                 LayoutUtil::footContentHeight());
    }

    void phonePicture_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("naturalWidth");
        QTest::addColumn<qreal>("naturalHeight");
        QTest::addColumn<qreal>("height");
        QTest::newRow("480 not loaded") << 480 << 0.0 << 0.0 << 288.0;
        QTest::newRow("480 loaded 1024x768") << 480 << 1024.0 << 768.0 << 360.0;
        QTest::newRow("480 only width known") << 480 << 1024.0 << 0.0 << 288.0;
        QTest::newRow("721 is a phone") << 721 << 721.0 << 400.0 << 400.0;
    }
    void phonePicture()
    {
        QFETCH(int, width);
        QFETCH(qreal, naturalWidth);
        QFETCH(qreal, naturalHeight);
        QFETCH(qreal, height);
        makeWorld(160, QSize(width, 900));
        PostDetailPage *page = openPost(WITH_FILES);
        auto *picture = part<AssociatedImage>(page, "associatedImage");
        QVERIFY(picture);
        QVERIFY(!page->imageValue().isEmpty());
        picture->setSourceWidth(naturalWidth);
        picture->setSourceHeight(naturalHeight);
        QCOMPARE(picture->width(), qreal(width));
        QCOMPARE(picture->height(), height);
        QCOMPARE(part(page, "imageGroup")->height(), height);
        QVERIFY(!shown(part(page, "overlayImage")));
    }

    void tabletFrame_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("groupHeight");
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QSizeF>("overlay");
        QTest::addColumn<bool>("hiRes");
        QTest::newRow("722") << 722 << 300.0 << QSizeF(500, 300) << QSizeF(768, 300) << false;
        QTest::newRow("1535") << 1535 << 300.0 << QSizeF(500, 300) << QSizeF(768, 300) << false;
        QTest::newRow("1536") << 1536 << 600.0 << QSizeF(1000, 600) << QSizeF(1536, 600) << true;
    }
    void tabletFrame()
    {
        QFETCH(int, width);
        QFETCH(qreal, groupHeight);
        QFETCH(QSizeF, picture);
        QFETCH(QSizeF, overlay);
        QFETCH(bool, hiRes);
        makeWorld(160, QSize(width, 1024));
        PostDetailPage *page = openPost(WITH_FILES);
        auto *image = part<AssociatedImage>(page, "associatedImage");
        QVERIFY(image);
        // A loaded picture keeps the tablet frame.
        image->setSourceWidth(1024);
        image->setSourceHeight(768);
        QQuickItem *group = part(page, "imageGroup");
        QQuickItem *art = part(page, "overlayImage");
        QCOMPARE(group->height(), groupHeight);
        QCOMPARE(group->width(), qreal(width));
        QCOMPARE(image->size(), picture);
        QCOMPARE(art->size(), overlay);
        QVERIFY(shown(art));
        // Centred, to the pixel the anchors snap to.
        QVERIFY(qAbs(image->x() + image->width() / 2 - group->width() / 2) <= 0.5);
        QVERIFY(qAbs(art->x() + art->width() / 2 - group->width() / 2) <= 0.5);
        QCOMPARE(art->property("source").toUrl(),
                 hiRes ? PostDetailPageSkinBase::overlayHiResImage()
                       : PostDetailPageSkinBase::overlayNormalImage());
    }

    void pictureAndPlayButton_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("play");
        QTest::addColumn<int>("densityClass");
        QTest::newRow("neither") << QString::fromLatin1(NO_PICTURE_NO_VIDEO) << false << false
                                 << 160;
        QTest::newRow("picture only")
            << QString::fromLatin1(PICTURE_NO_VIDEO) << true << false << 240;
        QTest::newRow("video") << QString() << true << true << 160;
        QTest::newRow("video 320") << QString() << true << true << 320;
    }
    void pictureAndPlayButton()
    {
        QFETCH(QString, where);
        QFETCH(bool, picture);
        QFETCH(bool, play);
        QFETCH(int, densityClass);
        makeWorld(densityClass, QSize(480, 800));
        const QString id = where.isEmpty() ? WITH_VIDEO : seedPost(where.toLatin1().constData());
        QVERIFY2(!id.isEmpty(), "the seed holds such a post");
        PostDetailPage *page = openPost(id);
        QVERIFY(page);
        QCOMPARE(shown(part(page, "imageGroup")), picture);
        QCOMPARE(shown(part(page, "imagePaddingTop")), picture);
        QCOMPARE(part(page, "associatedImage")->isEnabled(), picture);
        QCOMPARE(shown(part(page, "playButtonImage")), play);
        QCOMPARE(part(page, "playButtonImage")->property("source").toUrl(),
                 PlayButtonBitmap().source());
        tapPicture(page);
        if (!play) {
            QVERIFY(m_opened.urls.isEmpty());
            QCOMPARE(m_world->top<PostDetailPage>(), page);
        } else {
            QCOMPARE(m_opened.urls, QList<QUrl>{QUrl(page->youTubeValue())});
        }
    }

    void videoOnIOS()
    {
        makeWorld(320, QSize(640, 1136), QStringLiteral("ios 6.1"));
        PostDetailPage *page = openPost(WITH_VIDEO);
        QVERIFY(page);
        QVERIFY(!page->youTubeValue().isEmpty());
        tapPicture(page);
        m_world->settleActivation();
        QVERIFY(m_opened.urls.isEmpty());
        auto *web = m_world->top<WebPage>();
        QVERIFY(web);
        QCOMPARE(web->node()->pageName(), QStringLiteral("WebPage"));
        QCOMPARE(web->node()->title(), QStringLiteral("YouTube"));
        QCOMPARE(web->node()->url(), page->youTubeValue());
        QCOMPARE(web->node()->icon(), QStringLiteral("news"));
        QCOMPARE(web->node()->resource(), QStringLiteral("news"));
        QCOMPARE(m_world->pages->pageActionBar()->title(), QStringLiteral("YouTube"));
    }

    void subListsFollowTheirCollections()
    {
        makeWorld(160, QSize(480, 800));
        PostDetailPage *page = openPost(WITH_FILES);
        QVERIFY(page);
        RowCollection *files = page->filesListCollection();
        QVERIFY(files->count() > 0);
        QVERIFY(shown(part(page, "filesList")) && shown(part(page, "filesSectionLabel")));
        for (const char *name :
             {"youTubesList", "youTubesSectionLabel", "list", "listSectionLabel"})
            QVERIFY2(!shown(part(page, name)), name);
        const QVariantMap first = files->get(0).toMap();
        files->clear();
        QVERIFY(!shown(part(page, "filesList")) && !shown(part(page, "filesSectionLabel")));
        files->reset({first});
        QVERIFY(shown(part(page, "filesList")) && shown(part(page, "filesSectionLabel")));
        page->listCollection()->reset({QVariantMap{{"title", "Related"}}});
        QVERIFY(shown(part(page, "list")) && shown(part(page, "listSectionLabel")));
    }

    // An attachment row reads like the other list rows: its title drawn as
    // large as theirs, the file type under it still legible.
    void fileRowsAreLegible_data() { PostScreenHarness::lookDevices(); }
    void fileRowsAreLegible()
    {
        QFETCH(int, density);
        QFETCH(QSize, screen);
        makeWorld(density, screen);
        PostDetailPage *page = openPost(WITH_FILES);
        QVERIFY(page);
        QVERIFY(QQuickTest::qWaitForPolish(page->contentGroup()));
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(part(page, "filesList"), "itemAtIndex",
                                  Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0));
        QVERIFY(row);
        // The row in the middle of the window, clear of the bars.
        QQuickItem *scroller = part(page, "scroller");
        const qreal room = scroller->property("contentHeight").toReal() - scroller->height();
        const qreal top = row->mapToItem(page->contentGroup(), QPointF()).y();
        scroller->setProperty("contentY",
                              qBound(0.0, top - scroller->height() / 2, qMax(0.0, room)));
        const QVariantMap file = page->filesListCollection()->get(0).toMap();
        QQuickItem *title = labelOf(row, file.value(QStringLiteral("title")).toString());
        QQuickItem *type = labelOf(row, QStringLiteral("pdf"));
        QVERIFY(title && type);
        QCoreApplication::processEvents();
        const QImage shot = m_world->window()->grabWindow();
        QVERIFY(m_world->look(
            QStringLiteral("post-skin-files-%1").arg(QLatin1String(QTest::currentDataTag()))));
        const QRect window(QPoint(), screen);
        QVERIFY(window.contains(title->mapToScene(QPointF()).toPoint()));
        QVERIFY(
            window.contains(type->mapToScene(QPointF(type->width(), type->height())).toPoint()));
        // At 160 dpi a list row's 15 px title draws this one in 11 px of ink
        // (capitals and ascenders), its 13 px second line "pdf" in 14 (from
        // ascender to descender).
        const qreal scale = SkinDensity::scale();
        const int titleInk = inkHeight(shot, title);
        const int typeInk = inkHeight(shot, type);
        QVERIFY2(titleInk >= 10 * scale, qPrintable(QString::number(titleInk)));
        QVERIFY2(typeInk >= 12 * scale, qPrintable(QString::number(typeInk)));
    }

    void gapAndSpacerFromStyles()
    {
        StyleManager::instance()->setDeclaration(PostDetailPageSkinBase::STYLE_SELECTOR,
                                                 {{"gap", "7"}, {"imagePaddingTop", 12}});
        makeWorld(160, QSize(480, 800));
        PostDetailPage *page = openPost(WITH_FILES);
        StyleManager::instance()->clearDeclaration(PostDetailPageSkinBase::STYLE_SELECTOR);
        QCOMPARE(page->contentGroup()->property("spacing").toReal(), 7.0);
        QCOMPARE(part(page, "imagePaddingTop")->height(), 12.0);
    }

    void look_data()
    {
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("atEnd");
        QTest::newRow("phone-160") << 160 << QSize(320, 480) << WITH_FILES << false;
        QTest::newRow("phone-240") << 240 << QSize(480, 800) << WITH_VIDEO << false;
        QTest::newRow("phone-320") << 320 << QSize(640, 1136) << WITH_FILES << false;
        QTest::newRow("phone-320-files") << 320 << QSize(640, 1136) << WITH_FILES << true;
        QTest::newRow("tablet-160") << 160 << QSize(768, 1024) << WITH_VIDEO << false;
    }
    void look()
    {
        QFETCH(int, densityClass);
        QFETCH(QSize, size);
        QFETCH(QString, id);
        QFETCH(bool, atEnd);
        makeWorld(densityClass, size);
        PostDetailPage *page = openPost(id);
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        if (atEnd) {
            QVERIFY(QQuickTest::qWaitForPolish(page->contentGroup()));
            QQuickItem *scroller = part(page, "scroller");
            scroller->setProperty("contentY", scroller->property("contentHeight").toReal()
                                                  - scroller->height());
        }
        QVERIFY(m_world->look(
            QStringLiteral("post-skin-%1").arg(QLatin1String(QTest::currentDataTag()))));
    }
};

QTEST_MAIN(tst_PostDetailPageSkin)
#include "tst_PostDetailPageSkin.moc"
