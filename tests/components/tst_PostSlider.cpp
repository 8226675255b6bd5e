#include "ChromeFixture.h"
#include "TestClock.h"
#include "TestDevice.h"
#include "TestStorage.h"

#include "components/PageControlDisplay.h"
#include "components/PostSlider.h"
#include "core/AppContext.h"
#include "core/RowCollection.h"
#include "database/Database.h"
#include "database/PostDAO.h"
#include "platform/CachedImage.h"
#include "renderers/PostSliderItemRendererBase.h"
#include "renderers/PostSliderTabletItemRendererBase.h"
#include "skins/PostSliderSkinBase.h"
#include "utils/AppUtil.h"

#include <QDir>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

QVariantMap post(const QString &title, const QString &image = QString())
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("image_normal_url"), image.isEmpty() ? QVariant() : QVariant(image)}};
}

} // namespace

// The featured carousel with its real skin and page renderers: its size and
// dots by device, one page per featured row of the seed, placeholders, and
// the selection a tap makes.
class tst_PostSlider : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestStorage> m_storage;
    QString m_outDir;

    static PostSliderSkinBase *skinOf(PostSlider *slider)
    {
        return qobject_cast<PostSliderSkinBase *>(slider->skin());
    }

    // The page renderers in list order.
    template<typename T = PostSliderRendererBase>
    static QList<T *> pages(PostSlider *slider)
    {
        QList<T *> found;
        QList<PostSliderRendererBase *> all;
        QList<QQuickItem *> queue{slider};
        while (!queue.isEmpty()) {
            QQuickItem *item = queue.takeFirst();
            if (auto *page = qobject_cast<PostSliderRendererBase *>(item))
                all.append(page);
            queue.append(item->childItems());
        }
        std::sort(all.begin(), all.end(),
                  [](auto *a, auto *b) { return a->itemIndex() < b->itemIndex(); });
        for (auto *page : all)
            if (auto *typed = qobject_cast<T *>(page))
                found.append(typed);
        return found;
    }

    static PostSlider *makeSlider(ChromeFixture &f, RowCollection *rows)
    {
        auto *slider = f.make<PostSlider>("PostSlider {}");
        if (slider)
            slider->setListData(rows);
        return slider;
    }

    QVariantList seededFeatured()
    {
        PostDAO dao;
        dao.setMode(PostDAO::LIST_FEATURED_MODE);
        dao.setLimit(6);
        return dao.find();
    }

