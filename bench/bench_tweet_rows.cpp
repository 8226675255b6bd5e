// Laying out 500 tweet rows: the tweet list's own rows (the plain list skin
// loading TweetItemRenderer: avatar, header line, styled text, retweet line,
// measured and placed in code) side by side with a plain QML ListView whose
// rows draw the same visible parts (background, separator, avatar box and
// picture, name, screen name, age, styled text, retweet line) with anchors
// and positioners, and, for reference, one with a single Text per row. Each
// path makes its list in an offscreen window, fills it with the 500 rows
// (every row is made: the list is taller than all of them), and draws the
// first frame. The avatars come from a server on 127.0.0.1.
//
//   bench_tweet_rows [repetitions]
//
// The paths run interleaved, one repetition after the other, so a busy
// machine slows all alike. Each line gives the median and the range of each
// path, the ratio of the medians and the range of the per-repetition ratios;
// tweet-rows-vs-qml is the summary line.
// Run it from a Release build.

#include "BenchSupport.h"
#include "FixtureServer.h"
#include "QuickBench.h"
#include "QuickFixture.h"
#include "SocialFeeds.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "core/AppContext.h"
#include "core/RowCollection.h"
#include "database/Database.h"
#include "database/TweetDAO.h"
#include "platform/Fonts.h"
#include "platform/QmlModule.h"
#include "utils/AppUtil.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QQuickItem>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRows = 500;

// 500 rows of the tweet store, the fixture's timeline repeated with
// numbered texts so no two rows are alike, their avatars under avatars.
QVariantList tweetRows(const QUrl &avatars)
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
        const QString avatar =
            avatars.resolved(QUrl(QStringLiteral("avatar-%1.png").arg(i % 4))).toString();
        for (const char *size : {"profile_image_url_normal", "profile_image_url_bigger"})
            row.insert(QLatin1String(size), avatar);
        rows.append(row);
    }
    return rows;
}

// The tweet screen's own list: the plain list skin with the tweet rows.
const QByteArray kTweetList = "import Wendrel\nListPageSkin { width: 480; height: 200000 }";

// The same visible parts in plain QML, at 160 dpi as the tweet rows are here.
const QByteArray kQmlList =
    "import QtQuick\nimport Wendrel\nListView {\n width: 480; height: 200000\n"
    " property alias rows: rows\n RowCollection { id: rows }\n"
    " model: rows\n currentIndex: -1\n"
    " function age(stored) {\n"
    "  const date = new Date(String(stored).replace(' ', 'T') + 'Z')\n"
    "  const hours = Math.round((Date.now() - date.getTime()) / 3600000)\n"
    "  return hours < 24 ? hours + 'h' : hours < 168 ? Math.round(hours / 24) + 'd'"
    " : Qt.formatDate(date, 'MMM d') }\n"
    " delegate: Rectangle {\n"
    "  id: row\n  required property var record\n"
    "  width: ListView.view.width; height: Math.max(58, column.height + 10) + 8\n"
    "  color: '#ffffff'\n"
    "  Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1;"
    " color: '#d3dae3' }\n"
    "  Rectangle { id: icon; x: 10; y: 10; width: 48; height: 48; color: '#dde3ea'\n"
    "   Image { anchors.fill: parent; source: row.record.profile_image_url_normal;"
    " asynchronous: true; sourceSize.width: 48; sourceSize.height: 48;"
    " fillMode: Image.PreserveAspectCrop } }\n"
    "  Column { id: column; x: 68; y: 10; width: parent.width - 78; spacing: 3\n"
    "   Item { width: parent.width; height: name.height\n"
    "    Text { id: name; width: Math.min(implicitWidth, parent.width - date.width - 5);"
    " text: row.record.user_name; elide: Text.ElideRight; font.family: Fonts.signika;"
    " font.bold: true; font.pixelSize: 14; color: '#1f2a36' }\n"
    "    Text { anchors.left: name.right; anchors.leftMargin: 5;"
    " anchors.right: date.left; anchors.rightMargin: 5; anchors.baseline: name.baseline;"
    " text: '@' + row.record.user_screen_name; elide: Text.ElideRight;"
    " font.family: Fonts.signikaMedium; font.pixelSize: 12; color: '#7a8794' }\n"
    "    Text { id: date; anchors.right: parent.right; anchors.baseline: name.baseline;"
    " text: row.ListView.view.age(row.record.date_created);"
    " font.family: Fonts.signikaMedium; font.pixelSize: 12; color: '#7a8794' } }\n"
    "   Text { width: parent.width; text: row.record.title; textFormat: Text.StyledText;"
    " wrapMode: Text.Wrap; font.family: Fonts.enriquetaMedium; font.pixelSize: 14;"
    " color: '#33383d' }\n"
    "   Text { visible: row.record.is_retweet === 1; width: parent.width;"
    " text: 'Retweeted by ' + row.record.retweet_user_name; elide: Text.ElideRight;"
    " font.family: Fonts.signikaMedium; font.pixelSize: 11; font.italic: true;"
    " color: '#7a8794' } } } }";

// For reference: one Text per row with the name and the text.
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

// "WHAT  median ... range ..." of one path against another.
void report(const char *what, const std::vector<double> &ours, const std::vector<double> &other)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < ours.size(); ++i)
        ratios.push_back(ours[i] / other[i]);
    const bench::Spread a = bench::spread(ours);
    const bench::Spread b = bench::spread(other);
    const bench::Spread r = bench::spread(ratios);
    std::printf("  %-28s median %8.1f ms  range %8.1f - %8.1f   ratio %.2f (per run %.2f - %.2f)\n",
                what, b.median, b.low, b.high, a.median / b.median, r.low, r.high);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const int repetitions = bench::repetitions(argc, argv);

    TestStorage storage;
    AppContext::instance()->db()->init(
        QStringLiteral("local.db"), QStringLiteral("assets/database/base.db"), AppUtil::version());
    Fonts::registerAll();
    FixtureServer server;
    for (int i = 0; i < 4; ++i) {
        QImage avatar(96, 96, QImage::Format_RGB32);
        avatar.fill(QColor::fromHsv(i * 90, 120, 200));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        avatar.save(&buffer, "PNG");
        server.route(QStringLiteral("/avatar-%1.png").arg(i),
                     FixtureServer::Answer::text(png, "image/png"));
    }
    const QVariantList rows = tweetRows(server.url());

    std::vector<double> ours, qml, text;
    int madeOurs = 0;
    int madeQml = 0;
    int madeText = 0;
    // One unmeasured round loads the components, the fonts and the avatars.
    layOut(kTweetList, rows, &madeOurs);
    layOut(kQmlList, rows, &madeQml);
    layOut(kTextList, rows, &madeText);
    bench::waitUntil([&server] { return server.requestCount() >= 8; }, 5000);
    for (int i = 0; i < repetitions; ++i) {
        ours.push_back(layOut(kTweetList, rows, &madeOurs));
        qml.push_back(layOut(kQmlList, rows, &madeQml));
        text.push_back(layOut(kTextList, rows, &madeText));
    }
    std::printf("%d tweet rows (%d made), the same parts in plain QML (%d made), one Text per row "
                "(%d made), %d repetitions\n",
                kRows, madeOurs, madeQml, madeText, repetitions);
    const bench::Spread a = bench::spread(ours);
    std::printf("  %-28s median %8.1f ms  range %8.1f - %8.1f\n", "tweet rows", a.median, a.low,
                a.high);
    report("same parts in plain QML", ours, qml);
    report("one Text per row", ours, text);
    bench::summary("tweet-rows-vs-qml", ours, qml);
    return 0;
}
