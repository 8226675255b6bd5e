// Start-up, memory and frames of the whole reader, each against its own base
// in one run:
//
// - start-vs-bare: from starting the process to the first frame of the
//   filled home screen, the reader set up as main.cpp does it, against a
//   bare Qt Quick window of the same size, a program of its own that links
//   Qt Quick alone (bench_bare_window);
// - start-500k-vs-seed: the reader on a copy of the seed grown to 500,000
//   posts against the reader on the seed;
// - rss-vs-bare: the peak resident memory at that first frame;
// - frame-during-sync: the longest frame while the home screen's store takes
//   a 500-post answer during a scroll (the longest frame of the same scroll
//   without an answer is the base).
//
// Each run is a child process of this one (offscreen); the kinds of run
// alternate, so a busy machine slows all alike.
//
//   bench_start [repetitions]
//
// Run it from a Release build.

#include "BenchAnswers.h"
#include "BenchSupport.h"
#include "QuickBench.h"

#include "Wendrel.h"
#include "WendrelApplication.h"
#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"
#include "core/FileSystem.h"
#include "core/RowCollection.h"
#include "core/RunOptions.h"
#include "database/PostDAO.h"
#include "navigators/PageNavigator.h"
#include "platform/WebEngine.h"
#include "views/ListPage.h"
#include "views/StartPage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

Q_IMPORT_QML_PLUGIN(WendrelPlugin)

namespace {

const char *const kChild = "WENDREL_BENCH_CHILD";
const char *const kStorage = "WENDREL_BENCH_STORAGE";
const char *const kSize = "480x800";

void ready()
{
    std::printf("ready %ld\n", bench::memoryKiB("VmHWM"));
    std::fflush(stdout);
    std::_Exit(0); // what comes after the first frame is not measured
}

StartPage *filledHome()
{
    PageNavigator *pages = Wendrel::instance()->pageNavigator();
    if (!pages || Wendrel::instance()->state() == Wendrel::STATE_DISABLED)
        return nullptr;
    auto *home = qobject_cast<StartPage *>(pages->activeView());
    if (!home || !home->listCollection() || home->listCollection()->rowCount() == 0)
        return nullptr;
    return home;
}

// Scrolls the home list one step per frame; after kQuiet frames hands the
// home screen's store a 500-post answer, and reports the longest frame of
// the quiet part and of the part with the answer.
class FrameWatch : public QObject
{
public:
    FrameWatch(QQuickWindow *window, StartPage *home) : m_window(window), m_home(home)
    {
        QJsonArray items;
        for (int i = 0; i < 500; ++i)
            items.append(bench::postItem(200000000 + i));
        m_body = QJsonDocument(items).toJson(QJsonDocument::Compact);
        connect(window, &QQuickWindow::frameSwapped, this, &FrameWatch::frame);
        m_timer.start();
        window->update();
    }

private:
    static constexpr int kWarmUp = 10;
    static constexpr int kQuiet = 40;
    static constexpr int kTotal = 80;

    void frame()
    {
        const double gap = m_timer.nsecsElapsed() / 1e6;
        m_timer.restart();
        if (qEnvironmentVariableIsSet("WENDREL_BENCH_FRAMES"))
            std::fprintf(stderr, "frame %d: %.2f ms\n", m_frames, gap);
        if (m_frames > kWarmUp) { // the first frames after start-up are not a scroll
            double &longest = m_frames < kQuiet ? m_quiet : m_busy;
            longest = std::max(longest, gap);
        }
        ++m_frames;
        QQuickItem *list = m_home->property("scroller").value<QQuickItem *>();
        if (!list)
            list = m_home->list();
        if (list) {
            const qreal y = list->property("contentY").toReal();
            list->setProperty("contentY", m_down ? y + 4 : y - 4);
            if (y > 400)
                m_down = false;
            else if (y <= 0)
                m_down = true;
        }
        if (m_frames == kQuiet) {
            QTimer::singleShot(0, this, [this] {
                for (PostDAO *store : m_home->findChildren<PostDAO *>()) {
                    auto *client = store->findChild<CorvaneService *>();
                    if (store->resource() == StartPage::RECENT_RESOURCE && client) {
                        // As in the app: the client's event of the completed
                        // answer, through its signal to the store.
                        emit client->serviceResult(bench::answerEvent(
                            CorvaneResultEvent::POSTS_RESULT, bench::receivedBody(m_body)));
                        m_stored = true;
                        break;
                    }
                }
            });
        }
        if (m_frames >= kTotal) {
            if (!m_stored)
                std::_Exit(2);
            std::printf("frames %.3f %.3f\n", m_busy, m_quiet);
            std::fflush(stdout);
            std::_Exit(0);
        }
        m_window->update();
    }

