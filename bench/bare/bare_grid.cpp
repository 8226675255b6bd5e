// The bare side of the photo grid benchmark, a program of its own that links
// Qt Quick and SQLite alone: the image rows of one page read by a bare query
// into a plain GridView of Image cells, each decoding its picture
// asynchronously at the cell's size (sourceSize), in the reader's window size.
//
//   bench_bare_grid DATABASE PAGE [FILLS]
//
// Times FILLS fills (3 unless given), each from the query until every cell in
// sight shows its picture and is drawn; then scrolls the last grid through to
// its end. Prints "fill-cold MS", "fill-warm MS" (the median of the later
// fills), "rss KIB" (resident after the scroll) and "hwm KIB" (the peak).

#include "../QuickBench.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The grid skin's cell and gap at 240 dpi, so both sides draw the same area.
const QByteArray kGrid =
    "import QtQuick\n"
    "GridView { property var rows: []; model: rows; anchors.fill: parent; clip: true\n"
    "  cellWidth: 156; cellHeight: 156; leftMargin: 12; topMargin: 12\n"
    "  delegate: Image { required property var modelData; width: 144; height: 144\n"
    "    source: modelData.image_normal_url || ''; asynchronous: true\n"
    "    sourceSize.width: 144; sourceSize.height: 144\n"
    "    fillMode: Image.PreserveAspectCrop; clip: true } }";

// The same rows and columns as the image store's page query.
QVariantList rows(sqlite3 *db, const QByteArray &page)
{
    sqlite3_stmt *stmt = nullptr;
    QVariantList out;
    if (sqlite3_prepare_v2(db,
                           "SELECT rowid, id, group_id, group_date_order_by, group_title, page_id, "
                           "page_title, title, content, weight, sizes_display_url AS "
                           "image_normal_url, sizes_original_url AS url FROM main.images WHERE "
                           "page_id = ? ORDER BY group_date_order_by DESC, weight ASC LIMIT 500",
                           -1, &stmt, nullptr)
        != SQLITE_OK)
        return out;
    sqlite3_bind_text(stmt, 1, page.constData(), int(page.size()), SQLITE_STATIC);
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QVariantMap row;
        for (int i = 0; i < columns; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                row.insert(name, qlonglong(sqlite3_column_int64(stmt, i)));
                break;
            case SQLITE_FLOAT:
                row.insert(name, sqlite3_column_double(stmt, i));
                break;
            case SQLITE_NULL:
                row.insert(name, QVariant());
                break;
            default:
                row.insert(name, QString::fromUtf8(
                                     reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                     sqlite3_column_bytes(stmt, i)));
            }
        }
        out.append(row);
    }
    sqlite3_finalize(stmt);
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QByteArray page = argv[2];
    const int fills = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 1;

    QQmlEngine engine;
    QQuickWindow window;
    window.resize(480, 800);
    window.show();
    std::unique_ptr<QQmlComponent> component;
    std::unique_ptr<QQuickItem> grid;
    std::vector<double> times;
    for (int i = 0; i < fills; ++i) {
        grid.reset();
        window.grabWindow();
        QElapsedTimer clock;
        clock.start();
        const QVariantList found = rows(db, page);
        if (!component) {
            component = std::make_unique<QQmlComponent>(&engine);
            component->setData(kGrid, QUrl(QStringLiteral("bare-grid.qml")));
        }
        grid.reset(qobject_cast<QQuickItem *>(component->create()));
        if (!grid) {
            std::fprintf(stderr, "bench_bare_grid: %s\n", qPrintable(component->errorString()));
            return 1;
        }
        grid->setParentItem(window.contentItem());
        grid->setProperty("rows", found);
        if (!bench::waitUntil([&] { return bench::picturesShown(grid.get(), "QQuickImage", 1); })) {
            std::fprintf(stderr, "bench_bare_grid: the pictures did not come\n");
            return 1;
        }
        window.grabWindow();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    if (!bench::scrollThrough(grid.get(), "QQuickImage", 1)) {
        std::fprintf(stderr, "bench_bare_grid: the pictures did not come while scrolling\n");
        return 1;
    }
    bench::tell("fill-cold", times.front());
    std::vector<double> warm(times.begin() + 1, times.end());
    std::sort(warm.begin(), warm.end());
    bench::tell("fill-warm", warm.empty() ? times.front() : warm[warm.size() / 2]);
    bench::tell("rss", double(bench::memoryKiB("VmRSS")));
    bench::tell("hwm", double(bench::memoryKiB("VmHWM")));
    sqlite3_close(db);
    std::_Exit(0);
}
