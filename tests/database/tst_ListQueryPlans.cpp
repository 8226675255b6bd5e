#include "TestStorage.h"

#include "core/AppContext.h"
#include "database/BlockDAO.h"
#include "database/Database.h"
#include "database/FlickrDAO.h"
#include "database/ImageDAO.h"
#include "database/LabelDAO.h"
#include "database/PageDAO.h"
#include "database/PagePostTypeDAO.h"
#include "database/PostDAO.h"
#include "database/TeacherDAO.h"
#include "database/TweetDAO.h"
#include "database/TypeDAO.h"
#include "database/YouTubePlaylistDAO.h"
#include "database/YouTubeVideoDAO.h"
#include "utils/AppUtil.h"

#include "database/Sqlite.h"
#include <QTest>

#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>

// Every list finder of every store, run on the seed as the screens run it:
// each statement it issues takes its order from an index and sorts nothing,
// so a list costs the same at any table size.
namespace {

using Maker = std::function<std::unique_ptr<BaseDAO>()>;

template<typename Store>
Maker store(const QString &mode, std::function<void(Store &)> select = {})
{
    return [mode, select] {
        auto made = std::make_unique<Store>();
        made->setMode(mode);
        if (select)
            select(*made);
        return std::unique_ptr<BaseDAO>(std::move(made));
    };
}

const std::map<QString, Maker> &finders()
{
    static const std::map<QString, Maker> all{
        {"posts", store<PostDAO>(PostDAO::LIST_MODE)},
        {"posts by one type",
         store<PostDAO>(PostDAO::LIST_BY_TYPE_MODE, [](PostDAO &s) { s.setTypeId("t1"); })},
        {"posts by types",
         store<PostDAO>(PostDAO::LIST_BY_TYPE_MODE, [](PostDAO &s) { s.setTypeId("t1, t2,t3"); })},
        {"featured posts", store<PostDAO>(PostDAO::LIST_FEATURED_MODE)},
        {"featured posts by types", store<PostDAO>(PostDAO::LIST_FEATURED_BY_TYPE_MODE,
                                                   [](PostDAO &s) { s.setTypeId("t1,t2,t3"); })},
        {"posts by labels",
         store<PostDAO>(PostDAO::LIST_BY_LABEL_MODE, [](PostDAO &s) { s.setLabelId("l1,l2"); })},
        {"posts by features", store<PostDAO>(PostDAO::LIST_BY_FEATURE_MODE,
                                             [](PostDAO &s) { s.setFeature("home,news"); })},
        {"pages", store<PageDAO>(PageDAO::LIST_MODE)},
        {"pages by parent",
         store<PageDAO>(PageDAO::LIST_BY_PARENT_MODE, [](PageDAO &s) { s.setParentId("p1"); })},
        {"pages by parent with itself", store<PageDAO>(PageDAO::LIST_BY_PARENT_MODE,
                                                       [](PageDAO &s) {
                                                           s.setParentId("p1");
                                                           s.setIncludeSelf(true);
                                                       })},
        {"pages by parent and type", store<PageDAO>(PageDAO::LIST_BY_PARENT_AND_TYPE_MODE,
                                                    [](PageDAO &s) {
                                                        s.setParentId("p1");
                                                        s.setType("gallery");
                                                    })},
        {"pages by type",
         store<PageDAO>(PageDAO::LIST_BY_TYPE_MODE, [](PageDAO &s) { s.setType("gallery"); })},
        {"page post types", store<PagePostTypeDAO>(PagePostTypeDAO::LIST_MODE)},
        {"page post types by page id",
         store<PagePostTypeDAO>(PagePostTypeDAO::LIST_BY_PAGE_ID_MODE,
                                [](PagePostTypeDAO &s) { s.setPageId("p1"); })},
        {"page post types by page name",
         store<PagePostTypeDAO>(PagePostTypeDAO::LIST_BY_PAGE_NAME_MODE,
                                [](PagePostTypeDAO &s) { s.setPageName("news"); })},
        {"page post types by page title",
         store<PagePostTypeDAO>(PagePostTypeDAO::LIST_BY_PAGE_TITLE_MODE,
                                [](PagePostTypeDAO &s) { s.setPageTitle("News"); })},
        {"teachers", store<TeacherDAO>(TeacherDAO::LIST_MODE)},
        {"types", store<TypeDAO>(TypeDAO::LIST_MODE)},
        {"blocks", store<BlockDAO>(BlockDAO::LIST_MODE)},
        {"blocks by page",
         store<BlockDAO>(BlockDAO::LIST_BY_PAGE_MODE, [](BlockDAO &s) { s.setPageId("p1"); })},
        {"labels", store<LabelDAO>(LabelDAO::LIST_MODE)},
        {"labels by page",
         store<LabelDAO>(LabelDAO::LIST_BY_PAGE_MODE, [](LabelDAO &s) { s.setPageId("p1"); })},
        {"images", store<ImageDAO>(ImageDAO::LIST_MODE)},
        {"images by page",
         store<ImageDAO>(ImageDAO::LIST_BY_PAGE_MODE, [](ImageDAO &s) { s.setPageId("p1"); })},
        {"flickr photos", store<FlickrDAO>(FlickrDAO::LIST_MODE)},
        {"playlists", store<YouTubePlaylistDAO>(YouTubePlaylistDAO::LIST_MODE)},
        {"playlist videos",
         store<YouTubeVideoDAO>(YouTubeVideoDAO::LIST_BY_PLAYLIST_MODE,
                                [](YouTubeVideoDAO &s) { s.setPlaylistId("pl1"); })},
        {"uploads", store<YouTubeVideoDAO>(YouTubeVideoDAO::LIST_UPLOADS_MODE)},
        {"tweets", store<TweetDAO>(TweetDAO::LIST_MODE)},
    };
    return all;
}

sqlite3 *handleOf(SqliteConnection &db)
{
    return db.handle();
}

int collect(unsigned, void *context, void *statement, void *)
{
    static_cast<QStringList *>(context)->append(
        QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement))));
    return 0;
}

