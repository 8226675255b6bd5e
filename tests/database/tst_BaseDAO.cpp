#include "BaseStoreHarness.h"

#include <QTest>

namespace {

struct Description
{
    QString table;
    QString columns;
    QString columnsList;
    QString orderBy;
    QStringList pk;
    QString findSql;
};

// A store that is nothing but a description, for the generated texts.
class DescribedStore : public BaseDAO
{
public:
    explicit DescribedStore(const Description &d, const QString &resource = QString())
    {
        tableName = d.table;
        columns = d.columns;
        columnsList = d.columnsList;
        orderBy = d.orderBy;
        pkColumns = d.pk;
        findSql = d.findSql;
        construct(resource);
    }

    QStringList texts() const
    {
        return {createSql, deleteSql,   deleteByPkSql, existsByPkSql,
                findSql,   findByPkSql, updateSql};
    }
    QString key() const { return pkColumnsAsParamPair(); }
    static QStringList values(const QString &text) { return quoteList(text); }
};

const QString kTypesColumns = QStringLiteral(
    "id, name, title, parent_id, parent_name, parent_title, singular, plural, content, weight");

} // namespace

Q_DECLARE_METATYPE(Description)

// The base store's description and the statements it makes of it, its
// results and its events.
class tst_BaseDAO : public QObject, private BaseStoreHarness
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTypes(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // --- description and generated texts ---------------------------------

    void generatedSql_data()
    {
        QTest::addColumn<Description>("description");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("types")
            << Description{"types",
                           kTypesColumns,
                           "id, name, title, parent_title, content",
                           "parent_title, title",
                           {},
                           {}}
            << QStringList{
                   "INSERT INTO main.types (id, name, title, parent_id, parent_name, parent_title, "
                   "singular, plural, content, weight) VALUES (:id,:name,:title,:parent_id,"
                   ":parent_name,:parent_title,:singular,:plural,:content,:weight);",
                   "DELETE FROM main.types",
                   "DELETE FROM main.types WHERE id = :id",
                   "SELECT rowid FROM main.types WHERE id = :id",
                   "SELECT rowid, id, name, title, parent_title, content FROM main.types ORDER BY "
                   "parent_title, title",
                   "SELECT rowid, id, name, title, parent_id, parent_name, parent_title, singular, "
                   "plural, content, weight FROM main.types WHERE id = :id",
                   "UPDATE main.types SET name = :name, title = :title, parent_id = :parent_id, "
                   "parent_name = :parent_name, parent_title = :parent_title, singular = "
                   ":singular, plural = :plural, content = :content, weight = :weight WHERE id = "
                   ":id"};

        const QString pptColumns = "page_id, page_name, page_title, type_id, type_name, "
                                   "type_title, group_id, group_title, url";
        QTest::newRow("two-column key sets both key columns")
            << Description{"pages_and_post_types", pptColumns, pptColumns, "page_title",
                           {"page_id", "type_id"}, {}}
            << QStringList{
                   "INSERT INTO main.pages_and_post_types (" + pptColumns
                       + ") VALUES (:page_id,:page_name,:page_title,:type_id,:type_name,"
                         ":type_title,:group_id,:group_title,:url);",
                   "DELETE FROM main.pages_and_post_types",
                   "DELETE FROM main.pages_and_post_types WHERE page_id = :page_id AND type_id = "
                   ":type_id",
                   "SELECT rowid FROM main.pages_and_post_types WHERE page_id = :page_id AND "
                   "type_id = :type_id",
                   "SELECT rowid, " + pptColumns
                       + " FROM main.pages_and_post_types ORDER BY page_title",
                   "SELECT rowid, " + pptColumns
                       + " FROM main.pages_and_post_types WHERE page_id = :page_id AND type_id = "
                         ":type_id",
                   "UPDATE main.pages_and_post_types SET page_id = :page_id, page_name = "
                   ":page_name, page_title = :page_title, type_id = :type_id, type_name = "
                   ":type_name, type_title = :type_title, group_id = :group_id, group_title = "
                   ":group_title, url = :url WHERE page_id = :page_id AND type_id = :type_id"};

        QTest::newRow("three-column key with id keeps group and page in the update")
            << Description{"blocks", "id, group_id, page_id, title", "id, title",
                           "title",  {"id", "group_id", "page_id"},  {}}
            << QStringList{
                   "INSERT INTO main.blocks (id, group_id, page_id, title) VALUES "
                   "(:id,:group_id,:page_id,:title);",
                   "DELETE FROM main.blocks",
                   "DELETE FROM main.blocks WHERE id = :id AND group_id = :group_id AND page_id = "
                   ":page_id",
                   "SELECT rowid FROM main.blocks WHERE id = :id AND group_id = :group_id AND "
                   "page_id = :page_id",
                   "SELECT rowid, id, title FROM main.blocks ORDER BY title",
                   "SELECT rowid, id, group_id, page_id, title FROM main.blocks WHERE id = :id AND "
                   "group_id = :group_id AND page_id = :page_id",
                   "UPDATE main.blocks SET group_id = :group_id, page_id = :page_id, title = "
                   ":title WHERE id = :id AND group_id = :group_id AND page_id = :page_id"};

        QTest::newRow("a text the subclass sets is kept")
            << Description{"types", "id, name", "id, name",
                           "name",  {},         "SELECT rowid, id FROM main.types WHERE weight > 0"}
            << QStringList{"INSERT INTO main.types (id, name) VALUES (:id,:name);",
                           "DELETE FROM main.types",
                           "DELETE FROM main.types WHERE id = :id",
                           "SELECT rowid FROM main.types WHERE id = :id",
                           "SELECT rowid, id FROM main.types WHERE weight > 0",
                           "SELECT rowid, id, name FROM main.types WHERE id = :id",
                           "UPDATE main.types SET name = :name WHERE id = :id"};
    }

    void generatedSql()
    {
        QFETCH(Description, description);
        QFETCH(QStringList, expected);
        const DescribedStore store(description);
        const QStringList texts = store.texts();
        QCOMPARE(texts.size(), expected.size());
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(texts.at(i), expected.at(i));
    }

    void defaults_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no key") << QString() << "types";
        QTest::newRow("empty key") << ""
                                   << "types";
        QTest::newRow("own key") << "home-types"
                                 << "home-types";
    }

    void defaults()
    {
        QFETCH(QString, resource);
        QFETCH(QString, expected);
        DescribedStore store({"types", kTypesColumns, "id", "title", {}, {}}, resource);
        QCOMPARE(store.resource(), expected);
        QCOMPARE(store.syncHelper()->resource(), expected);
        QCOMPARE(store.mode(), BaseDAO::LIST_MODE);
        QCOMPARE(store.key(), "id = :id");
        QCOMPARE(store.limit(), 500);
        QCOMPARE(store.syncCount(), 50);
        QCOMPARE(store.syncPage(), 1);
        QCOMPARE(store.syncContent(), false);
        QVERIFY(!store.id().isValid());
    }

    void quoteList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("blank after comma") << "7, 8" << QStringList{"7", "8"};
        QTest::newRow("one id") << "12" << QStringList{"12"};
        QTest::newRow("mixed blanks") << "1, 2,3" << QStringList{"1", "2", "3"};
        QTest::newRow("blanks inside") << " a b ,c" << QStringList{"ab", "c"};
        QTest::newRow("empty pieces kept") << "a,,b," << QStringList{"a", "", "b", ""};
    }

    void quoteList()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, values);
        QCOMPARE(DescribedStore::values(text), values);
    }

    // --- results and events ----------------------------------------------

    void resultCounts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("affected");
        QTest::addColumn<QList<int>>("expected"); // affected, created, updated, deleted, processed
        QTest::newRow("create") << DAOResult::CREATE << 1 << QList<int>{1, 1, 0, 0, 1};
        QTest::newRow("update") << DAOResult::UPDATE << 1 << QList<int>{1, 0, 1, 0, 1};
        QTest::newRow("update of nothing") << DAOResult::UPDATE << 0 << QList<int>{0, 0, 0, 0, 1};
        QTest::newRow("delete of three") << DAOResult::DELETE << 3 << QList<int>{3, 0, 0, 3, 3};
    }

    void resultCounts()
    {
        QFETCH(QString, kind);
        QFETCH(int, affected);
        QFETCH(QList<int>, expected);
        const DAOResult result(kind, {affected, QVariant()});
        QCOMPARE((QList<int>{result.rowsAffected, result.rowsCreated, result.rowsUpdated,
                             result.rowsDeleted, result.rowsProcessed}),
                 expected);
        QVERIFY(result.lastResult().has_value());
        QCOMPARE(result.lastResult()->rowsAffected, affected);
    }

    void resultMerge()
    {
        DAOResult total;
        QVERIFY(!total.lastResult().has_value());
        QCOMPARE(total.rowsProcessed, 0);
        total.merge(DAOResult(DAOResult::CREATE, {1, 5}));
        total.merge(DAOResult(DAOResult::UPDATE, {1, QVariant()}));
        QCOMPARE(total.rowsAffected, 2);
        QCOMPARE(total.rowsCreated, 1);
        QCOMPARE(total.rowsUpdated, 1);
        QCOMPARE(total.rowsProcessed, 2);
        QVERIFY(total.lastResult().has_value());
        // A merged result without a statement takes that "none" too.
        DAOResult unchanged;
        unchanged.rowsProcessed = 1;
        total.merge(unchanged);
        QCOMPARE(total.rowsProcessed, 3);
        QVERIFY(!total.lastResult().has_value());
    }

    void eventTypes_data()
    {
        QTest::addColumn<QString>("singular");
        QTest::addColumn<QString>("plural");
        QTest::addColumn<QStringList>("constants");
        using E = DAOEvent;
        QTest::newRow("block") << "block"
                               << "blocks"
                               << QStringList{E::BLOCK_CREATE, E::BLOCK_UPDATE, E::BLOCKS_DELETE,
                                              E::BLOCKS_PROCESS_COMPLETE, E::BLOCKS_SYNC_COMPLETE};
        QTest::newRow("flickrPhoto")
            << "flickrPhoto"
            << "flickrPhotos"
            << QStringList{E::FLICKR_PHOTO_CREATE, E::FLICKR_PHOTO_UPDATE, E::FLICKR_PHOTOS_DELETE,
                           E::FLICKR_PHOTOS_PROCESS_COMPLETE, E::FLICKR_PHOTOS_SYNC_COMPLETE};
        QTest::newRow("image") << "image"
                               << "images"
                               << QStringList{E::IMAGE_CREATE, E::IMAGE_UPDATE, E::IMAGES_DELETE,
                                              E::IMAGES_PROCESS_COMPLETE, E::IMAGES_SYNC_COMPLETE};
        QTest::newRow("label") << "label"
                               << "labels"
                               << QStringList{E::LABEL_CREATE, E::LABEL_UPDATE, E::LABELS_DELETE,
                                              E::LABELS_PROCESS_COMPLETE, E::LABELS_SYNC_COMPLETE};
        QTest::newRow("page") << "page"
                              << "pages"
                              << QStringList{E::PAGE_CREATE, E::PAGE_UPDATE, E::PAGES_DELETE,
                                             E::PAGES_PROCESS_COMPLETE, E::PAGES_SYNC_COMPLETE};
        QTest::newRow("pagePostType")
            << "pagePostType"
            << "pagePostTypes"
            << QStringList{E::PAGE_POST_TYPE_CREATE, E::PAGE_POST_TYPE_UPDATE,
                           E::PAGE_POST_TYPES_DELETE, E::PAGE_POST_TYPES_PROCESS_COMPLETE,
                           E::PAGE_POST_TYPES_SYNC_COMPLETE};
        QTest::newRow("post") << "post"
                              << "posts"
                              << QStringList{E::POST_CREATE, E::POST_UPDATE, E::POSTS_DELETE,
                                             E::POSTS_PROCESS_COMPLETE, E::POSTS_SYNC_COMPLETE};
        QTest::newRow("tweet") << "tweet"
                               << "tweets"
                               << QStringList{E::TWEET_CREATE, E::TWEET_UPDATE, E::TWEETS_DELETE,
                                              E::TWEETS_PROCESS_COMPLETE, E::TWEETS_SYNC_COMPLETE};
        QTest::newRow("teacher") << "teacher"
                                 << "teachers"
                                 << QStringList{E::TEACHER_CREATE, E::TEACHER_UPDATE,
                                                E::TEACHERS_DELETE, E::TEACHERS_PROCESS_COMPLETE,
                                                E::TEACHERS_SYNC_COMPLETE};
        QTest::newRow("type") << "type"
                              << "types"
                              << QStringList{E::TYPE_CREATE, E::TYPE_UPDATE, E::TYPES_DELETE,
                                             E::TYPES_PROCESS_COMPLETE, E::TYPES_SYNC_COMPLETE};
    }

    void eventTypes()
    {
        QFETCH(QString, singular);
        QFETCH(QString, plural);
        QFETCH(QStringList, constants);
        QCOMPARE(constants,
                 (QStringList{singular + "Create", singular + "Update", plural + "Delete",
                              plural + "ProcessComplete", plural + "SyncComplete"}));
    }

    void eventCopy()
    {
        DAOResult result;
        result.rowsCreated = 2;
        const DAOEvent plain(DAOEvent::POSTS_SYNC_COMPLETE, result);
        QVERIFY(!plain.bubbles());
        QVERIFY(!plain.cancelable());
        const DAOEvent flagged(DAOEvent::POST_CREATE, result, true, true);
        const DAOEvent copy = flagged;
        QCOMPARE(copy.type(), DAOEvent::POST_CREATE);
        QCOMPARE(copy.result().rowsCreated, 2);
        QVERIFY(copy.bubbles());
        QVERIFY(copy.cancelable());
    }
};

QTEST_MAIN(tst_BaseDAO)
#include "tst_BaseDAO.moc"
