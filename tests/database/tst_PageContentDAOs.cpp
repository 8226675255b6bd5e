#include "PageStoreHarness.h"

#include "database/BlockDAO.h"
#include "database/ImageDAO.h"
#include "database/LabelDAO.h"

#include <cmath>
#include <stdexcept>

namespace {

QString pageId(int n)
{
    return QStringLiteral("0b8f4a10-1c2d-4e3f-8a02-0000000000%1").arg(n, 2, 10, QLatin1Char('0'));
}

std::unique_ptr<BaseDAO> makeStore(const QString &kind)
{
    if (kind == QLatin1String("blocks"))
        return std::make_unique<BlockDAO>();
    if (kind == QLatin1String("labels"))
        return std::make_unique<LabelDAO>();
    return std::make_unique<ImageDAO>();
}

} // namespace

class tst_PageContentDAOs : public QObject, private PageStoreHarness
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<DAOEvent>(); }

    void init()
    {
        setUp({"blocks", "labels", "images"});
        serve("block.cfc", {{"page_id", "page.id"}, {"id", "id"}, {"name", "name"}}, {"content"});
        serve("label.cfc",
              {{"type_id", "type.id"},
               {"page_id", "page.id"},
               {"type", "type.name"},
               {"id", "id"},
               {"name", "name"}},
              {"abstract", "content"});
        serve("image.cfc", {{"page_id", "page.id"}, {"id", "id"}}, {"abstract", "content"});
    }

    void cleanup() { tearDown(); }

    // --- renditions --------------------------------------------------------

    void renditions_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QByteArray>("renditions");
        // rendition -> its columns (without the prefix) as stored; null for SQL null
        QTest::addColumn<QVariantMap>("expected");
        const QVariant null;
        const QVariantMap allNull{
            {"original_id", null},    {"original_size", null}, {"original_height", null},
            {"original_width", null}, {"original_url", null},  {"thumb_id", null},
            {"thumb_height", null},   {"context_url", null},   {"display_id", null},
            {"display_width", null},  {"display_url", null},   {"gallery_url", null}};

        for (const QString store : {"blocks", "images"}) {
            QTest::addRow("%s: all five", qPrintable(store))
                << store << QByteArray(R"({
                "original": {"id": "o1", "size": 2481213, "height": 2000, "width": 3000, "url": "http:\/\/x/o.jpg"},
                "thumb": {"id": "t1", "height": 150, "width": 150, "url": "http:\/\/x/t.jpg"},
                "context": {"id": "c1", "height": 320, "width": 480, "url": "http:\/\/x/c.jpg"},
                "display": {"id": "d1", "height": 640, "width": 960, "url": "http:\/\/x/d.jpg"},
                "gallery": {"id": "g1", "height": 853, "width": 1280, "url": "http:\/\/x/g.jpg"}})")
                << QVariantMap{{"original_id", "o1"},
                               {"original_size", 2481213},
                               {"original_height", 2000},
                               {"original_width", 3000},
                               {"original_url", "http://x/o.jpg"},
                               {"thumb_id", "t1"},
                               {"thumb_url", "http://x/t.jpg"},
                               {"context_height", 320},
                               {"display_id", "d1"},
                               {"display_width", 960},
                               {"display_url", "http://x/d.jpg"},
                               {"gallery_id", "g1"},
                               {"gallery_url", "http://x/g.jpg"}};
            QTest::addRow("%s: display only, no height", qPrintable(store))
                << store
                << QByteArray(
                       R"({"display": {"id": "d2", "width": 960, "url": "http:\/\/x/d2.jpg"}})")
                << QVariantMap{{"display_id", "d2"},   {"display_height", 0},
                               {"display_width", 960}, {"display_url", "http://x/d2.jpg"},
                               {"original_id", null},  {"original_size", null},
                               {"original_url", null}, {"thumb_id", null},
                               {"thumb_width", null},  {"context_id", null},
                               {"gallery_url", null}};
            QTest::addRow("%s: empty values", qPrintable(store))
                << store
                << QByteArray(
                       R"({"original": {"id": "o3", "size": "", "height": null, "width": false, "url": ""}})")
                << QVariantMap{{"original_id", "o3"},
                               {"original_size", 0},
                               {"original_height", 0},
                               {"original_width", 0},
                               {"original_url", null}};
            QTest::addRow("%s: empty rendition record", qPrintable(store))
                << store << QByteArray(R"({"thumb": {}})")
                << QVariantMap{{"thumb_id", null},
                               {"thumb_height", 0},
                               {"thumb_width", 0},
                               {"thumb_url", null}};
            QTest::addRow("%s: renditions of the wrong kind", qPrintable(store))
                << store
                << QByteArray(
                       R"({"original": "http:\/\/x/o.jpg", "thumb": [150, 150], "display": 7})")
                << allNull;
            QTest::addRow("%s: numbers and texts swapped", qPrintable(store))
                << store
                << QByteArray(
                       R"({"display": {"id": 42, "height": "640", "width": "960", "url": 9}})")
                << QVariantMap{{"display_id", "42"},
                               {"display_height", 640},
                               {"display_width", 960},
                               {"display_url", "9"}};
            QTest::addRow("%s: record missing", qPrintable(store))
                << store << QByteArray() << allNull;
            QTest::addRow("%s: record is null", qPrintable(store))
                << store << QByteArray("null") << allNull;
            QTest::addRow("%s: record is an array", qPrintable(store))
                << store << QByteArray(R"([{"id": "d9", "url": "http:\/\/x/d9.jpg"}])") << allNull;
        }
    }

    void renditions()
    {
        QFETCH(QString, store);
        QFETCH(QByteArray, renditions);
        QFETCH(QVariantMap, expected);
        const bool blocks = store == QLatin1String("blocks");

        QVariantMap item =
            parse(R"({"id": "x1", "group": {"id": "g", "date_order_by": "2025-01-01 00:00:00"},
                                     "page": {"id": "p"}})")
                .toMap();
        if (!renditions.isEmpty())
            item.insert(blocks ? "images" : "sizes", parse(renditions));
        std::unique_ptr<BaseDAO> dao = makeStore(store);
        dao->process(QVariantList{item});

        const QVariantList rows = select("SELECT * FROM main." + store);
        QCOMPARE(rows.size(), 1);
        QVariantMap prefixed;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            prefixed.insert((blocks ? "image_" : "sizes_") + it.key(), it.value());
        expectColumns(rows.first().toMap(), prefixed);
    }

    // --- item to columns ---------------------------------------------------

    void blockMapping_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QVariantMap>("expected");
        const QVariant null;

        QTest::newRow("fixture block")
            << QJsonDocument(fixture("block.json").at(0).toObject()).toJson()
            << QVariantMap{{"id", "0b8f4a10-1c2d-4e3f-8a07-000000000001"},
                           {"group_id", "0b8f4a10-1c2d-4e3f-8a06-000000000001"},
                           {"group_date_order_by", "2023-01-01 00:00:00"},
                           {"group_name", "intro"},
                           {"group_title", "Introduction"},
                           {"page_id", pageId(6)},
                           {"page_name", "about"},
                           {"page_title", "About Valdren Vosk"},
                           {"date_updated", "2025-02-01 12:00:00"},
                           {"name", "who-we-are"},
                           {"title", "Who We Are"},
                           {"url", "http://www.example.org/about#who-we-are"},
                           {"weight", 1},
                           {"image_display_width", 960}};
        QTest::newRow("without group and page")
            << QByteArray(R"({"id": "b2", "title": "Alone"})")
            << QVariantMap{{"group_id", null},          {"group_date_order_by", null},
                           {"group_name", null},        {"group_title", null},
                           {"page_id", null},           {"page_name", null},
                           {"page_title", null},        {"weight", 0},
                           {"image_original_id", null}, {"title", "Alone"}};
        QTest::newRow("empty texts and zero weight")
            << QByteArray(R"({"id": "b3",
            "group": {"id": "g", "date_order_by": "", "name": "", "title": ""},
            "page": {"id": "p", "name": "", "title": 0}, "date_updated": "", "name": "",
            "title": "", "content": "", "url": false, "weight": 0})")
            << QVariantMap{{"group_id", "g"},    {"group_date_order_by", ""},
                           {"group_name", null}, {"group_title", null},
                           {"page_id", "p"},     {"page_name", null},
                           {"page_title", null}, {"date_updated", null},
                           {"name", null},       {"title", null},
                           {"content", null},    {"url", null},
                           {"weight", 0}};
        QTest::newRow("wrong kinds") << QByteArray(R"({"id": "b4", "group": "intro",
            "page": ["p"], "title": 42, "content": {"html": "<p/>"}, "weight": "3"})")
                                     << QVariantMap{{"group_id", null},
                                                    {"page_id", null},
                                                    {"title", 42},
                                                    {"content", null},
                                                    {"weight", 3}};
    }

    void blockMapping()
    {
        QFETCH(QByteArray, item);
        QFETCH(QVariantMap, expected);
        BlockDAO dao;
        dao.process(QVariantList{parse(item)});
        const QVariantList rows = select("SELECT rowid, * FROM main.blocks");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toMap().size(), 36); // rowid and the 35 columns
        expectColumns(rows.first().toMap(), expected);
    }

    void labelAndImageMapping()
    {
        LabelDAO labels;
        labels.process(QVariantList{fixtureItems("label.json").at(0),
                                    parse(R"({"id": "l9", "name": "bare", "title": "Bare"})")});
        const QVariantList labelRows = select("SELECT * FROM main.labels ORDER BY title");
        QCOMPARE(labelRows.size(), 2);
        const QVariantMap bare = labelRows.at(0).toMap();
        QCOMPARE(bare.size(), 17);
        for (const char *name : {"type_id", "type_name", "type_title", "group_id", "group_name",
                                 "page_id", "page_title", "singular", "content", "abstract"})
            QVERIFY2(bare.value(name).isNull(), name);
        const QVariantMap full = labelRows.at(1).toMap();
        QCOMPARE(full.value("type_title").toString(), "Campaigns");
        QCOMPARE(full.value("group_title").toString(), "Related Posts");
        QCOMPARE(full.value("group_date_order_by").toString(), "2023-01-01 00:00:00");
        QCOMPARE(full.value("page_name").toString(), "about");
        QCOMPARE(full.value("plural").toString(), "Broken Promises");

        ImageDAO images;
        images.process(QVariantList{fixtureItems("image.json").at(4)});
        const QVariantMap image = select("SELECT * FROM main.images").first().toMap();
        QCOMPARE(image.size(), 36);
        QCOMPARE(image.value("title").toString(), "The evening vote");
        QCOMPARE(image.value("filename").toString(), "evening-vote.jpg");
        QCOMPARE(image.value("date_featured").toString(), "2025-04-21 08:00:00");
        QVERIFY(image.value("content").isNull()); // "" is stored as null
        QCOMPARE(image.value("weight").toInt(), 2);
        QCOMPARE(image.value("group_title").toString(), "Evening Session");
    }

    // --- syncing from the content API ---------------------------------------

    void blockPageSync()
    {
        BlockDAO dao;
        dao.setMode(dao.LIST_BY_PAGE_MODE);
        dao.setPageId(pageId(6));
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::BLOCKS_SYNC_COMPLETE);

        const FixtureServer::Request request = m_server->lastRequest();
        QCOMPARE(request.path, FixtureServer::API_PATH + "block.cfc");
        QCOMPARE(request.keys(),
                 (QStringList{"method", "page_id", "id", "name", "inc", "page", "rpp"}));
        QCOMPARE(request.value("method"), "get");
        QCOMPARE(request.value("page_id"), pageId(6));
        QCOMPARE(request.value("id"), "");
        QCOMPARE(request.value("inc"), "content");
        QCOMPARE(request.value("page"), "1");
        QCOMPARE(request.value("rpp"), "50");

        QCOMPARE(eventTypes(events),
                 (QStringList{"blockCreate", "blockCreate", "blockCreate", "blockCreate",
                              "blocksProcessComplete", "blocksSyncComplete"}));
        const DAOResult result = lastResult(events);
        QCOMPARE(result.rowsCreated, 4);
        QCOMPARE(result.rowsAffected, 4);
        QCOMPARE(result.rowsProcessed, 4);
        QCOMPARE(dao.syncHelper()->rowsProcessed(), 4);
        QCOMPARE(dao.syncHelper()->age(), 0.0);

        // Groups in their order, then by weight; the heavy content came along.
        const QVariantList rows = dao.find();
        QCOMPARE(column(rows, "name"),
                 (QStringList{"who-we-are", "how-we-are-organised", "what-we-do", "office-hours"}));
        QCOMPARE(rows.first().toMap().size(), 36);
        QVERIFY(rows.first().toMap().value("content").toString().startsWith("<p>Valdren Vosk"));

        // The same answer again only updates.
        syncAndWait(dao, events, DAOEvent::BLOCKS_SYNC_COMPLETE);
        QCOMPARE(eventTypes(events).count("blockUpdate"), 4);
        QCOMPARE(lastResult(events).rowsCreated, 0);
        QCOMPARE(lastResult(events).rowsUpdated, 4);
        QCOMPARE(count("blocks"), 4);
    }

    void oneBlockOnTwoPages()
    {
        BlockDAO dao;
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::BLOCKS_SYNC_COMPLETE);
        QCOMPARE(m_server->lastRequest().value("page_id"), "");
        QCOMPARE(count("blocks"), 10);

        const QString officeHours = "0b8f4a10-1c2d-4e3f-8a07-000000000004";
        QCOMPARE(select("SELECT page_id FROM main.blocks WHERE id = '" + officeHours
                        + "' ORDER BY page_id")
                     .size(),
                 2);
        for (int page : {6, 11}) {
            BlockDAO reader;
            reader.setMode(reader.LIST_BY_PAGE_MODE);
            reader.setPageId(pageId(page));
            const QVariantList rows = reader.find();
            QVERIFY(column(rows, "id").contains(officeHours));
            QCOMPARE(column(rows, "page_id"), QStringList(rows.size(), pageId(page)));
        }

        // The list query: its own columns, groups in order, then weight.
        const QVariantList all = dao.find();
        QCOMPARE(all.size(), 10);
        QCOMPARE(all.first().toMap().keys(),
                 (QStringList{"content", "group_date_order_by", "group_id", "group_title", "id",
                              "page_id", "page_title", "rowid", "title", "url", "weight"}));
        QStringList order;
        for (const QVariant &row : all)
            order.append(row.toMap().value("group_date_order_by").toString() + "/"
                         + row.toMap().value("weight").toString());
        QStringList sorted = order;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(order, sorted);
    }

    void labelPageRows()
    {
        LabelDAO dao;
        dao.setMode(dao.LIST_BY_PAGE_MODE);
        QCOMPARE(dao.LIST_BY_PAGE_MODE, "listByParent");
        dao.setPageId(pageId(8));
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::LABELS_SYNC_COMPLETE);

        const FixtureServer::Request request = m_server->lastRequest();
        QCOMPARE(request.keys(), (QStringList{"method", "type_id", "page_id", "type", "id", "name",
                                              "inc", "page", "rpp"}));
        QCOMPARE(request.value("page_id"), pageId(8));
        QCOMPARE(request.value("inc"), "abstract,content");
        QCOMPARE(eventTypes(events).first(), "labelCreate");

        const QVariantList rows = dao.find();
        QCOMPARE(column(rows, "title"), (QStringList{"Housing", "Transport"}));
        QCOMPARE(rows.first().toMap().size(), 18); // rowid and the 17 columns
        QCOMPARE(rows.at(1).toMap().value("abstract").toString(), "Getting around the coast.");

        // The management list: every label, by type title, then title.
        LabelDAO list;
        QSignalSpy listEvents(&list, &BaseDAO::daoEvent);
        syncAndWait(list, listEvents, DAOEvent::LABELS_SYNC_COMPLETE);
        QCOMPARE(m_server->lastRequest().value("inc"), "abstract,content");
        const QVariantList all = list.find();
        QCOMPARE(column(all, "title"),
                 (QStringList{"Dravonis: Three Years of Broken Promises", "Health", "Health",
                              "Housing", "Transport", "Water"}));
        QCOMPARE(all.first().toMap().keys(), (QStringList{"abstract", "content", "id", "name",
                                                          "rowid", "title", "type_title"}));
    }

    void imagePageRows_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("newest group first, lowest weight first")
            << 2 << 500
            << QStringList{"Counting the ballots", "The evening vote", "Members arriving",
                           "Opening address", "The Kesh in session"};
        QTest::newRow("capped at limit")
            << 2 << 2 << QStringList{"Counting the ballots", "The evening vote"};
        QTest::newRow("missing weight sorts first")
            << 3 << 500 << QStringList{"Ferry horns", "Crowd on the quay", "Banners"};
        QTest::newRow("page without images") << 7 << 500 << QStringList{};
    }

    void imagePageRows()
    {
        QFETCH(int, page);
        QFETCH(int, limit);
        QFETCH(QStringList, titles);
        ImageDAO dao;
        dao.setMode(dao.LIST_BY_PAGE_MODE);
        QCOMPARE(dao.LIST_BY_PAGE_MODE, "listByPage");
        dao.setPageId(pageId(page));
        dao.setLimit(limit);
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::IMAGES_SYNC_COMPLETE);
        QCOMPARE(m_server->lastRequest().value("page_id"), pageId(page));
        QCOMPARE(m_server->lastRequest().value("inc"), "abstract,content");

        const QVariantList rows = dao.find();
        QCOMPARE(column(rows, "title"), titles);
        for (const QVariant &value : rows) {
            const QVariantMap row = value.toMap();
            QCOMPARE(row.keys(), (QStringList{"content", "group_date_order_by", "group_id",
                                              "group_title", "id", "image_normal_url", "page_id",
                                              "page_title", "rowid", "title", "url", "weight"}));
            // The display rendition is the picture, the original the image's address.
            QVERIFY(row.value("image_normal_url").toString().endsWith("_display.jpg"));
            QVERIFY(row.value("url").toString().endsWith("_original.jpg"));
        }
    }

    void imageRenditionsKeepTheirOwnAddresses()
    {
        ImageDAO dao;
        dao.process(QVariantList{fixtureItems("image.json").at(9)}); // no thumb rendition
        const QVariantMap row = select("SELECT * FROM main.images").first().toMap();
        QVERIFY(row.value("sizes_display_url").toString().endsWith("questions_display.jpg"));
        QVERIFY(row.value("sizes_gallery_url").toString().endsWith("questions_gallery.jpg"));
        QVERIFY(row.value("sizes_thumb_id").isNull());
        QVERIFY(row.value("sizes_thumb_url").isNull());
        QCOMPARE(row.value("sizes_gallery_width").toInt(), 1280);
    }

    void imageModesRunWithoutSelectors()
    {
        // Record mode without an id still asks, with an empty id.
        ImageDAO record;
        record.setMode(record.RECORD_MODE);
        QVERIFY(record.find().isEmpty());
        QSignalSpy recordEvents(&record, &BaseDAO::daoEvent);
        syncAndWait(record, recordEvents, DAOEvent::IMAGES_SYNC_COMPLETE);
        QCOMPARE(m_server->lastRequest().value("id"), "");
        QCOMPARE(m_server->lastRequest().value("page"), "1");
        QCOMPARE(m_server->lastRequest().value("rpp"), "500");
        QCOMPARE(record.id().toString(), "0b8f4a10-1c2d-4e3f-8a09-000000000001");

        // The page mode without a page finds nothing and asks for every page.
        ImageDAO page;
        page.setMode(page.LIST_BY_PAGE_MODE);
        page.process(fixtureItems("image.json"));
        QVERIFY(page.find().isEmpty());
        QSignalSpy events(&page, &BaseDAO::daoEvent);
        syncAndWait(page, events, DAOEvent::IMAGES_SYNC_COMPLETE);
        QCOMPARE(m_server->lastRequest().value("page_id"), "");
        QCOMPARE(lastResult(events).rowsUpdated, 13);
    }

    void unsetSelectorsSendNothing_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("mode");
        QTest::newRow("blocks by page") << "blocks" << BlockDAO::LIST_BY_PAGE_MODE;
        QTest::newRow("block record") << "blocks" << BaseDAO::RECORD_MODE;
        QTest::newRow("labels by page") << "labels" << LabelDAO::LIST_BY_PAGE_MODE;
        QTest::newRow("label record") << "labels" << BaseDAO::RECORD_MODE;
    }

    void unsetSelectorsSendNothing()
    {
        QFETCH(QString, store);
        QFETCH(QString, mode);
        std::unique_ptr<BaseDAO> writer = makeStore(store);
        writer->process(fixtureItems(store == "blocks" ? "block.json" : "label.json"));
        std::unique_ptr<BaseDAO> dao = makeStore(store);
        dao->setMode(mode);
        QVERIFY(dao->find().isEmpty());
        dao->setSyncPage(2);
        dao->sync();
        QCOMPARE(pendingRequests(dao.get()), 0);
        QCOMPARE(dao->syncPage(), 2);
    }

    void syncPageStepsDown()
    {
        BlockDAO dao;
        dao.setMode(dao.LIST_BY_PAGE_MODE);
        dao.setPageId(pageId(6));
        dao.setSyncPage(3);
        dao.setSyncCount(2);
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::BLOCKS_SYNC_COMPLETE);
        QCOMPARE(m_server->lastRequest().value("page"), "3");
        QCOMPARE(m_server->lastRequest().value("rpp"), "2");
        QCOMPARE(dao.syncPage(), 2);
        // Page 3 of two a page holds nothing: no sync is recorded.
        QCOMPARE(lastResult(events).rowsProcessed, 0);
        QVERIFY(std::isnan(dao.syncHelper()->age()));

        dao.setMode(dao.RECORD_MODE);
        dao.setId("0b8f4a10-1c2d-4e3f-8a07-000000000004");
        syncAndWait(dao, events, DAOEvent::BLOCKS_SYNC_COMPLETE);
        QCOMPARE(m_server->lastRequest().value("id"), "0b8f4a10-1c2d-4e3f-8a07-000000000004");
        QCOMPARE(m_server->lastRequest().value("page"), "1");
        QCOMPARE(m_server->lastRequest().value("rpp"), "500");
        QCOMPARE(dao.syncPage(), 2);
    }

    // Record mode stands for every placement of the id.
    void recordModeCoversEveryPlacement()
    {
        const QString officeHours = "0b8f4a10-1c2d-4e3f-8a07-000000000004";
        BlockDAO dao;
        dao.process(fixtureItems("block.json"));
        dao.setMode(dao.RECORD_MODE);
        dao.setId(officeHours);
        QCOMPARE(column(dao.find(), "page_id"), (QStringList{pageId(6), pageId(11)}));

        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::BLOCKS_SYNC_COMPLETE);
        QCOMPARE(lastResult(events).rowsUpdated, 2);
        QCOMPARE(lastResult(events).rowsCreated, 0);

        // The service no longer has it: both placements go.
        m_server->routeApi("block.cfc", FixtureServer::Answer::json("[]"));
        syncAndWait(dao, events, DAOEvent::BLOCKS_SYNC_COMPLETE);
        QCOMPARE(eventTypes(events),
                 (QStringList{"blocksDelete", "blocksProcessComplete", "blocksSyncComplete"}));
        QCOMPARE(lastResult(events).rowsDeleted, 2);
        QVERIFY(dao.find().isEmpty());
        QCOMPARE(count("blocks"), 8);
    }

    // --- hostile answers ---------------------------------------------------

    void hostileAnswers_data()
    {
        hostileAnswerColumns();

        for (const QString store : {"blocks", "labels", "images"}) {
            auto row = [&store](const char *name) {
                return &(QTest::addRow("%s: %s", qPrintable(store), name) << store);
            };
            *row("not JSON") << 200 << QByteArray("<html><body>Service unavailable</body></html>")
                             << 2 << true << 0;
            *row("empty body") << 200 << QByteArray() << 2 << true << 0;
            *row("object, not an array")
                << 200 << QByteArray(R"({"id": "n1", "title": "Lone"})") << 2 << true << 0;
            *row("number") << 200 << QByteArray("42") << 2 << true << 0;
            *row("empty array") << 200 << QByteArray("[]") << 2 << true << 0;
            *row("error status with items")
                << 500 << QByteArray(R"([{"id": "n2", "group": {"id": "g"}, "page": {"id": "p"}}])")
                << 2 << false << 0;
            *row("not found") << 404 << QByteArray(R"({"error": "no such page"})") << 2 << false
                              << 0;
            *row("items without nested records")
                << 200 << QByteArray(R"([{"id": "n3"}, {"id": "n4", "group": null, "page": "p"}])")
                << 4 << true << 2;
            *row("wrong kinds") << 200
                                << QByteArray(
                                       R"([{"id": "n5", "group": {"id": "g"}, "page": {"id": "p"},
                "title": 12, "name": ["a"], "content": {"html": "x"}, "images": [1], "sizes": "big", "type": 3, "weight": {}}])")
                                << 3 << true << 1;
        }
    }

    void hostileAnswers()
    {
        QFETCH(QString, store);
        std::unique_ptr<BaseDAO> dao = makeStore(store);
        checkHostileRow(*dao, store.left(store.size() - 1) + ".cfc");
    }

    // A placement without its group or page is found again, not duplicated.
    void nullKeysAreNotDuplicated_data()
    {
        QTest::addColumn<QString>("store");
        QTest::newRow("blocks") << "blocks";
        QTest::newRow("labels") << "labels";
        QTest::newRow("images") << "images";
    }

    void nullKeysAreNotDuplicated()
    {
        QFETCH(QString, store);
        const QVariant answer = parse(R"([{"id": "n1", "title": "No group"},
                                          {"id": "n1", "group": {"id": "g"}, "title": "No page"}])");
        std::unique_ptr<BaseDAO> dao = makeStore(store);
        QSignalSpy events(dao.get(), &BaseDAO::daoEvent);
        dao->process(answer);
        QCOMPARE(lastResult(events).rowsCreated, 2);
        dao->process(parse(R"([{"id": "n1", "title": "No group, renamed"},
                               {"id": "n1", "group": {"id": "g"}, "title": "No page"}])"));
        QCOMPARE(lastResult(events).rowsCreated, 0);
        QCOMPARE(lastResult(events).rowsUpdated, 2);
        QCOMPARE(count(store), 2);
        QCOMPARE(select("SELECT title FROM main." + store + " WHERE group_id IS NULL")
                     .first()
                     .toMap()
                     .value("title")
                     .toString(),
                 "No group, renamed");
    }

    // A statement that fails part-way leaves none of the batch behind.
    void failedBatchLeavesNothing()
    {
        exec("CREATE TEMP TRIGGER refuse_third BEFORE INSERT ON main.images "
             "WHEN NEW.title = 'Banners' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        ImageDAO dao;
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        const QVariantList items = fixtureItems("image.json");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, dao.process(items));
        QCOMPARE(count("images"), 0);
        QCOMPARE(count("app_syncs"), 0);
        QVERIFY(!eventTypes(events).contains("imagesProcessComplete"));
        QVERIFY(!eventTypes(events).contains("imagesSyncComplete"));
        exec("DROP TRIGGER refuse_third");

        // The connection is free again: the next answer is stored whole.
        events.clear();
        dao.process(items);
        QCOMPARE(count("images"), items.size());
        QCOMPARE(lastResult(events).rowsCreated, items.size());
    }

    void listenersDestroyStopsListening()
    {
        LabelDAO dao;
        dao.listenersDestroy();
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        QSignalSpy served(m_server.get(), &FixtureServer::requestServed);
        dao.sync();
        QVERIFY(FixtureServer::waitFor(served));
        QTRY_COMPARE_WITH_TIMEOUT(pendingRequests(&dao), 0, 5000);
        QVERIFY(events.isEmpty());
        QCOMPARE(count("labels"), 0);
    }
};

QTEST_MAIN(tst_PageContentDAOs)
#include "tst_PageContentDAOs.moc"