QStringList planOf(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *explain = nullptr;
    const QByteArray text = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), -1, &explain, nullptr) != SQLITE_OK)
        return {QStringLiteral("cannot explain: ") + QString::fromUtf8(sqlite3_errmsg(db))};
    QStringList steps;
    while (sqlite3_step(explain) == SQLITE_ROW)
        steps.append(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(explain, 3))));
    sqlite3_finalize(explain);
    return steps;
}

} // namespace

class tst_ListQueryPlans : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestStorage> m_storage;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listFinderSortsNothing_data();
    void listFinderSortsNothing();
    void mergedListsKeepTheOrder_data();
    void mergedListsKeepTheOrder();
};

void tst_ListQueryPlans::initTestCase()
{
    m_storage = std::make_unique<TestStorage>();
    AppContext::instance()->db()->init(
        QStringLiteral("local.db"), QStringLiteral("assets/database/base.db"), AppUtil::version());
}

void tst_ListQueryPlans::cleanupTestCase()
{
    m_storage.reset();
}

void tst_ListQueryPlans::listFinderSortsNothing_data()
{
    QTest::addColumn<QString>("finder");
    for (const auto &[name, make] : finders())
        QTest::newRow(qPrintable(name)) << name;
}

void tst_ListQueryPlans::listFinderSortsNothing()
{
    QFETCH(QString, finder);
    std::unique_ptr<BaseDAO> dao = finders().at(finder)();
    sqlite3 *db = handleOf(AppContext::instance()->db()->conn());
    QVERIFY(db);

    QStringList statements;
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, collect, &statements);
    dao->find();
    sqlite3_trace_v2(db, 0, nullptr, nullptr);

    QVERIFY(!statements.isEmpty());
    // A list chosen by a selector reaches its rows by searching an index on
    // it: a walk down a whole index that tests each row against the
    // selector passes the whole table for a few rows.
    const bool selective = finder.contains(QStringLiteral(" by "));
    for (const QString &sql : std::as_const(statements)) {
        const QStringList plan = planOf(db, sql);
        const QString shown = sql + QStringLiteral("\n  ") + plan.join(QStringLiteral("\n  "));
        QVERIFY2(!plan.isEmpty(), qPrintable(shown));
        for (const QString &step : plan) {
            // A pass over a table without an index, or a sort for the order,
            // grows with the table.
            QVERIFY2(!step.contains(QStringLiteral("TEMP B-TREE")), qPrintable(shown));
            QVERIFY2(!step.startsWith(QStringLiteral("SCAN "))
                         || step.contains(QStringLiteral("INDEX"))
                         || step.startsWith(QStringLiteral("SCAN s")),
                     qPrintable(shown));
            QVERIFY2(!selective || !step.startsWith(QStringLiteral("SCAN "))
                         || step.startsWith(QStringLiteral("SCAN s")),
                     qPrintable(shown));
        }
    }
}

