// Opening the photo pager on a gallery of 500 stored images: our path (the
// screen made by the page navigator, its image store's query, the pager skin
// with its preview and jump, and the first frame drawn) side by side with a
// bare horizontal ListView over the same rows from a bare query, drawn once.
// Ours also draws the page stack's chrome (action bar, foot bar); a reference
// line gives the chrome's own first frame.
//
//   bench_photo_pager [repetitions]
//
// The two paths run interleaved, one repetition after the other, so a busy
// machine slows both alike. The line gives the median and the range of each
// path, the ratio of the medians and the range of the per-repetition ratios.
// Run it from a Release build.

#include "TestStorage.h"

#include "Wendrel.h"
#include "core/AppContext.h"
#include "database/Database.h"
#include "database/ImageDAO.h"
#include "models/Node.h"
#include "navigators/PageNavigator.h"
#include "platform/QmlModule.h"
#include "utils/AppUtil.h"
#include "views/ListPage.h"

#include "database/Sqlite.h"
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(WendrelPlugin)

namespace {

constexpr int kPhotos = 500;
constexpr int kOpenedOn = 250;
const QString kGallery = QStringLiteral("bench-gallery");

// The gallery screen as far as the pager needs it.
class BenchPhotoHost : public ListPage
{
    Q_OBJECT

public:
    QVariantList find() override
    {
        ImageDAO images;
        images.setMode(ImageDAO::LIST_BY_PAGE_MODE);
        images.setPageId(kGallery);
        return images.find();
    }

protected:
    void componentComplete() override
    {
        setDetail(true);
        setSkinClass(QStringLiteral("ImageDetailListPageSkin"));
        ListPage::componentComplete();
    }
};

QString photoId(int n)
{
    return QStringLiteral("bench-photo-%1").arg(n, 4, 10, QLatin1Char('0'));
}

// 500 images of one gallery, each with a small picture file of its own.
bool store(const QTemporaryDir &dir)
{
    SqliteConnection &conn = AppContext::instance()->db()->conn();
    conn.transaction();
    SqliteStatement insert(conn);
    insert.prepare(
        QStringLiteral("INSERT INTO main.images (id, group_id, group_date_order_by, group_title, "
                       "page_id, page_title, "
                       "title, content, weight, sizes_display_url, sizes_original_url) VALUES "
                       "(:id, 'g', 1, 'Bench', "
                       ":page, 'Bench gallery', :title, :content, :weight, :url, :url)"));
    for (int n = 0; n < kPhotos; ++n) {
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv((n * 37) % 360, 140, 180));
        const QString file = dir.filePath(QStringLiteral("photo%1.png").arg(n));
        if (!picture.save(file))
            return false;
        insert.bindValue(QStringLiteral(":id"), photoId(n));
        insert.bindValue(QStringLiteral(":page"), kGallery);
        insert.bindValue(QStringLiteral(":title"), QStringLiteral("Photo %1").arg(n));
        insert.bindValue(QStringLiteral(":content"),
                         QStringLiteral("A caption for photo %1.").arg(n));
        insert.bindValue(QStringLiteral(":weight"), n);
        insert.bindValue(QStringLiteral(":url"), QUrl::fromLocalFile(file).toString());
        if (!insert.exec())
            return false;
    }
    return conn.commit();
}

