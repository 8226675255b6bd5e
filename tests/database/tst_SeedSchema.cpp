#include "DatabaseFiles.h"

#include "database/Sqlite.h"
#include <QtTest>

using namespace DatabaseFiles;

// The packaged seed file: its tables, columns, keys and indexes, its version,
// and that it stands alone without a log.
class tst_SeedSchema : public QObject
{
    Q_OBJECT

private slots:
    void seedTables_data();
    void seedTables();
    void seedHoldsTheKnownTables();
    void seedDateColumns_data();
    void seedDateColumns();
    void seedHoldsRunningVersion();
    void seedSyncKeyIsUnique();
    void seedListQueriesUseIndexes_data();
    void seedListQueriesUseIndexes();
    void seedIsPlainSingleFile();
};

void tst_SeedSchema::seedTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("key");

    const auto split = [](const char *text) {
        return QString::fromLatin1(text).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    };
    QTest::newRow("app_versions") << "app_versions" << split("version") << QStringList();
    QTest::newRow("app_syncs") << "app_syncs" << split("date_updated, resource, rows_processed")
                               << split("resource");
    QTest::newRow("posts")
        << "posts"
        << split("id, type_id, type_name, type_title, url, date_featured, date_updated, "
                 "date_written, date_display_from, date_display_to, date_written_to, "
                 "date_written_is_all_day, name, title, subtitle, byline, content, abstract, "
                 "files_json, youtubes_json, image_id, image_abstract, image_content, "
                 "image_normal_id, image_normal_height, image_normal_url, image_normal_width, "
                 "image_thumb_id, image_thumb_height, image_thumb_url, image_thumb_width")
        << split("id");
    QTest::newRow("posts_and_features")
        << "posts_and_features" << split("post_id, feature, date_featured, date_featured_to")
        << split("post_id, feature");
    QTest::newRow("posts_and_labels")
        << "posts_and_labels" << split("post_id, label_id") << split("post_id, label_id");
    QTest::newRow("posts_by_label")
        << "posts_by_label" << split("label_id, date_written, post_rowid, post_id")
        << QStringList();
    QTest::newRow("pages")
        << "pages"
        << split("id, type_id, type_name, type_title, date_order_by, name, title, "
                 "display_in_menus, parent_id, parent_title, parent_name, redirect_id, "
                 "redirect_name, redirect_url, is_parent, is_child, is_leaf, child_count, steps, "
                 "path, url")
        << split("id");
    QTest::newRow("pages_and_post_types")
        << "pages_and_post_types"
        << split("page_id, page_name, page_title, type_id, type_name, type_title, group_id, "
                 "group_title, url")
        << split("page_id, type_id");
    QTest::newRow("teachers")
        << "teachers"
        << split("id, name, title, name_last, name_first, name_full, email, url, image_id, "
                 "image_abstract, image_content, image_normal_id, image_normal_height, "
                 "image_normal_url, image_normal_width, image_thumb_id, image_thumb_height, "
                 "image_thumb_url, image_thumb_width")
        << split("id");
    QTest::newRow("types")
        << "types"
        << split("id, name, title, parent_id, parent_name, parent_title, singular, plural, "
                 "content, weight")
        << split("id");
    QTest::newRow("blocks")
        << "blocks"
        << split("id, group_id, group_date_order_by, group_name, group_title, page_id, "
                 "page_name, page_title, date_updated, name, title, content, url, weight, "
                 "image_original_id, image_original_size, image_original_height, "
                 "image_original_width, image_original_url, image_thumb_id, image_thumb_height, "
                 "image_thumb_width, image_thumb_url, image_context_id, image_context_height, "
                 "image_context_width, image_context_url, image_display_id, "
                 "image_display_height, image_display_width, image_display_url, "
                 "image_gallery_id, image_gallery_height, image_gallery_width, "
                 "image_gallery_url")
        << split("id, group_id, page_id");
    QTest::newRow("labels")
        << "labels"
        << split("id, name, title, type_id, type_name, type_title, group_id, "
                 "group_date_order_by, group_name, group_title, page_id, page_name, page_title, "
                 "singular, plural, content, abstract")
        << split("id, group_id, page_id");
    QTest::newRow("images")
        << "images"
        << split("id, group_id, group_date_order_by, group_name, group_title, page_id, "
                 "page_name, page_title, date_featured, date_updated, filename, title, content, "
                 "abstract, weight, sizes_original_id, sizes_original_size, "
                 "sizes_original_height, sizes_original_width, sizes_original_url, "
                 "sizes_thumb_id, sizes_thumb_height, sizes_thumb_width, sizes_thumb_url, "
                 "sizes_context_id, sizes_context_height, sizes_context_width, "
                 "sizes_context_url, sizes_display_id, sizes_display_height, "
                 "sizes_display_width, sizes_display_url, sizes_gallery_id, "
                 "sizes_gallery_height, sizes_gallery_width, sizes_gallery_url")
        << split("id, group_id, page_id");
    QTest::newRow("flickr_photos")
        << "flickr_photos"
        << split("id, owner, owner_name, secret, server, farm, date_taken, title, description, "
                 "height, width, url, url_share")
        << split("id");
    QTest::newRow("youtube_playlists")
        << "youtube_playlists"
        << split("id, date_published, date_updated, author, title, description, image_height, "
                 "image_url, image_width, video_count")
        << split("id");
    QTest::newRow("youtube_videos")
        << "youtube_videos"
        << split("id, playlist_id, date_published, date_updated, author, title, description, "
                 "keywords, duration, image_height, image_url, image_width, rating_average, "
                 "rating_num_raters, favorite_count, view_count, position")
        << split("id, playlist_id");
    QTest::newRow("tweets")
        << "tweets"
        << split("id, url, date_created, title, title_as_html, user_id, user_name, "
                 "user_screen_name, in_reply_to_user_id, in_reply_to_screen_name, "
                 "profile_image_url, profile_image_url_normal, profile_image_url_bigger, "
                 "is_retweet, retweet_user_id, retweet_user_name, retweet_screen_name")
        << split("id");
}

