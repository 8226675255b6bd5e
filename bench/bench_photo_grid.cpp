// Filling the photo grid with 500 stored images: our path (the image list
// screen opened on the page stack: its store's page query, the grid skin's
// cells with their framed pictures, the first frame) side by side with a bare
// GridView of plain Image cells over the same rows, read by a bare query, in
// the same window size.
//
//   bench_photo_grid [repetitions]
//   bench_photo_grid --rss
//
// --rss instead opens only our grid and reports the process's peak memory
// (VmHWM) before it, with it open and after scrolling it through to its end.
//
// The paths run interleaved, one repetition after the other, so a busy
// machine slows both alike; the first (cold) repetition is reported apart.
// Run it from a Release build, under QT_QPA_PLATFORM=offscreen.

#include "../tests/navigators/QuickShell.h"
#include "StoredPhotos.h"
#include "TestDevice.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "database/Database.h"
#include "models/Node.h"
#include "navigators/MenuNavigator.h"
#include "navigators/PageNavigator.h"
#include "platform/RowCollection.h"
#include "utils/AppUtil.h"
#include "views/ImageListPage.h"

#include "database/Sqlite.h"
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

Q_IMPORT_QML_PLUGIN(WendrelPlugin)

namespace {

constexpr int kPhotos = 500;
const QSize kScreen(480, 800);
const QString kPage = QStringLiteral("bench-gallery");

// The process's peak resident set, in KiB.
long peakRssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The same rows and columns as the image store's page query, without it.
QVariantList bareRows()
{
    SqliteStatement query(Wendrel::instance()->db()->conn());
    query.prepare(QStringLiteral(
        "SELECT rowid, id, group_id, group_date_order_by, group_title, page_id, page_title, title, "
        "content, weight, "
        "sizes_display_url AS image_normal_url, sizes_original_url AS url FROM main.images "
        "WHERE page_id = :page_id ORDER BY group_date_order_by DESC, weight ASC LIMIT 500"));
    query.bindValue(QStringLiteral(":page_id"), kPage);
    QVariantList rows;
    if (!query.exec())
        return rows;
    while (query.next()) {
        rows << query.row();
    }
    return rows;
}

// Our path: the screen pushed onto the page stack and drawn once. Returns ms.
double ourFill(QuickShell &shell, PageNavigator *pages, int *cells)
{
    auto *node = new Node({{QStringLiteral("pageName"), QStringLiteral("ImageListPage")},
                           {QStringLiteral("pageId"), kPage},
                           {QStringLiteral("resource"), QStringLiteral("image-gallerys-") + kPage}},
                          shell.root());
    auto *root = qobject_cast<QQuickItem *>(shell.root());
    QElapsedTimer clock;
    clock.start();
    pages->nav(node);
    const QImage frame = root->window()->grabWindow();
    const double ms = clock.nsecsElapsed() / 1e6;
    auto *grid = qobject_cast<ImageListPage *>(pages->activeView());
    *cells = grid && !frame.isNull() ? grid->listCollection()->count() : -1;
    return ms;
}

// A plain GridView of pictures with the grid skin's cell size at 240 dpi,
// so both paths draw the same area.
const QByteArray kBareGrid =
    "import QtQuick\n"
    "GridView { property var rows: []; model: rows; width: 480; height: 800; clip: true\n"
    "  cellWidth: 156; cellHeight: 156; leftMargin: 12; topMargin: 12\n"
    "  delegate: Image { required property var modelData; width: 144; height: 144\n"
    "    source: modelData.image_normal_url || ''; asynchronous: false\n"
    "    fillMode: Image.PreserveAspectCrop; clip: true } }";

// The bare path: rows from a bare query into the plain grid, drawn once.
double bareFill(QQuickWindow &window, QQuickItem *grid, int *cells)
{
    QElapsedTimer clock;
    clock.start();
    const QVariantList rows = bareRows();
    grid->setProperty("rows", rows);
    const QImage frame = window.grabWindow();
    const double ms = clock.nsecsElapsed() / 1e6;
    *cells = frame.isNull() ? -1 : int(rows.size());
    return ms;
}

// Opens our grid alone and scrolls it through, reporting the peak memory.
int reportPeakMemory(QuickShell &shell, PageNavigator *pages)
{
    const long before = peakRssKiB();
    int cells = 0;
    ourFill(shell, pages, &cells);
    const long open = peakRssKiB();
    auto *grid = qobject_cast<ImageListPage *>(pages->activeView());
    QQuickItem *list = grid ? grid->list() : nullptr;
    if (!list || cells != kPhotos) {
        std::fprintf(stderr, "bench_photo_grid: the grid did not open\n");
        return 1;
    }
    QQuickWindow *window = list->window();
    const qreal end = list->property("contentHeight").toReal();
    for (qreal y = 0; y < end; y += kScreen.height() / 2.0) {
        list->setProperty("contentY", y);
        window->grabWindow();
        // As the event loop would: cells scrolled away go.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf(
        "peak RSS (VmHWM) with %d stored images: %.1f MiB before the grid, %.1f MiB with it open, "
        "%.1f MiB after scrolling it to the end\n",
        kPhotos, before / 1024.0, open / 1024.0, peakRssKiB() / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(2, std::atoi(argv[1])) : 9;

    TestStorage storage;
    TestDevice device(240, kScreen);
    Wendrel::instance()->db()->init(QStringLiteral("local.db"),
                                    QStringLiteral("assets/database/base.db"), AppUtil::version());
    QTemporaryDir pictures;
    if (StoredPhotos::store(pictures.path(), kPage, kPhotos, QSize(960, 640)) != kPhotos) {
        std::fprintf(stderr, "bench_photo_grid: cannot store the photos\n");
        return 1;
    }

    QuickShell shell(
        "MenuNavigator { objectName: \"menu\"; anchors.fill: parent }\n"
        "PageNavigator { objectName: \"pages\"; anchors.fill: parent; transitionsEnabled: false }",
        kScreen);
    auto *pages = shell.find<PageNavigator>(QStringLiteral("pages"));
    auto *menu = shell.find<MenuNavigator>(QStringLiteral("menu"));
    if (!pages || !menu) {
        std::fprintf(stderr, "bench_photo_grid: %s\n", qPrintable(shell.error()));
        return 1;
    }
    Wendrel::instance()->setShell(menu, nullptr, pages, nullptr);
    Wendrel::instance()->setMenuEnabled(false);
    pages->nav(new Node({{QStringLiteral("pageName"), QStringLiteral("ListPage")}}, shell.root()));

    if (argc > 1 && qstrcmp(argv[1], "--rss") == 0) {
        const int result = reportPeakMemory(shell, pages);
        Wendrel::instance()->setShell(nullptr, nullptr, nullptr, nullptr);
        return result;
    }

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kBareGrid, QUrl());
    auto *bareRoot = qobject_cast<QQuickItem *>(component.create());
    if (!bareRoot) {
        std::fprintf(stderr, "bench_photo_grid: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow bare;
    bare.resize(kScreen);
    bareRoot->setParentItem(bare.contentItem());
    bare.show();

    std::vector<double> ours;
    std::vector<double> plain;
    std::vector<double> ratios;
    double coldOurs = 0;
    double coldPlain = 0;
    for (int i = 0; i < repetitions; ++i) {
        int ourCells = 0;
        int bareCells = 0;
        const double a = ourFill(shell, pages, &ourCells);
        const double b = bareFill(bare, bareRoot, &bareCells);
        if (ourCells != kPhotos || bareCells != kPhotos) {
            std::fprintf(stderr, "bench_photo_grid: filled %d and %d rows, not %d\n", ourCells,
                         bareCells, kPhotos);
            return 1;
        }
        if (i == 0) {
            coldOurs = a;
            coldPlain = b;
        } else {
            ours.push_back(a);
            plain.push_back(b);
            ratios.push_back(a / b);
        }
        if (i + 1 < repetitions) {
            pages->back();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            bareRoot->setProperty("rows", QVariantList());
            bare.grabWindow();
        }
    }
    std::printf("photo grid fill, %d stored images, %dx%d at 240 dpi, %d warm repetitions\n",
                kPhotos, kScreen.width(), kScreen.height(), repetitions - 1);
    std::printf("  cold:  ours %.1f ms, bare GridView %.1f ms, ratio %.2f\n", coldOurs, coldPlain,
                coldOurs / coldPlain);
    std::printf(
        "  warm:  ours %.1f ms (%.1f..%.1f), bare %.1f ms (%.1f..%.1f), ratio of medians %.2f "
        "(per repetition %.2f..%.2f)\n",
        median(ours), *std::min_element(ours.begin(), ours.end()),
        *std::max_element(ours.begin(), ours.end()), median(plain),
        *std::min_element(plain.begin(), plain.end()),
        *std::max_element(plain.begin(), plain.end()), median(ours) / median(plain),
        *std::min_element(ratios.begin(), ratios.end()),
        *std::max_element(ratios.begin(), ratios.end()));

    Wendrel::instance()->setShell(nullptr, nullptr, nullptr, nullptr);
    return 0;
}
