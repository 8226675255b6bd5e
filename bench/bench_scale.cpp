// The home screen's two queries (its recent posts of eleven types and its
// featured posts of thirteen) on copies of the seed grown to 1k, 20k, 100k
// and 500k posts. The copies are read one after the other in each
// repetition, so a busy machine slows all alike; the line to watch is the
// 500k copy against the 1k one, which stays near 1 when the queries do not
// grow with the table.
//
//   bench_scale [repetitions]
//
// Run it from a Release build.

#include "BenchSupport.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "database/Database.h"
#include "database/PostDAO.h"
#include "platform/FileSystem.h"
#include "utils/AppUtil.h"
#include "views/StartPage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QString contentTypes(std::initializer_list<int> numbers)
{
    QStringList ids;
    for (int n : numbers)
        ids << QStringLiteral("0b8f4a10-1c2d-4e3f-8a01-%1").arg(n, 12, 10, QLatin1Char('0'));
    return ids.join(QLatin1Char(','));
}

// The two stores as the home screen sets them up.
double homeQueries(int *found)
{
    PostDAO recent(StartPage::RECENT_RESOURCE);
    recent.setLimit(StartPage::RECENT_LIMIT);
    recent.setMode(PostDAO::LIST_BY_TYPE_MODE);
    recent.setTypeId(contentTypes({1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}));
    PostDAO featured(StartPage::FEATURED_RESOURCE);
    featured.setLimit(StartPage::FEATURED_LIMIT);
    featured.setMode(PostDAO::LIST_FEATURED_BY_TYPE_MODE);
    featured.setTypeId(contentTypes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    QElapsedTimer timer;
    timer.start();
    *found = int(recent.find().size() + featured.find().size());
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int repetitions = bench::repetitions(argc, argv);

    TestStorage storage;
    Database *database = bench::openSeedCopy();
    const QString seed = database->file();

    const std::vector<int> sizes{1000, 20000, 100000, 500000};
    std::vector<QString> names;
    for (int size : sizes) {
        const QString name = QStringLiteral("posts-%1.db").arg(size);
        QFile::copy(seed, storage.storagePath(name));
        QFile::setPermissions(storage.storagePath(name), QFile::ReadOwner | QFile::WriteOwner);
        bench::growPosts(storage.storagePath(name), size);
        names.push_back(name);
    }

    std::vector<std::vector<double>> times(sizes.size());
    int found = 0;
    for (int r = 0; r < repetitions; ++r) {
        for (size_t s = 0; s < sizes.size(); ++s) {
            database->init(names[s], QStringLiteral("assets/database/base.db"), AppUtil::version());
            homeQueries(&found); // warm the page cache: start-up is measured elsewhere
            times[s].push_back(homeQueries(&found));
        }
    }
    for (size_t s = 0; s < sizes.size(); ++s) {
        const bench::Spread t = bench::spread(times[s]);
        std::printf("home screen's two queries at %7d posts: %8.3f ms (%.3f-%.3f), %d rows\n",
                    sizes[s], t.median, t.low, t.high, found);
    }
    bench::summary("home-queries-500k-vs-1k", times.back(), times.front());
    return 0;
}
