// Laying out 500 tweet rows: the tweet list's own rows (the plain list skin
// loading TweetItemRenderer: avatar, header line, styled text, retweet line,
// measured and placed in code)
// side by side with a bare ListView of 500 Text rows holding the same tweet
// texts. Each path makes its list in an offscreen window, fills it with the
// 500 rows (every row is made: the list is taller than all of them), and
// draws the first frame.
//
//   bench_tweet_rows [repetitions]
//
// The paths run interleaved, one repetition after the other, so a busy
// machine slows both alike. The line gives the median and the range of each
// path, the ratio of the medians and the range of the per-repetition ratios.
// Run it from a Release build.

#include "QuickFixture.h"
#include "SocialFeeds.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "database/Database.h"
#include "database/TweetDAO.h"
#include "platform/QmlModule.h"
#include "platform/RowCollection.h"
#include "utils/AppUtil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QQuickItem>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRows = 500;

// 500 rows of the tweet store, the fixture's timeline repeated with
// numbered texts so no two rows are alike.
QVariantList tweetRows()
{
    TweetDAO dao;
    dao.process(
        QJsonDocument::fromJson(SocialFeeds::fixture(QStringLiteral("twitter/user_timeline.json")))
            .toVariant());
    const QVariantList stored = dao.find();
    QVariantList rows;
    for (int i = 0; i < kRows; ++i) {
        QVariantMap row = stored.at(i % stored.size()).toMap();
        const QString suffix = QStringLiteral(" (%1)").arg(i);
        row.insert(QStringLiteral("id"), QString::number(i));
        row.insert(QStringLiteral("title"), row.value(QStringLiteral("title")).toString() + suffix);
        row.insert(QStringLiteral("title_as_html"),
                   row.value(QStringLiteral("title_as_html")).toString() + suffix);
        rows.append(row);
    }
    return rows;
}

// The tweet screen's own list: the plain list skin with the tweet rows.
const QByteArray kTweetList = "import Wendrel\nListPageSkin { width: 480; height: 200000 }";

const QByteArray kTextList =
    "import QtQuick\nimport Wendrel\nListView {\n width: 480; height: 200000\n"
    " property alias rows: rows\n RowCollection { id: rows }\n"
    " model: rows\n currentIndex: -1\n delegate: Text {\n  required property var record\n"
    "  width: ListView.view.width; wrapMode: Text.Wrap\n"
    "  text: record.user_name + \" @\" + record.user_screen_name + \"\\n\" + record.title\n }\n}";

// Milliseconds to make the list, fill it and draw the first frame.
double layOut(const QByteArray &qml, const QVariantList &rows, int *made)
{
    QuickFixture fixture;
    fixture.view.show();
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    QQuickItem *root = fixture.make(qml);
    if (!root)
        std::exit(1);
    QQuickItem *list = QuickFixture::find(root, QStringLiteral("list"));
    if (!list)
        list = root;
    if (list != root)
        list->setProperty("itemRenderer",
                          QmlModule::fileUrl(QStringLiteral("renderers/TweetItemRenderer.qml")));
    const char *rowsName = list != root ? "listCollection" : "rows";
    root->property(rowsName).value<RowCollection *>()->reset(rows);
    fixture.view.grabWindow();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    auto *content = list->property("contentItem").value<QQuickItem *>();
    *made = content ? int(content->childItems().size()) : 0;
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

    TestStorage storage;
    Wendrel::instance()->db()->init(QStringLiteral("local.db"),
                                    QStringLiteral("assets/database/base.db"), AppUtil::version());
    const QVariantList rows = tweetRows();

    std::vector<double> ours, plain, ratios;
    int madeOurs = 0;
    int madePlain = 0;
    // One unmeasured round loads both components and the fonts.
    layOut(kTweetList, rows, &madeOurs);
    layOut(kTextList, rows, &madePlain);
    for (int i = 0; i < repetitions; ++i) {
        ours.push_back(layOut(kTweetList, rows, &madeOurs));
        plain.push_back(layOut(kTextList, rows, &madePlain));
        ratios.push_back(ours.back() / plain.back());
    }
    std::printf("%d tweet rows (%d made) vs %d Text rows (%d made), %d repetitions\n", kRows,
                madeOurs, kRows, madePlain, repetitions);
    std::printf("  tweet rows  median %8.1f ms  range %8.1f - %8.1f\n", median(ours),
                *std::min_element(ours.begin(), ours.end()),
                *std::max_element(ours.begin(), ours.end()));
    std::printf("  Text rows   median %8.1f ms  range %8.1f - %8.1f\n", median(plain),
                *std::min_element(plain.begin(), plain.end()),
                *std::max_element(plain.begin(), plain.end()));
    std::printf("  ratio of medians %.2f  per-repetition ratios %.2f - %.2f\n",
                median(ours) / median(plain), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    return 0;
}