    QQuickWindow *m_window;
    StartPage *m_home;
    QByteArray m_body;
    QElapsedTimer m_timer;
    int m_frames = 0;
    bool m_down = true;
    bool m_stored = false;
    double m_quiet = 0;
    double m_busy = 0;
};

// The reader as main.cpp sets it up, on the storage the parent prepared.
int shellChild(int argc, char *argv[], bool frames)
{
    const QString storage = qEnvironmentVariable(kStorage);
    FileSystem::setStorageDirectory(storage + QStringLiteral("/storage"));
    FileSystem::setUserDirectory(storage + QStringLiteral("/home"));

    const RunOptions options = RunOptions::fromCommandLine(argc, argv);
    WebEngine::initialize();
    WendrelApplication app(argc, argv);
    QQmlApplicationEngine engine;
    auto *window = app.startShell(engine, options)
                       ? nullptr
                       : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    std::unique_ptr<FrameWatch> watch;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
        StartPage *home = watch ? nullptr : filledHome();
        if (!home) {
            if (!watch)
                window->update();
            return;
        }
        if (!frames)
            ready();
        watch = std::make_unique<FrameWatch>(window, home);
    });
    return app.exec();
}

struct Run
{
    double ms = 0;
    long rssKiB = 0;
    double busy = 0;
    double quiet = 0;
};

// A run of ours (the kind of child this program becomes) or, for "bare",
// of the bare window's own program.
std::optional<Run> runChild(const char *kind, const QString &storage)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kChild), QLatin1String(kind));
    environment.insert(QLatin1String(kStorage), storage);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("WENDREL_SIZE"), QLatin1String(kSize));
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), storage + QStringLiteral("/runtime"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(qstrcmp(kind, "bare") == 0 ? QStringLiteral(WENDREL_BARE_WINDOW)
                                           : QCoreApplication::applicationFilePath(),
                {});
    Run run;
    QByteArray out;
    while (child.waitForReadyRead(60000)) {
        out += child.readAllStandardOutput();
        if (out.contains('\n'))
            break;
    }
    run.ms = timer.nsecsElapsed() / 1e6;
    child.waitForFinished(60000);
    out += child.readAllStandardOutput();
    const QList<QByteArray> words = out.trimmed().split(' ');
    if (words.value(0) == "ready") {
        run.rssKiB = words.value(1).toLong();
        return run;
    }
    if (words.value(0) == "frames") {
        run.busy = words.value(1).toDouble();
        run.quiet = words.value(2).toDouble();
        return run;
    }
    std::fprintf(stderr, "bench_start: the %s run gave no result\n", kind);
    return std::nullopt;
}

// A storage folder whose database is the seed, grown to posts when given.
void prepare(const QString &folder, int posts)
{
    QDir().mkpath(folder + QStringLiteral("/storage"));
    QDir().mkpath(folder + QStringLiteral("/home"));
    QDir().mkpath(folder + QStringLiteral("/runtime"));
    QFile::setPermissions(folder + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString file = folder + QStringLiteral("/storage/local.db");
    QFile::copy(QStringLiteral(":/assets/database/base.db"), file);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    if (posts > 0)
        bench::growPosts(file, posts);
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray child = qgetenv(kChild);
    if (child == "shell" || child == "frames")
        return shellChild(argc, argv, child == "frames");

    QCoreApplication app(argc, argv);
    const int repetitions = bench::repetitions(argc, argv);
    QTemporaryDir root;
    const QString seed = root.filePath(QStringLiteral("seed"));
    const QString large = root.filePath(QStringLiteral("large"));
    prepare(seed, 0);
    prepare(large, 500000);

    std::vector<double> bare, shell, big, bareRss, shellRss, busy, quiet;
    for (int r = 0; r < repetitions; ++r) {
        const auto b = runChild("bare", seed);
        const auto s = runChild("shell", seed);
        const auto l = runChild("shell", large);
        const auto f = runChild("frames", seed);
        if (!b || !s || !l || !f)
            return 1;
        bare.push_back(b->ms);
        shell.push_back(s->ms);
        big.push_back(l->ms);
        bareRss.push_back(b->rssKiB / 1024.0);
        shellRss.push_back(s->rssKiB / 1024.0);
        busy.push_back(f->busy);
        quiet.push_back(f->quiet);
    }
    bench::summary("start-vs-bare", shell, bare);
    bench::summary("start-500k-vs-seed", big, shell);
    bench::summary("rss-vs-bare", shellRss, bareRss, "MiB");
    const bench::Spread b = bench::spread(busy);
    const bench::Spread q = bench::spread(quiet);
    std::printf("frame-during-sync longest frame of a scroll while 500 posts are stored "
                "(median of %zu runs; %.2f-%.2f), the same scroll without: %.2f ms  max %.2f ms\n",
                busy.size(), b.low, b.high, q.median, b.median);
    return 0;
}