private slots:
    void initTestCase()
    {
        m_outDir = QDir::current().filePath(QStringLiteral("carousel-looks"));
        QVERIFY(QDir().mkpath(m_outDir));
    }

    void init()
    {
        m_storage = std::make_unique<TestStorage>();
        AppContext::instance()->db()->init("local.db", "assets/database/base.db",
                                           AppUtil::version());
        QVERIFY(AppContext::instance()->db()->conn().isOpen());
    }

    void cleanup()
    {
        AppContext::instance()->db()->conn().close();
        m_storage.reset();
    }

    void sizeAndDotsByDevice_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("dotsLeft");
        QTest::addColumn<qreal>("dotsRight");
        QTest::newRow("phone 480") << QSize(480, 800) << false << 320.0 << 0.0 << 0.0;
        QTest::newRow("phone 640") << QSize(640, 960) << false << 426.0 << 0.0 << 0.0;
        QTest::newRow("phone 320") << QSize(320, 480) << false << 213.0 << 0.0 << 0.0;
        QTest::newRow("phone 721") << QSize(721, 1000) << false << 480.0 << 0.0 << 0.0;
        QTest::newRow("tablet 722") << QSize(722, 1024) << true << 210.0 << 15.0 << 447.0;
        QTest::newRow("tablet 768") << QSize(768, 1024) << true << 210.0 << 38.0 << 470.0;
        QTest::newRow("tablet 800") << QSize(800, 1280) << true << 210.0 << 54.0 << 486.0;
        QTest::newRow("tablet 1535") << QSize(1535, 2048) << true << 210.0 << 421.5 << 853.5;
        QTest::newRow("tablet 1536") << QSize(1536, 2048) << true << 420.0 << 76.0 << 940.0;
        QTest::newRow("tablet 2048") << QSize(2048, 1536) << true << 420.0 << 332.0 << 1196.0;
    }

    // Measured from the application's width by the real skin, which sizes
    // the carousel, its scroller and every page.
    void sizeAndDotsByDevice()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, tablet);
        QFETCH(qreal, height);
        QFETCH(qreal, dotsLeft);
        QFETCH(qreal, dotsRight);
        TestDevice device(160, screen);
        ChromeFixture f(screen);
        RowCollection rows;
        rows.reset({post("One"), post("Two")});
        auto *slider = makeSlider(f, &rows);
        QVERIFY2(slider, qPrintable(f.error()));
        QVERIFY2(!slider->hasSkinError(), qPrintable(slider->skinError()));
        QVERIFY(f.settle());
        QCOMPARE(slider->width(), qreal(screen.width()));
        QCOMPARE(slider->height(), height);
        QVERIFY(slider->scroller());
        QVERIFY(slider->dataGroup());
        QCOMPARE(slider->scroller()->height(), height);
        QCOMPARE(slider->scroller()->width(), qreal(screen.width()));
        auto *dots =
            ChromeFixture::find<PageControlDisplay>(slider, QStringLiteral("pageControlDisplay"));
        QVERIFY(dots);
        QCOMPARE(dots->x(), dotsLeft);
        QCOMPARE(dots->x() + dots->width(), screen.width() - dotsRight);

        const QList<PostSliderRendererBase *> all = pages(slider);
        QCOMPARE(all.size(), 2);
        for (auto *page : all) {
            QCOMPARE(page->width(), qreal(screen.width()));
            QCOMPARE(page->height(), height);
            QCOMPARE(qobject_cast<PostSliderTabletItemRendererBase *>(page) != nullptr, tablet);
        }
        QCOMPARE(all.at(1)->mapToItem(slider->dataGroup(), QPointF()).x(), qreal(screen.width()));

        const auto measures =
            PostSliderSkinBase::measuresFor(screen.width(), tablet, 400.0 / 600.0);
        QCOMPARE(measures.height, height);
    }

    // Every featured row of the seed gets its page at once, with its title;
    // the dots count the rows and follow the page in view.
    void seededFeaturedPosts()
    {
        TestDevice device(160, QSize(480, 800));
        ChromeFixture f;
        const QVariantList featured = seededFeatured();
        QVERIFY(!featured.isEmpty());
        RowCollection rows;
        rows.reset(featured);
        auto *slider = makeSlider(f, &rows);
        QVERIFY2(slider, qPrintable(f.error()));
        QVERIFY(f.settle());
        const QList<PostSliderRendererBase *> all = pages(slider);
        QCOMPARE(all.size(), featured.size());
        for (int i = 0; i < all.size(); ++i) {
            QCOMPARE(all.at(i)->itemIndex(), i);
            QCOMPARE(all.at(i)->title(), featured.at(i).toMap().value("title").toString());
            auto *title = ChromeFixture::find<QQuickItem>(all.at(i), QStringLiteral("titleField"));
            QCOMPARE(ChromeFixture::read(title, "text").toString(), all.at(i)->title());
        }
        auto *dots =
            ChromeFixture::find<PageControlDisplay>(slider, QStringLiteral("pageControlDisplay"));
        QCOMPARE(dots->length(), int(featured.size()));
        QCOMPARE(dots->activeDot(), 0);
        if (featured.size() > 2) {
            QVERIFY(QQmlProperty::write(slider->scroller(), "contentX", 2 * 480));
            QCOMPARE(dots->index(), 2);
            QCOMPARE(dots->activeDot(), 2);
        }
    }

    void settlesOnAWholePage_data()
    {
        QTest::addColumn<int>("drag");
        QTest::addColumn<int>("page");
        QTest::newRow("short drag stays") << 120 << 0;
        QTest::newRow("past half goes on") << 300 << 1;
        QTest::newRow("back from the first") << -200 << 0;
    }

    // A drag ends on a whole page, which the dots then show.
    void settlesOnAWholePage()
    {
        QFETCH(int, drag);
        QFETCH(int, page);
        TestDevice device(160, QSize(480, 800));
        ChromeFixture f;
        RowCollection rows;
        rows.reset({post("One"), post("Two"), post("Three")});
        auto *slider = makeSlider(f, &rows);
        QVERIFY2(slider, qPrintable(f.error()));
        QVERIFY(f.settle());
        QPoint at(drag > 0 ? 440 : 40, 100);
        QTest::mousePress(&f.view, Qt::LeftButton, {}, at);
        const int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(&f.view, at - QPoint(drag * i / steps, 0), 16);
        }
        QTest::mouseRelease(&f.view, Qt::LeftButton, {}, at - QPoint(drag, 0), 400);
        QTRY_COMPARE(QQmlProperty::read(slider->scroller(), "moving").toBool(), false);
        QTRY_COMPARE(QQmlProperty::read(slider->scroller(), "contentX").toReal(),
                     qreal(page * 480));
        auto *dots =
            ChromeFixture::find<PageControlDisplay>(slider, QStringLiteral("pageControlDisplay"));
        QCOMPARE(dots->activeDot(), page);
        QCOMPARE(slider->selectedIndex(), -1);
    }

    void placeholders_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("phone") << QSize(480, 800);
        QTest::newRow("tablet") << QSize(768, 1024);
    }

    // Rows without a picture cycle the three placeholders by item index; a
    // row with an address shows its picture instead.
    void placeholders()
    {
        QFETCH(QSize, screen);
        TestDevice device(160, screen);
        ChromeFixture f(screen);
        RowCollection rows;
        QVariantList records;
        for (int i = 0; i < 7; ++i)
            records.append(post(QStringLiteral("Post %1").arg(i)));
        records.append(post("With picture", "qrc:/assets/bitmaps/160/logo.png"));
        rows.reset(records);
        auto *slider = makeSlider(f, &rows);
        QVERIFY2(slider, qPrintable(f.error()));
        const QList<PostSliderRendererBase *> all = pages(slider);
        QCOMPARE(all.size(), 8);
        QList<int> shown;
        for (auto *page : all)
            shown.append(page->placeholderNumber());
        QCOMPARE(shown, (QList<int>{1, 2, 3, 1, 2, 3, 1, 0}));
        QCOMPARE(all.last()->imageSource(), QUrl("qrc:/assets/bitmaps/160/logo.png"));
        const QString art = qobject_cast<PostSliderTabletItemRendererBase *>(all.first())
                                ? QStringLiteral("post_slider_tablet_placeholder_")
                                : QStringLiteral("post_slider_placeholder_");
        QCOMPARE(all.at(1)->imageSource(), QUrl("qrc:/assets/bitmaps/160/" + art + "2.png"));
        auto *image = ChromeFixture::find<CachedImage>(all.at(2), QStringLiteral("imageDisplay"));
        QTRY_COMPARE(image->status(), CachedImage::Ready);
        QCOMPARE(image->source(), QUrl("qrc:/assets/bitmaps/160/" + art + "3.png"));
    }

    void placeholderTable_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("placeholder");
        const int expected[] = {1, 2, 3, 1, 2, 3, 1, 1, 1};
        for (int i = 0; i < 9; ++i)
            QTest::addRow("item %d", i) << i << expected[i];
        QTest::newRow("no item") << -1 << 1;
    }

    void placeholderTable()
    {
        QFETCH(int, index);
        QFETCH(int, placeholder);
        QCOMPARE(PostSliderRendererBase::placeholderFor(index), placeholder);
    }

    // A tap selects its page and sends one change; only the phone caption
    // changes; setting the index from code sends none and brings the normal
    // caption back.
    void tapSelectsThePage()
    {
        TestDevice device(160, QSize(480, 800));
        ChromeFixture f;
        RowCollection rows;
        rows.reset({post("One"), post("Two"), post("Three")});
        auto *slider = makeSlider(f, &rows);
        QVERIFY2(slider, qPrintable(f.error()));
        QVERIFY(f.settle());
        QSignalSpy changes(slider, &PostSlider::change);
        QCOMPARE(slider->selectedIndex(), -1);
        const QList<PostSliderItemRendererBase *> all = pages<PostSliderItemRendererBase>(slider);
        auto captionAlpha = [&](int i) {
            auto *bg = ChromeFixture::find<QQuickItem>(all.at(i), QStringLiteral("contentBgRect"));
            return ChromeFixture::read(bg, "color").value<QColor>().alphaF();
        };
        const float normal = captionAlpha(0);

        f.tap(all.at(0));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).toInt(), -1);
        QCOMPARE(changes.first().at(1).toInt(), 0);
        QCOMPARE(slider->selectedIndex(), 0);
        QCOMPARE(slider->selectedItem().toMap().value("title").toString(), QStringLiteral("One"));
        QCOMPARE(all.at(0)->state(), QStringLiteral("selected"));
        QCOMPARE(captionAlpha(0), 0.85f);
        QCOMPARE(captionAlpha(1), normal);

        f.tap(all.at(0));
        QCOMPARE(changes.count(), 1);

        slider->setSelectedIndex(-1);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(all.at(0)->state(), QStringLiteral("normal"));
        QCOMPARE(captionAlpha(0), normal);
    }

    void tabletPageShowsNoSelection()
    {
        TestDevice device(160, QSize(768, 1024));
        ChromeFixture f(QSize(768, 1024));
        RowCollection rows;
        rows.reset({post("One")});
        auto *slider = makeSlider(f, &rows);
        QVERIFY2(slider, qPrintable(f.error()));
        QVERIFY(f.settle());
        auto *page = pages<PostSliderTabletItemRendererBase>(slider).value(0);
        QVERIFY(page);
        const QImage before = f.view.grabWindow();
        slider->setSelectedIndex(0);
        QCOMPARE(page->state(), QStringLiteral("selected"));
        QVERIFY(f.settle());
        QCOMPARE(f.view.grabWindow(), before);
    }

    void looks_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("screen");
        QTest::newRow("160") << 160 << QSize(320, 480);
        QTest::newRow("240") << 240 << QSize(480, 800);
        QTest::newRow("320") << 320 << QSize(640, 960);
        QTest::newRow("tablet 160") << 160 << QSize(1024, 768);
    }

    // The seed's featured posts (their pictures are not on this machine, so
    // the addresses are dropped and the placeholders show), page two selected.
    void looks()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, screen);
        TestDevice device(dpi, screen);
        ChromeFixture f(screen);
        QVariantList featured = seededFeatured();
        for (QVariant &row : featured) {
            QVariantMap record = row.toMap();
            record.insert(QStringLiteral("image_normal_url"), QVariant());
            row = record;
        }
        RowCollection rows;
        rows.reset(featured);
        auto *slider = makeSlider(f, &rows);
        QVERIFY2(slider, qPrintable(f.error()));
        QVERIFY(f.settle());
        for (auto *page : pages(slider)) {
            auto *image = ChromeFixture::find<CachedImage>(page, QStringLiteral("imageDisplay"));
            QTRY_VERIFY(image->status() == CachedImage::Ready);
        }
        QVERIFY(f.settle());
        const QImage first = f.view.grabWindow().copy(0, 0, screen.width(), int(slider->height()));
        QVERIFY(first.save(QDir(m_outDir).filePath(QStringLiteral("carousel-%1-%2x%3.png")
                                                       .arg(dpi)
                                                       .arg(screen.width())
                                                       .arg(screen.height()))));
        slider->setSelectedIndex(1);
        QVERIFY(QQmlProperty::write(slider->scroller(), "contentX", screen.width()));
        QVERIFY(f.settle());
        const QImage second = f.view.grabWindow().copy(0, 0, screen.width(), int(slider->height()));
        QVERIFY(second.save(QDir(m_outDir).filePath(QStringLiteral("carousel-%1-%2x%3-page2.png")
                                                        .arg(dpi)
                                                        .arg(screen.width())
                                                        .arg(screen.height()))));
        QVERIFY(first != second);
    }
};

QTEST_MAIN(tst_PostSlider)
#include "tst_PostSlider.moc"