namespace {

QStringList column(const QString &sql)
{
    SqliteStatement query(AppContext::instance()->db()->conn());
    if (!query.exec(sql))
        qFatal("cannot run %s", qPrintable(sql));
    QStringList values;
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

// Posts of four types on few distinct dates, so many tie; every third one
// featured, under two labels and two features.
void fillPosts()
{
    SqliteStatement insert(AppContext::instance()->db()->conn());
    for (const char *table : {"posts", "posts_and_labels", "posts_and_features"})
        column(QStringLiteral("DELETE FROM main.") + QLatin1String(table));
    for (int i = 0; i < 120; ++i) {
        const QString id = QStringLiteral("m%1").arg(i, 3, 10, QLatin1Char('0'));
        insert.prepare(QStringLiteral("INSERT INTO main.posts (id, type_id, date_written, "
                                      "date_featured, title) VALUES (?, ?, ?, ?, ?)"));
        insert.bindValue(1, id);
        insert.bindValue(2, QStringLiteral("t%1").arg(i % 4));
        insert.bindValue(
            3, QStringLiteral("2024-03-%1 08:00:00").arg(1 + i % 7, 2, 10, QLatin1Char('0')));
        insert.bindValue(4, i % 3 ? QVariant()
                                  : QVariant(QStringLiteral("2024-02-%1 09:00:00")
                                                 .arg(1 + i % 5, 2, 10, QLatin1Char('0'))));
        insert.bindValue(5, id);
        insert.exec();
        if (i % 2 == 0)
            column(QStringLiteral("INSERT INTO main.posts_and_labels VALUES ('%1', 'l%2')")
                       .arg(id)
                       .arg(i % 4 == 0 ? 1 : 2));
        if (i % 5 == 0)
            column(QStringLiteral("INSERT INTO main.posts_and_features (post_id, feature, "
                                  "date_featured) VALUES ('%1', '%2', '2020-01-01 00:%3:00')")
                       .arg(id, i % 10 ? QStringLiteral("home") : QStringLiteral("news"))
                       .arg(i % 60, 2, 10, QLatin1Char('0')));
    }
}

} // namespace

void tst_ListQueryPlans::mergedListsKeepTheOrder_data()
{
    QTest::addColumn<QString>("finder");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("limit");
    // A statement run once the posts are filled.
    QTest::addColumn<QString>("write");

    // What each list must equal: the plain query, sorted whole, newest row first among ties.
    QTest::newRow("posts by types")
        << "posts by types"
        << "SELECT id FROM main.posts WHERE type_id IN ('t1','t2','t3') "
           "ORDER BY date_written DESC, rowid DESC LIMIT 25"
        << 25 << QString();
    QTest::newRow("posts by one type")
        << "posts by one type"
        << "SELECT id FROM main.posts WHERE type_id = 't1' ORDER BY date_written DESC, rowid DESC"
        << 500 << QString();
    QTest::newRow("featured posts by types") << "featured posts by types"
                                             << "SELECT id FROM main.posts WHERE date_featured IS "
                                                "NOT NULL AND type_id IN ('t1','t2','t3') "
                                                "ORDER BY date_featured DESC, rowid DESC LIMIT 6"
                                             << 6 << QString();
    QTest::newRow("featured posts") << "featured posts"
                                    << "SELECT id FROM main.posts WHERE date_featured IS NOT NULL "
                                       "ORDER BY date_featured DESC, rowid DESC LIMIT 10"
                                    << 10 << QString();
    const QString byLabels =
        "SELECT p.id FROM main.posts p JOIN main.posts_and_labels pl ON pl.post_id = p.id "
        "AND pl.label_id IN ('l1','l2') ORDER BY p.date_written DESC, p.rowid DESC LIMIT 30";
    QTest::newRow("posts by labels") << "posts by labels" << byLabels << 30 << QString();
    QTest::newRow("posts by features")
        << "posts by features"
        << "SELECT p.id FROM main.posts p JOIN main.posts_and_features pf ON pf.post_id = p.id "
           "AND pf.feature IN ('home','news') ORDER BY pf.date_featured DESC, pf.rowid DESC LIMIT 7"
        << 7 << QString();

    // The label links keep their posts' dates beside them: every write to
    // the posts or the links keeps the list equal to the join.
    const QStringList labelWrites{
        "UPDATE main.posts SET date_written = '2024-04-01 08:00:00' WHERE id IN ('m010', 'm004')",
        "UPDATE main.posts SET date_written = NULL WHERE id = 'm008'",
        "DELETE FROM main.posts WHERE id IN ('m000', 'm020')",
        "DELETE FROM main.posts_and_labels WHERE post_id = 'm002'",
        "UPDATE main.posts_and_labels SET label_id = 'l1' WHERE post_id = 'm006'",
        "UPDATE main.posts SET id = 'm900' WHERE id = 'm012'",
        "INSERT INTO main.posts_and_labels VALUES ('m901', 'l2')",
        "INSERT INTO main.posts (id, date_written) VALUES ('m901', '2024-03-05 08:00:00')",
        "INSERT OR REPLACE INTO main.posts (id, date_written) VALUES ('m014', '2024-02-01')",
        "INSERT OR REPLACE INTO main.posts_and_labels VALUES ('m016', 'l1')",
        "UPDATE main.posts SET title = 'changed', date_written = date_written",
    };
    for (const QString &write : labelWrites)
        QTest::newRow(qPrintable("posts by labels after " + write))
            << "posts by labels" << byLabels << 30 << write;
}

void tst_ListQueryPlans::mergedListsKeepTheOrder()
{
    QFETCH(QString, finder);
    QFETCH(QString, plain);
    QFETCH(int, limit);
    QFETCH(QString, write);
    fillPosts();
    if (!write.isEmpty())
        column(write);
    std::unique_ptr<BaseDAO> dao = finders().at(finder)();
    dao->setLimit(limit);

    QStringList found;
    for (const QVariant &row : dao->find())
        found.append(row.toMap().value(QStringLiteral("id")).toString());
    QCOMPARE(found, column(plain));
    QVERIFY(!found.isEmpty());
}

QTEST_GUILESS_MAIN(tst_ListQueryPlans)
#include "tst_ListQueryPlans.moc"
