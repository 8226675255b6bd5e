#include "TestStorage.h"

#include "core/AppContext.h"
#include "database/BlockDAO.h"
#include "database/Database.h"
#include "database/ImageDAO.h"
#include "database/LabelDAO.h"
#include "database/PageDAO.h"
#include "database/PagePostTypeDAO.h"
#include "database/PostDAO.h"
#include "database/TeacherDAO.h"
#include "database/TypeDAO.h"
#include "utils/AppUtil.h"

#include "database/Sqlite.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// A store with its description and mapping in reach of the test.
template<typename Store>
class Open : public Store
{
public:
    using Store::columns;
    using Store::columnValues;
    using Store::pkColumns;
};

// How a store lays an item onto its table.
struct Mapping
{
    QStringList columns;
    QStringList key;
    std::function<QVariantList(const QVariantMap &)> values;
};

template<typename Store>
Mapping mappingOf()
{
    auto store = std::make_shared<Open<Store>>();
    return {store->columns.split(QStringLiteral(", ")), store->pkColumns,
            [store](const QVariantMap &item) { return store->columnValues(item); }};
}

Mapping mappingFor(const QString &table)
{
    if (table == QLatin1String("posts"))
        return mappingOf<PostDAO>();
    if (table == QLatin1String("pages"))
        return mappingOf<PageDAO>();
    if (table == QLatin1String("blocks"))
        return mappingOf<BlockDAO>();
    if (table == QLatin1String("labels"))
        return mappingOf<LabelDAO>();
    if (table == QLatin1String("images"))
        return mappingOf<ImageDAO>();
    if (table == QLatin1String("teachers"))
        return mappingOf<TeacherDAO>();
    if (table == QLatin1String("types"))
        return mappingOf<TypeDAO>();
    return mappingOf<PagePostTypeDAO>();
}

// The management list of a table, in list mode as its screen opens it.
std::unique_ptr<BaseDAO> listStore(const QString &table)
{
    if (table == QLatin1String("pages"))
        return std::make_unique<PageDAO>();
    if (table == QLatin1String("blocks"))
        return std::make_unique<BlockDAO>();
    if (table == QLatin1String("labels"))
        return std::make_unique<LabelDAO>();
    if (table == QLatin1String("images"))
        return std::make_unique<ImageDAO>();
    if (table == QLatin1String("teachers"))
        return std::make_unique<TeacherDAO>();
    if (table == QLatin1String("types"))
        return std::make_unique<TypeDAO>();
    return std::make_unique<PagePostTypeDAO>();
}

QString fixturePath(const QString &file)
{
    return QStringLiteral(WENDREL_FIXTURE_DIR "/corvane/") + file;
}

QVariantList fixture(const QString &file)
{
    QFile in(fixturePath(file));
    if (!in.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file));
    return QJsonDocument::fromJson(in.readAll()).toVariant().toList();
}

QString text(const QVariantMap &item, const QString &record, const QString &key)
{
    return item.value(record).toMap().value(key).toString();
}

// A page the menus show: one that says nothing about it counts as shown.
bool shown(const QVariantMap &page)
{
    return !page.contains(QStringLiteral("display_in_menus"))
           || page.value(QStringLiteral("display_in_menus")).toInt() != 0;
}

QSet<QString> ids(const QVariantList &rows, const QString &column = QStringLiteral("id"))
{
    QSet<QString> values;
    for (const QVariant &row : rows)
        values.insert(row.toMap().value(column).toString());
    return values;
}

// The fixture placements (blocks, labels, images) on one page.
QSet<QString> placedOn(const QString &file, const QString &pageId)
{
    QSet<QString> values;
    for (const QVariant &entry : fixture(file)) {
        const QVariantMap item = entry.toMap();
        if (text(item, QStringLiteral("page"), QStringLiteral("id")) == pageId)
            values.insert(item.value(QStringLiteral("id")).toString());
    }
    return values;
}

