// The photo grid with 500 stored images: our path (the image list screen
// opened on the page stack: its store's page query, the grid skin's cells
// with their framed pictures) against a bare program (bench_bare_grid: a
// bare query into a plain GridView of Image cells decoding asynchronously at
// the cell's size), in the same window size and cell size.
//
// Each side runs in a child process of its own, the two alternating, so a
// busy machine slows both alike. A child times its grid's fills, each until
// every cell in sight shows its picture and is drawn (the first fill of the
// process apart from the later ones), then scrolls the grid through to its
// end, drawing each step once its pictures are shown, and tells its resident
// memory there:
//
// - grid-fill-vs-bare: a later fill (the screen opened again);
// - grid-fill-cold-vs-bare: the first fill of the process;
// - grid-rss-vs-bare: the resident memory after scrolling to the end.
//
//   bench_photo_grid [repetitions]
//
// Run it from a Release build.

#include "../tests/navigators/QuickShell.h"
#include "BenchSupport.h"
#include "QuickBench.h"
#include "StoredPhotos.h"
#include "TestDevice.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "core/AppContext.h"
#include "core/FileSystem.h"
#include "database/Database.h"
#include "models/Node.h"
#include "navigators/MenuNavigator.h"
#include "navigators/PageNavigator.h"
#include "utils/AppUtil.h"
#include "views/ImageListPage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

Q_IMPORT_QML_PLUGIN(WendrelPlugin)

namespace {

constexpr int kPhotos = 500;
constexpr int kFills = 3;
const QSize kScreen(480, 800);
const QString kPage = QStringLiteral("bench-gallery");
const char *const kChild = "WENDREL_BENCH_CHILD";
const char *const kStorage = "WENDREL_BENCH_STORAGE";

// Our path: the screen pushed onto the page stack, until the cells in sight
// show their pictures and are drawn. Milliseconds, or -1.
double ourFill(QuickShell &shell, PageNavigator *pages)
{
    auto *node = new Node({{QStringLiteral("pageName"), QStringLiteral("ImageListPage")},
                           {QStringLiteral("pageId"), kPage},
                           {QStringLiteral("resource"), QStringLiteral("image-gallerys-") + kPage}},
                          shell.root());
    QElapsedTimer clock;
    clock.start();
    pages->nav(node);
    auto *grid = qobject_cast<ImageListPage *>(pages->activeView());
    if (!grid || !bench::waitUntil([grid] {
            return grid->list() && bench::picturesShown(grid->list(), "CachedImage", 2);
        }))
        return -1;
    grid->list()->window()->grabWindow();
    const double ms = clock.nsecsElapsed() / 1e6;
    return grid->listCollection()->count() == kPhotos ? ms : -1;
}

// A child of ours: the grid opened kFills times, then scrolled through.
int ourChild(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString storage = qEnvironmentVariable(kStorage);
    FileSystem::setStorageDirectory(storage);
    FileSystem::setUserDirectory(storage);
    TestDevice device(240, kScreen);
    AppContext::instance()->db()->init(
        QStringLiteral("local.db"), QStringLiteral("assets/database/base.db"), AppUtil::version());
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

    std::vector<double> times;
    for (int i = 0; i < kFills; ++i) {
        if (i > 0) {
            pages->back();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            qobject_cast<QQuickItem *>(shell.root())->window()->grabWindow();
        }
        times.push_back(ourFill(shell, pages));
        if (times.back() < 0) {
            std::fprintf(stderr, "bench_photo_grid: the grid did not show its pictures\n");
            return 1;
        }
    }
    auto *grid = qobject_cast<ImageListPage *>(pages->activeView());
    if (!bench::scrollThrough(grid->list(), "CachedImage", 2)) {
        std::fprintf(stderr, "bench_photo_grid: the pictures did not come while scrolling\n");
        return 1;
    }
    bench::tell("fill-cold", times.front());
    std::vector<double> warm(times.begin() + 1, times.end());
    bench::tell("fill-warm", bench::spread(warm).median);
    bench::tell("rss", double(bench::memoryKiB("VmRSS")));
    bench::tell("hwm", double(bench::memoryKiB("VmHWM")));
    std::_Exit(0); // the teardown is not measured
}

// One child's "NAME value" lines; empty when it failed.
QHash<QByteArray, double> runChild(const QString &program, const QStringList &arguments,
                                   const QString &storage)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kChild), QStringLiteral("ours"));
    environment.insert(QLatin1String(kStorage), storage);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    QHash<QByteArray, double> values;
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return values;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 2)
            values.insert(words[0], words[1].toDouble());
    }
    return values;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qgetenv(kChild) == "ours")
        return ourChild(argc, argv);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int repetitions = bench::repetitions(argc, argv);

    // One storage for all children: the seed with the photos' rows, and the
    // pictures beside it.
    TestStorage storage;
    const QString file = bench::openSeedCopy()->file();
    const QString pictures = storage.storagePath(QStringLiteral("photos"));
    if (!QDir().mkpath(pictures)
        || StoredPhotos::store(pictures, kPage, kPhotos, QSize(960, 640)) != kPhotos) {
        std::fprintf(stderr, "bench_photo_grid: cannot store the photos\n");
        return 1;
    }

    std::vector<double> ours, bare, oursCold, bareCold, oursRss, bareRss;
    for (int r = 0; r < repetitions; ++r) {
        const auto a =
            runChild(QCoreApplication::applicationFilePath(), {}, storage.storageDirectory());
        const auto b = runChild(QStringLiteral(WENDREL_BARE_GRID),
                                {file, kPage, QString::number(kFills)}, QString());
        if (a.isEmpty() || b.isEmpty())
            return 1;
        ours.push_back(a.value("fill-warm"));
        bare.push_back(b.value("fill-warm"));
        oursCold.push_back(a.value("fill-cold"));
        bareCold.push_back(b.value("fill-cold"));
        oursRss.push_back(a.value("rss") / 1024.0);
        bareRss.push_back(b.value("rss") / 1024.0);
        std::printf("  run %d: ours %.1f ms (first %.1f), %.1f MiB (peak %.1f); bare %.1f ms "
                    "(first %.1f), %.1f MiB (peak %.1f)\n",
                    r + 1, a.value("fill-warm"), a.value("fill-cold"), a.value("rss") / 1024.0,
                    a.value("hwm") / 1024.0, b.value("fill-warm"), b.value("fill-cold"),
                    b.value("rss") / 1024.0, b.value("hwm") / 1024.0);
    }
    std::printf("photo grid, %d stored images of 960x640, %dx%d at 240 dpi\n", kPhotos,
                kScreen.width(), kScreen.height());
    bench::summary("grid-fill-vs-bare", ours, bare);
    bench::summary("grid-fill-cold-vs-bare", oursCold, bareCold);
    bench::summary("grid-rss-vs-bare", oursRss, bareRss, "MiB");
    return 0;
}