// The start-up check takes a file that holds these tables for whole
// without reading the seed.
void tst_SeedSchema::seedHoldsTheKnownTables()
{
    FirstStart start;
    QStringList tables;
    for (const QVariant &name :
         run(start.db.conn(),
             QStringLiteral(
                 "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                 "'sqlite_%'")))
        tables.append(name.toString());
    QStringList known = Database::knownTables();
    tables.sort();
    known.sort();
    QCOMPARE(tables, known);
}

void tst_SeedSchema::seedTables()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, key);
    FirstStart start;
    Database &db = start.db;
    db.schemaLoad();
    QVERIFY(db.tableExists(table));

    SqliteStatement query(db.conn());
    QVERIFY(query.prepare(
        QStringLiteral("SELECT name, pk FROM pragma_table_info(:table, :schema) ORDER BY cid")));
    query.bindValue(QStringLiteral(":table"), table);
    query.bindValue(QStringLiteral(":schema"), QStringLiteral("main"));
    QVERIFY(query.exec());
    QStringList actual;
    QMap<int, QString> keyByPosition;
    while (query.next()) {
        actual.append(query.value(0).toString());
        if (query.value(1).toInt() > 0)
            keyByPosition.insert(query.value(1).toInt(), query.value(0).toString());
    }
    QCOMPARE(actual, columns);
    QCOMPARE(keyByPosition.values(), key);

    // Every store puts the rowid first in its rows.
    SqliteStatement rowid(db.conn());
    QVERIFY2(rowid.prepare(QStringLiteral("SELECT rowid FROM main.") + table),
             qPrintable(rowid.lastError().text()));
}

void tst_SeedSchema::seedDateColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("column");

    QTest::newRow("sync date") << "app_syncs"
                               << "resource"
                               << "date_updated";
    QTest::newRow("post date") << "posts"
                               << "id"
                               << "date_written";
    QTest::newRow("tweet date") << "tweets"
                                << "id"
                                << "date_created";
}

void tst_SeedSchema::seedDateColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, column);
    FirstStart start;
    Database &db = start.db;

    const QVariantList types = run(
        db.conn(),
        QStringLiteral("SELECT type FROM pragma_table_info(:table, :schema) WHERE name = :column"),
        {{QStringLiteral(":table"), table},
         {QStringLiteral(":schema"), QStringLiteral("main")},
         {QStringLiteral(":column"), column}});
    QCOMPARE(types.size(), 1);
    QVERIFY2(types.first().toString().toUpper().startsWith(QStringLiteral("DATE")),
             qPrintable(types.first().toString()));

    // A date in its stored form comes back as the same date value.
    const QDateTime written(QDate(2012, 5, 1), QTime(10, 0, 0, 250));
    run(db.conn(),
        QStringLiteral("INSERT INTO main.%1 (%2, %3) VALUES (:key, :date)").arg(table, key, column),
        {{QStringLiteral(":key"), QStringLiteral("k1")},
         {QStringLiteral(":date"), Database::toStoredDate(written)}});
    const QVariant stored =
        run(db.conn(), QStringLiteral("SELECT %1 FROM main.%2").arg(column, table)).value(0);
    QCOMPARE(Database::fromStoredDate(stored), written);
}

void tst_SeedSchema::seedHoldsRunningVersion()
{
    FirstStart start;
    Database &db = start.db;

    QVERIFY(!AppUtil::version().isEmpty());
    QCOMPARE(run(db.conn(), QStringLiteral("SELECT version FROM main.app_versions")),
             QVariantList{AppUtil::version()});
}