QVariantMap pageNamed(const QString &name)
{
    for (const QVariant &entry : fixture(QStringLiteral("page.json"))) {
        if (entry.toMap().value(QStringLiteral("name")).toString() == name)
            return entry.toMap();
    }
    return {};
}

QString seedTool()
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../tools/seed/wendrel-seed"));
}

void writeText(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    QVERIFY(file.commit());
}

} // namespace

// The database packaged with the reader, as a first start copies it.
class tst_Seed : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestStorage> m_storage;

    int count(const QString &table)
    {
        SqliteStatement query(AppContext::instance()->db()->conn());
        if (!query.exec("SELECT COUNT(*) FROM main." + table) || !query.next())
            return -1;
        return query.value(0).toInt();
    }

private slots:
    void init()
    {
        m_storage = std::make_unique<TestStorage>();
        AppContext::instance()->db()->init("local.db", "assets/database/base.db",
                                           AppUtil::version());
        QVERIFY(AppContext::instance()->db()->conn().isOpen());
    }

    void cleanup() { m_storage.reset(); }

    void postsOfEveryMenuType_data()
    {
        QTest::addColumn<int>("n");
        for (int n = 1; n <= 13; ++n)
            QTest::addRow("content type %d", n) << n;
    }

    void postsOfEveryMenuType()
    {
        QFETCH(int, n);
        const QString type = AppContext::instance()->contentType(n);
        QVERIFY(!type.isEmpty());
        PostDAO dao;
        dao.setMode(dao.LIST_BY_TYPE_MODE);
        dao.setTypeId(type);
        const QVariantList rows = dao.find();
        QVERIFY2(!rows.isEmpty(), qPrintable(type));
        for (const QVariant &row : rows)
            QVERIFY(!row.toMap().value("title").toString().isEmpty());
    }

    // Every fixture item is one row, stored exactly as its store maps it;
    // an item placed on two pages is two rows.
    void rowsFollowTheMapping_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("file");

        QTest::newRow("posts") << "posts"
                               << "posts.json";
        QTest::newRow("pages") << "pages"
                               << "page.json";
        QTest::newRow("blocks") << "blocks"
                                << "block.json";
        QTest::newRow("labels") << "labels"
                                << "label.json";
        QTest::newRow("images") << "images"
                                << "image.json";
        QTest::newRow("teachers") << "teachers"
                                  << "teacher.json";
        QTest::newRow("types") << "types"
                               << "type.json";
        QTest::newRow("page post types") << "pages_and_post_types"
                                         << "page_post_type.json";
    }

    void rowsFollowTheMapping()
    {
        QFETCH(QString, table);
        QFETCH(QString, file);
        const QVariantList items = fixture(file);
        QVERIFY(!items.isEmpty());
        QCOMPARE(count(table), items.size());

        const Mapping mapping = mappingFor(table);
        QStringList condition;
        for (const QString &column : mapping.key)
            condition.append(column + " IS :" + column);
        SqliteStatement query(AppContext::instance()->db()->conn());
        QVERIFY(
            query.prepare(QStringLiteral("SELECT %1 FROM main.%2 WHERE %3")
                              .arg(mapping.columns.join(", "), table, condition.join(" AND "))));
        for (const QVariant &entry : items) {
            const QVariantList expected = mapping.values(entry.toMap());
            QCOMPARE(expected.size(), mapping.columns.size());
            for (const QString &column : mapping.key)
                query.bindValue(':' + column, expected.at(mapping.columns.indexOf(column)));
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
            QVERIFY2(query.next(), qPrintable(entry.toMap().value("id").toString()));
            for (int i = 0; i < mapping.columns.size(); ++i) {
                const QVariant stored = query.value(i);
                const QString where = table + '.' + mapping.columns.at(i);
                QVERIFY2(stored.isNull() == expected.at(i).isNull(), qPrintable(where));
                if (!stored.isNull() && expected.at(i).typeId() == QMetaType::Bool)
                    QCOMPARE(stored.toBool(), expected.at(i).toBool());
                else if (!stored.isNull())
                    QCOMPARE(stored.toString(), expected.at(i).toString());
            }
            QVERIFY(!query.next());
        }
    }

    // The management lists and the people directory have rows before any
    // sync; the page list leaves out the stored pages hidden from menus.
    void listsHaveRows_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");

        int shownPages = 0;
        for (const QVariant &page : fixture("page.json"))
            shownPages += shown(page.toMap()) ? 1 : 0;
        QTest::newRow("types") << "types" << int(fixture("type.json").size());
        QTest::newRow("blocks") << "blocks" << int(fixture("block.json").size());
        QTest::newRow("images") << "images" << int(fixture("image.json").size());
        QTest::newRow("labels") << "labels" << int(fixture("label.json").size());
        QTest::newRow("pages") << "pages" << shownPages;
        QTest::newRow("teachers") << "teachers" << int(fixture("teacher.json").size());
        QTest::newRow("page post types")
            << "pages_and_post_types" << int(fixture("page_post_type.json").size());
    }

    void listsHaveRows()
    {
        QFETCH(QString, table);
        QFETCH(int, rows);
        QVERIFY(rows > 0);
        const std::unique_ptr<BaseDAO> dao = listStore(table);
        QCOMPARE(dao->find().size(), rows);
    }

    // "About" reads the page by name, then its blocks and labels.
    void aboutPageWithBlocksAndLabels()
    {
        const QVariantMap about = pageNamed("about");
        QVERIFY(!about.isEmpty());
        PageDAO pages;
        pages.setMode(pages.RECORD_MODE);
        pages.setName("about");
        const QVariantList rows = pages.find();
        QCOMPARE(rows.size(), 1);
        const QVariantMap page = rows.first().toMap();
        QCOMPARE(page.value("id"), about.value("id"));
        QCOMPARE(page.value("title").toString(), about.value("title").toString());

        const QString pageId = page.value("id").toString();
        BlockDAO blocks;
        blocks.setMode(blocks.LIST_BY_PAGE_MODE);
        blocks.setPageId(pageId);
        const QVariantList blockRows = blocks.find();
        QVERIFY(!blockRows.isEmpty());
        QCOMPARE(ids(blockRows), placedOn("block.json", pageId));
        for (const QVariant &row : blockRows)
            QVERIFY(!row.toMap().value("content").toString().isEmpty());

        LabelDAO labels;
        labels.setMode(labels.LIST_BY_PAGE_MODE);
        labels.setPageId(pageId);
        const QVariantList labelRows = labels.find();
        QVERIFY(!labelRows.isEmpty());
        QCOMPARE(ids(labelRows), placedOn("label.json", pageId));
    }

    // "Photo Gallery" lists the galleries' parent with its shown child pages,
    // each with a picture, and a gallery opens its images.
    void galleriesWithImages()
    {
        const QString parentId = AppContext::instance()->setting("galleriesParentId");
        QVERIFY(!parentId.isEmpty());
        QSet<QString> expected{parentId};
        int hidden = 0;
        for (const QVariant &entry : fixture("page.json")) {
            const QVariantMap item = entry.toMap();
            if (text(item, "parent", "id") != parentId)
                continue;
            if (shown(item))
                expected.insert(item.value("id").toString());
            else
                ++hidden;
        }
        QVERIFY(expected.size() > 2);
        QVERIFY(hidden > 0);

        PageDAO pages;
        pages.setMode(pages.LIST_BY_PARENT_MODE);
        pages.setParentId(parentId);
        pages.setIncludeSelf(true);
        const QVariantList rows = pages.find();
        QCOMPARE(ids(rows), expected);
        for (const QVariant &entry : rows) {
            const QVariantMap row = entry.toMap();
            const QString id = row.value("id").toString();
            QVERIFY2(row.value("image_normal_url").toString().startsWith("http"), qPrintable(id));

            ImageDAO images;
            images.setMode(images.LIST_BY_PAGE_MODE);
            images.setPageId(id);
            const QVariantList imageRows = images.find();
            QVERIFY2(!imageRows.isEmpty(), qPrintable(id));
            QCOMPARE(ids(imageRows), placedOn("image.json", id));
            for (const QVariant &image : imageRows)
                QVERIFY(!image.toMap().value("image_normal_url").toString().isEmpty());
        }
    }

    void affiliationsAndNoSyncRecords()
    {
        QVERIFY(count("posts_and_labels") > 0);
        QVERIFY(count("posts_and_features") > 0);
        // Nothing counts as synced at first start.
        QCOMPARE(count("app_syncs"), 0);
        PostDAO posts;
        QVERIFY(std::isnan(posts.syncHelper()->age()));
        PageDAO galleries("pages-galleries");
        QVERIFY(std::isnan(galleries.syncHelper()->age()));
    }

    // The tool refuses content or a schema that do not fit the stores: the
    // build stops and leaves no database behind.
    void toolFailsOnBadContent_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("succeeds");

        QTest::newRow("shipped content") << QString() << QByteArray() << true;
        QTest::newRow("pages not a list") << "page.json" << QByteArray("{\"id\": \"p\"}") << false;
        QTest::newRow("image entry not an item") << "image.json" << QByteArray("[{}, 7]") << false;
        QTest::newRow("types not JSON") << "type.json" << QByteArray("[{\"id\": ") << false;
        QTest::newRow("people missing") << "teacher.json" << QByteArray() << false;
        QTest::newRow("column the store maps missing")
            << "schema.sql" << QByteArray("sizes_gallery_url") << false;
    }

    void toolFailsOnBadContent()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, succeeds);
        QVERIFY2(QFile::exists(seedTool()), qPrintable(seedTool()));

        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QDir dir(work.path());
        QVERIFY(dir.mkpath("content"));
        for (const QString &name : QDir(fixturePath({})).entryList({"*.json"}, QDir::Files))
            QVERIFY(QFile::copy(fixturePath(name), dir.filePath("content/" + name)));
        QFile schemaIn(QStringLiteral(WENDREL_SOURCE_DIR "/assets/database/schema.sql"));
        QVERIFY(schemaIn.open(QIODevice::ReadOnly));
        QByteArray schema = schemaIn.readAll();

        if (file == QLatin1String("schema.sql")) {
            QVERIFY(schema.contains(bytes));
            schema.replace(bytes, bytes + "_renamed");
        } else if (!file.isEmpty() && bytes.isEmpty()) {
            QVERIFY(QFile::remove(dir.filePath("content/" + file)));
        } else if (!file.isEmpty()) {
            QVERIFY(QFile::remove(dir.filePath("content/" + file)));
            writeText(dir.filePath("content/" + file), bytes);
        }
        writeText(dir.filePath("schema.sql"), schema);

        QProcess tool;
        tool.start(seedTool(), {"--schema", dir.filePath("schema.sql"), "--content",
                                dir.filePath("content"), "--output", dir.filePath("out/base.db")});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        const QByteArray errors = tool.readAllStandardError();
        QVERIFY2((tool.exitCode() == 0) == succeeds, errors.constData());
        QCOMPARE(QFile::exists(dir.filePath("out/base.db")), succeeds);
        QVERIFY(!QFile::exists(dir.filePath("out/base.db.part")));
        // The tool's own line says what failed; the platform may print before it.
        if (!succeeds) {
            const QList<QByteArray> lines = errors.split('\n');
            QVERIFY2(std::any_of(
                         lines.cbegin(), lines.cend(),
                         [](const QByteArray &line) { return line.startsWith("wendrel-seed: "); }),
                     errors.constData());
        }
    }
};

QTEST_MAIN(tst_Seed)
#include "tst_Seed.moc"