std::unique_ptr<QQuickView> makeView(QQmlEngine *engine, const QByteArray &qml)
{
    auto view = std::make_unique<QQuickView>(engine, nullptr);
    view->resize(480, 800);
    QQmlComponent component(engine);
    component.setData(qml, QUrl(QStringLiteral("bench.qml")));
    auto *root = qobject_cast<QQuickItem *>(component.create());
    if (!root) {
        std::fprintf(stderr, "bench_photo_pager: %s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    view->setContent(QUrl(), &component, root);
    view->show();
    return view;
}

const QByteArray kNavigator = "import QtQuick\nimport Wendrel\nItem { width: 480; height: 800\n"
                              "PageNavigator { objectName: \"pages\"; anchors.fill: parent; "
                              "transitionsEnabled: false } }";

// Reference: the first frame of the page stack's chrome with no screen.
double chromeOnly(QQmlEngine *engine)
{
    auto view = makeView(engine, kNavigator);
    QElapsedTimer timer;
    timer.start();
    QCoreApplication::processEvents();
    const QImage frame = view->grabWindow();
    return frame.isNull() ? -1 : timer.nsecsElapsed() / 1e6;
}

// Ours: the navigator opens the pager on one photo; the first frame is drawn.
double ours(QQmlEngine *engine)
{
    auto view = makeView(engine, kNavigator);
    auto *pages = view->rootObject()->findChild<PageNavigator *>(QStringLiteral("pages"));
    Wendrel::instance()->setShell(nullptr, nullptr, pages, nullptr);
    auto *node = new Node({{QStringLiteral("pageName"), QStringLiteral("ImageListPage")},
                           {QStringLiteral("id"), photoId(kOpenedOn)},
                           {QStringLiteral("pageTitle"), QStringLiteral("Loading...")},
                           {QStringLiteral("pageId"), kGallery}},
                          view->rootObject());
    QElapsedTimer timer;
    timer.start();
    pages->pushView(QStringLiteral("BenchPhotoHost"), QVariant::fromValue(node));
    for (QTimer *pending : pages->pendingTimers(PageNavigator::ACTIVATE_TIMER))
        QMetaObject::invokeMethod(pending, "timeout");
    QCoreApplication::processEvents();
    const QImage frame = view->grabWindow();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (frame.isNull() || pages->length() != 1)
        std::fprintf(stderr, "bench_photo_pager: the pager did not open\n");
    Wendrel::instance()->setShell(nullptr, nullptr, nullptr, nullptr);
    return ms;
}

// The gallery's rows by a plain query: the columns the image store lists.
QVariantList bareRows()
{
    SqliteStatement query(AppContext::instance()->db()->conn());
    query.prepare(QStringLiteral(
        "SELECT rowid, id, group_id, group_date_order_by, group_title, page_id, page_title, title, "
        "content, "
        "weight, sizes_display_url AS image_normal_url, sizes_original_url AS url FROM main.images "
        "WHERE page_id = :page ORDER BY group_date_order_by DESC, weight ASC LIMIT 500"));
    query.bindValue(QStringLiteral(":page"), kGallery);
    query.exec();
    QVariantList rows;
    while (query.next()) {
        QVariantMap row;
        for (int i = 0; i < query.columnCount(); ++i)
            row.insert(query.columnName(i), query.value(i));
        rows << row;
    }
    return rows;
}

// Bare: the same rows by a plain query into a plain horizontal ListView of
// pictures, put on the same photo; the first frame is drawn.
double bare(QQmlEngine *engine)
{
    auto view = makeView(
        engine, "import QtQuick\nListView { width: 480; height: 800; "
                "orientation: ListView.Horizontal; snapMode: ListView.SnapOneItem\n"
                "delegate: Image { required property var modelData; width: 480; height: 800; "
                "fillMode: Image.PreserveAspectFit; source: modelData.image_normal_url } }");
    QElapsedTimer timer;
    timer.start();
    const QVariantList rows = bareRows();
    QQuickItem *list = view->rootObject();
    list->setProperty("model", rows);
    list->setProperty("contentX", kOpenedOn * 480);
    QCoreApplication::processEvents();
    const QImage frame = view->grabWindow();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (frame.isNull() || rows.size() != kPhotos)
        std::fprintf(stderr, "bench_photo_pager: the bare list did not fill\n");
    return ms;
}

// The query alone, through the image store and bare.
double storeQuery()
{
    QElapsedTimer timer;
    timer.start();
    ImageDAO images;
    images.setMode(ImageDAO::LIST_BY_PAGE_MODE);
    images.setPageId(kGallery);
    const qsizetype n = images.find().size();
    const double ms = timer.nsecsElapsed() / 1e6;
    return n == kPhotos ? ms : -1;
}

double bareQuery()
{
    QElapsedTimer timer;
    timer.start();
    const qsizetype n = bareRows().size();
    const double ms = timer.nsecsElapsed() / 1e6;
    return n == kPhotos ? ms : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char *what, const char *plain, std::vector<double> a, std::vector<double> b)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size(); ++i)
        ratios.push_back(a[i] / b[i]);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::sort(ratios.begin(), ratios.end());
    std::printf("%-30s ours %7.2f ms (%.2f-%.2f)   %s %7.2f ms (%.2f-%.2f)   ratio %.2fx (per run "
                "%.2f-%.2f)\n",
                what, median(a), a.front(), a.back(), plain, median(b), b.front(), b.back(),
                median(a) / median(b), ratios.front(), ratios.back());
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    qmlRegisterType<BenchPhotoHost>("Wendrel", 1, 0, "BenchPhotoHost");

    TestStorage storage;
    QTemporaryDir pictures;
    AppContext::instance()->db()->init(
        QStringLiteral("local.db"), QStringLiteral("assets/database/base.db"), AppUtil::version());
    if (!pictures.isValid() || !store(pictures)) {
        std::fprintf(stderr, "bench_photo_pager: cannot store the gallery\n");
        return 1;
    }
    QQmlEngine engine;
    QmlModule::addImportPath(&engine);
    // One warm-up of each, so neither pays for the engine's first compile.
    ours(&engine);
    bare(&engine);

    std::vector<double> a, b, qa, qb, chrome;
    for (int i = 0; i < repetitions; ++i) {
        a.push_back(ours(&engine));
        b.push_back(bare(&engine));
        qa.push_back(storeQuery());
        qb.push_back(bareQuery());
        chrome.push_back(chromeOnly(&engine));
    }
    std::printf("%d stored images, the pager opened on photo %d\n", kPhotos, kOpenedOn + 1);
    report("pager fill, first frame:", "bare ListView", a, b);
    report("  of which the query:", "bare query   ", qa, qb);
    std::sort(chrome.begin(), chrome.end());
    std::printf(
        "  for reference, the page stack's own first frame with no screen: %.2f ms (%.2f-%.2f)\n",
        median(chrome), chrome.front(), chrome.back());
    return 0;
}

#include "bench_photo_pager.moc"