void tst_SeedSchema::seedSyncKeyIsUnique()
{
    FirstStart start;
    Database &db = start.db;
    const QString replace = QStringLiteral(
        "INSERT OR REPLACE INTO main.app_syncs VALUES (:date_updated, :resource, :rows_processed)");

    for (int n : {3, 5})
        run(db.conn(), replace,
            {{QStringLiteral(":date_updated"), QStringLiteral("2024-01-01T10:00:00.000Z")},
             {QStringLiteral(":resource"), QStringLiteral("posts")},
             {QStringLiteral(":rows_processed"), n}});

    QCOMPARE(run(db.conn(), QStringLiteral("SELECT rows_processed FROM main.app_syncs")),
             QVariantList{5});
}

void tst_SeedSchema::seedListQueriesUseIndexes_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("indexOrder");

    QTest::newRow("posts by type")
        << "SELECT rowid, id FROM main.posts WHERE type_id IN (:a) ORDER BY date_written DESC"
        << true;
    QTest::newRow("all posts") << "SELECT rowid, id FROM main.posts ORDER BY date_written DESC"
                               << true;
    QTest::newRow("featured posts")
        << "SELECT rowid, id FROM main.posts WHERE date_featured IS NOT NULL "
           "ORDER BY date_featured DESC"
        << true;
    // A label's posts are few: found by the label, then sorted.
    QTest::newRow("posts by label")
        << "SELECT posts.rowid, posts.id FROM main.posts INNER JOIN main.posts_and_labels ON "
           "posts_and_labels.post_id = posts.id AND posts_and_labels.label_id IN (:a) "
           "ORDER BY posts.date_written DESC"
        << false;
    QTest::newRow("posts by feature")
        << "SELECT posts.rowid, posts.id FROM main.posts INNER JOIN main.posts_and_features ON "
           "posts_and_features.post_id = posts.id AND posts_and_features.feature IN (:a) "
           "ORDER BY posts_and_features.date_featured DESC"
        << false;
    QTest::newRow("shown pages")
        << "SELECT rowid, id FROM main.pages WHERE display_in_menus = 1 ORDER BY steps, path"
        << true;
    QTest::newRow("child pages")
        << "SELECT rowid, id FROM main.pages WHERE parent_id = :a AND display_in_menus = 1 "
           "ORDER BY date_order_by"
        << true;
    QTest::newRow("page picture")
        << "SELECT i.sizes_display_url FROM main.images i WHERE i.page_id = :a "
           "ORDER BY i.group_date_order_by DESC, i.weight ASC LIMIT 1"
        << true;
    QTest::newRow("page blocks") << "SELECT rowid, id FROM main.blocks WHERE page_id = :a ORDER BY "
                                    "group_date_order_by, weight"
                                 << true;
    QTest::newRow("page labels")
        << "SELECT rowid, id FROM main.labels WHERE page_id = :a ORDER BY type_title, title"
        << true;
    QTest::newRow("playlist videos") << "SELECT id FROM main.youtube_videos WHERE playlist_id = :a "
                                        "ORDER BY date_published DESC, id ASC"
                                     << true;
    QTest::newRow("tweets") << "SELECT rowid, id FROM main.tweets ORDER BY date_created DESC"
                            << true;
    QTest::newRow("sync record")
        << "SELECT date_updated, rows_processed FROM main.app_syncs WHERE resource = :a" << true;
}

void tst_SeedSchema::seedListQueriesUseIndexes()
{
    QFETCH(QString, sql);
    QFETCH(bool, indexOrder);
    FirstStart start;
    Database &db = start.db;

    SqliteStatement query(db.conn());
    QVERIFY(query.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql));
    if (sql.contains(QStringLiteral(":a")))
        query.bindValue(QStringLiteral(":a"), QStringLiteral("x"));
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QStringList plan;
    while (query.next())
        plan.append(query.value(3).toString()); // id, parent, notused, detail
    const QString text = plan.join(QStringLiteral("; "));
    // No pass over a whole table without an index, and where the index can
    // give the order, no sort either.
    for (const QString &step : plan)
        QVERIFY2(step.contains(QStringLiteral("INDEX"))
                     || step.contains(QStringLiteral("TEMP B-TREE")),
                 qPrintable(text));
    if (indexOrder)
        QVERIFY2(!text.contains(QStringLiteral("TEMP B-TREE")), qPrintable(text));
}

void tst_SeedSchema::seedIsPlainSingleFile()
{
    // Header bytes 18 and 19 are 1 for a rollback journal, 2 for a write-ahead
    // log: the packaged file must not need a log beside it.
    const QByteArray seed = contents(SEED);
    QVERIFY(seed.startsWith("SQLite format 3"));
    QCOMPARE(int(seed.at(18)), 1);
    QCOMPARE(int(seed.at(19)), 1);
}

QTEST_GUILESS_MAIN(tst_SeedSchema)
#include "tst_SeedSchema.moc"
