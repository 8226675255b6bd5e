#include "PageStructureHarness.h"

#include "database/PagePostTypeDAO.h"
#include "database/TeacherDAO.h"
#include "database/TypeDAO.h"

#include <stdexcept>

namespace {

std::unique_ptr<BaseDAO> makeStore(const QString &kind)
{
    if (kind == QLatin1String("pages"))
        return std::make_unique<PageDAO>();
    if (kind == QLatin1String("pages_and_post_types"))
        return std::make_unique<PagePostTypeDAO>();
    if (kind == QLatin1String("teachers"))
        return std::make_unique<TeacherDAO>();
    return std::make_unique<TypeDAO>();
}

// The endpoint of each table's store.
QString endpoint(const QString &table)
{
    if (table == QLatin1String("pages_and_post_types"))
        return QStringLiteral("page_post_type.cfc");
    return table.left(table.size() - 1) + QStringLiteral(".cfc");
}

} // namespace

// The post type, teacher and type stores, and the rules every page structure
// store keeps: no request without its selectors, its event names, what a
// hostile answer or a failed batch leaves behind.
class tst_PageStructureDAOs : public QObject, private PageStructureHarness
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<DAOEvent>(); }
    void init() { setUpStructure(); }
    void cleanup() { tearDown(); }

    // --- page post types ---------------------------------------------------

    void pagePostTypes()
    {
        PagePostTypeDAO dao("teacher-detail-maren-post-types");
        dao.setMode(dao.LIST_BY_PAGE_ID_MODE);
        dao.setPageId(teacherId(1));
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::PAGE_POST_TYPES_SYNC_COMPLETE);

        const FixtureServer::Request request = m_server->lastRequest();
        QCOMPARE(request.path, FixtureServer::API_PATH + "page_post_type.cfc");
        QCOMPARE(request.keys(), (QStringList{"method", "id", "name", "title", "page", "rpp"}));
        QCOMPARE(request.value("id"), teacherId(1));
        QCOMPARE(eventTypes(events).first(), "pagePostTypeCreate");

        const QVariantList rows = dao.find();
        QCOMPARE(column(rows, "type_title"), (QStringList{"From the Leader", "Valdren Calendar"}));
        QCOMPARE(column(rows, "type_name"), (QStringList{"blog", "calendar"}));
        QCOMPARE(column(rows, "type_id"), (QStringList{AppContext::instance()->contentType(1),
                                                       AppContext::instance()->contentType(11)}));
        QCOMPARE(rows.first().toMap().keys(),
                 (QStringList{"group_id", "group_title", "page_id", "page_name", "page_title",
                              "rowid", "type_id", "type_name", "type_title", "url"}));

        // The same page and type again is one row.
        syncAndWait(dao, events, DAOEvent::PAGE_POST_TYPES_SYNC_COMPLETE);
        QCOMPARE(lastResult(events).rowsUpdated, 2);
        QCOMPARE(count("pages_and_post_types"), 2);
    }

    void pagePostTypeMapping()
    {
        PagePostTypeDAO dao;
        dao.process(parse(R"([
            {"id": "p1", "name": "", "title": "Page", "type": {"id": "t1", "name": "news", "title": ""},
             "group": {"id": "g1", "title": "Press"}},
            {"id": "p1", "name": "page", "title": "Page", "url": "http:\/\/x\/news"},
            {"id": "p2", "type": {"id": "t1"}, "group": "press", "url": ""}])"));
        const QVariantList rows =
            select("SELECT * FROM main.pages_and_post_types ORDER BY page_id, type_id");
        QCOMPARE(rows.size(), 3);
        const QVariant null;
        // Without its type the row keys on a null type id.
        expectColumns(rows.at(0).toMap(), {{"page_id", "p1"},
                                           {"type_id", null},
                                           {"type_name", null},
                                           {"group_id", null},
                                           {"group_title", null},
                                           {"page_name", "page"},
                                           {"url", "http://x/news"}});
        expectColumns(rows.at(1).toMap(), {{"page_id", "p1"},
                                           {"page_name", null},
                                           {"type_id", "t1"},
                                           {"type_name", "news"},
                                           {"type_title", null},
                                           {"group_id", "g1"},
                                           {"group_title", "Press"}});
        // Without an address of its own the row holds the number 0.
        QCOMPARE(rows.at(1).toMap().value("url").typeId(), QMetaType::LongLong);
        QCOMPARE(rows.at(1).toMap().value("url").toInt(), 0);
        expectColumns(rows.at(2).toMap(), {{"page_id", "p2"}, {"group_id", null}, {"url", 0}});
    }

    void pagePostTypeModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("stepsDown");
        QTest::newRow("by page name") << PagePostTypeDAO::LIST_BY_PAGE_NAME_MODE << "ilse-varnhagen"
                                      << "name" << QStringList{teacherId(2), teacherId(2)} << true;
        QTest::newRow("by page title")
            << PagePostTypeDAO::LIST_BY_PAGE_TITLE_MODE << "Reading the Budget"
            << "title" << QStringList{pageId(12), pageId(12)} << true;
        QTest::newRow("record of a page")
            << BaseDAO::RECORD_MODE << pageId(18) << "id" << QStringList{pageId(18)} << false;
        QTest::newRow("list") << BaseDAO::LIST_MODE << ""
                              << "id"
                              << QStringList{pageId(18),   teacherId(2), teacherId(2), teacherId(1),
                                             teacherId(1), pageId(12),   pageId(12)}
                              << true;
    }

    void pagePostTypeModes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, selector);
        QFETCH(QString, key);
        QFETCH(QStringList, pages);
        QFETCH(bool, stepsDown);
        PagePostTypeDAO dao;
        dao.setMode(mode);
        dao.setPageName(selector);
        dao.setPageTitle(selector);
        if (mode == BaseDAO::RECORD_MODE)
            dao.setId(selector);
        dao.setSyncPage(2);
        dao.setSyncCount(20);
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::PAGE_POST_TYPES_SYNC_COMPLETE);
        const FixtureServer::Request request = m_server->lastRequest();
        QCOMPARE(request.value(key), selector);
        QCOMPARE(request.value("page"), "2");
        QCOMPARE(request.value("rpp"), "20");
        QCOMPARE(dao.syncPage(), stepsDown ? 1 : 2);

        // Page 2 of twenty is empty; read what the first page stores.
        PagePostTypeDAO writer;
        writer.process(fixtureItems("page_post_type.json"));
        QCOMPARE(column(dao.find(), "page_id"), pages);
    }

    // --- teachers ----------------------------------------------------------

    void teachers()
    {
        TeacherDAO dao("teachers");
        dao.setSyncCount(250);
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::TEACHERS_SYNC_COMPLETE);
        const FixtureServer::Request request = m_server->lastRequest();
        QCOMPARE(request.keys(), (QStringList{"method", "id", "name", "inc", "page", "rpp"}));
        QCOMPARE(request.value("inc"), "");
        QCOMPARE(request.value("rpp"), "250");
        QCOMPARE(eventTypes(events).count("teacherCreate"), 5);

        const QVariantList rows = dao.find();
        QCOMPARE(column(rows, "title"),
                 (QStringList{"Dagny Rask", "Ilse Varnhagen", "Maren Oskvald", "Oren Halvik",
                              "Tomas Brekke"}));
        QCOMPARE(rows.first().toMap().size(), 20); // rowid and the 19 columns
        const QVariant null;
        expectColumns(
            rows.at(0).toMap(),
            {{"image_normal_height", 400},
             {"image_normal_width", 300},
             {"image_normal_url", "http://www.example.org/assets/people/dagny-rask_300x400.jpg"},
             {"image_thumb_id", null},
             {"image_thumb_url", null},
             {"image_content", null},
             {"image_abstract", "Portrait of Dagny Rask"}});
        expectColumns(rows.at(4).toMap(), {{"name_full", "Tomas J. Brekke"},
                                           {"email", null},
                                           {"image_id", null},
                                           {"image_normal_url", null},
                                           {"image_thumb_width", null}});

        TeacherDAO profile;
        profile.setMode(profile.RECORD_MODE);
        QVERIFY(profile.find().isEmpty());
        profile.setName("MAREN-OSKVALD");
        QCOMPARE(profile.id().toString(), teacherId(1));
        const QVariantList record = profile.find();
        QCOMPARE(column(record, "email"), QStringList{"maren.oskvald@example.org"});
        QCOMPARE(record.first().toMap().size(), 20);
        QSignalSpy profileEvents(&profile, &BaseDAO::daoEvent);
        syncAndWait(profile, profileEvents, DAOEvent::TEACHERS_SYNC_COMPLETE);
        QCOMPARE(m_server->lastRequest().value("id"), teacherId(1));
        QCOMPARE(m_server->lastRequest().value("rpp"), "500");
        QCOMPARE(lastResult(profileEvents).rowsUpdated, 1);
    }

    // --- types -------------------------------------------------------------

    void typeParents_data()
    {
        QTest::addColumn<QByteArray>("app");
        QTest::addColumn<QVariantMap>("expected");
        const QVariant null;
        const QVariantMap posts{{"parent_id", "00000000-0000-0000-0000-000000000000"},
                                {"parent_name", "post-types"},
                                {"parent_title", "Post Types"}};
        const QVariantMap none{{"parent_id", null}, {"parent_name", null}, {"parent_title", null}};
        QTest::newRow("content records") << QByteArray(R"("ContentRecords")") << posts;
        QTest::newRow("posts") << QByteArray(R"("Posts")") << posts;
        QTest::newRow("labels") << QByteArray(R"("Labels")")
                                << QVariantMap{
                                       {"parent_id", "11111111-1111-1111-1111-111111111111"},
                                       {"parent_name", "label-types"},
                                       {"parent_title", "Label Types"}};
        QTest::newRow("links") << QByteArray(R"("Links")")
                               << QVariantMap{{"parent_id", "22222222-2222-2222-2222-222222222222"},
                                              {"parent_name", "link-types"},
                                              {"parent_title", "Link Types"}};
        QTest::newRow("another application") << QByteArray(R"("Pages")") << none;
        QTest::newRow("other letter case") << QByteArray(R"("posts")") << none;
        QTest::newRow("absent") << QByteArray() << none;
        QTest::newRow("a number") << QByteArray("5") << none;
        QTest::newRow("a record") << QByteArray(R"({"name": "Posts"})") << none;
    }

    void typeParents()
    {
        QFETCH(QByteArray, app);
        QFETCH(QVariantMap, expected);
        QVariantMap item =
            parse(R"({"id": "t1", "name": "news", "title": "News", "content": ""})").toMap();
        if (!app.isEmpty())
            item.insert("app", parse(app));
        TypeDAO dao;
        dao.process(QVariantList{item});
        const QVariantList rows = select("SELECT * FROM main.types");
        QCOMPARE(rows.size(), 1);
        expected.insert("weight", 0);
        expected.insert("content", QVariant());
        expected.insert("singular", QVariant());
        expectColumns(rows.first().toMap(), expected);
    }

    void typeList()
    {
        TypeDAO dao;
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::TYPES_SYNC_COMPLETE);
        const FixtureServer::Request request = m_server->lastRequest();
        QCOMPARE(request.keys(),
                 (QStringList{"method", "app", "id", "name", "inc", "page", "rpp"}));
        QCOMPARE(request.value("app"), "");
        QCOMPARE(request.value("inc"), "");
        QCOMPARE(lastResult(events).rowsCreated, 19);

        // Grouped by their parents, the types with none first.
        const QVariantList rows = dao.find();
        QCOMPARE(
            column(rows, "parent_title").mid(0, 7),
            (QStringList{"", "", "", "Label Types", "Label Types", "Link Types", "Post Types"}));
        QCOMPARE(column(rows, "title").mid(0, 7),
                 (QStringList{"Class", "Content Page", "Gallery", "Campaigns", "Topics",
                              "External Links", "Announcements"}));
        QCOMPARE(rows.first().toMap().keys(),
                 (QStringList{"content", "id", "name", "parent_title", "rowid", "title"}));
        QStringList contentTypes;
        for (int n = 1; n <= 13; ++n)
            contentTypes.append(AppContext::instance()->contentType(n));
        QStringList stored = column(rows.mid(6), "id");
        std::sort(stored.begin(), stored.end());
        QCOMPARE(stored, contentTypes);

        TypeDAO named;
        named.setMode(named.RECORD_MODE);
        named.setName("CALENDAR");
        QCOMPARE(named.id().toString(), AppContext::instance()->contentType(11));
        QCOMPARE(column(named.find(), "plural"), QStringList{"Events"});

        // The record request goes out even without an id; the first item
        // of the answer becomes the record.
        exec("DELETE FROM main.types");
        TypeDAO record;
        record.setMode(record.RECORD_MODE);
        QSignalSpy recordEvents(&record, &BaseDAO::daoEvent);
        syncAndWait(record, recordEvents, DAOEvent::TYPES_SYNC_COMPLETE);
        QCOMPARE(m_server->lastRequest().value("id"), "");
        QCOMPARE(m_server->lastRequest().value("rpp"), "500");
        QCOMPARE(record.id().toString(), AppContext::instance()->contentType(1));
        QCOMPARE(column(record.find(), "title"), QStringList{"From the Leader"});
    }

    // --- shared rules ------------------------------------------------------

    void unsetSelectorsSendNothing_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("parentId");
        QTest::addColumn<QString>("type");
        QTest::newRow("pages by parent") << "pages" << PageDAO::LIST_BY_PARENT_MODE << ""
                                         << "classes";
        QTest::newRow("pages by parent and type, no type")
            << "pages" << PageDAO::LIST_BY_PARENT_AND_TYPE_MODE << pageId(11) << "";
        QTest::newRow("pages by parent and type, no parent")
            << "pages" << PageDAO::LIST_BY_PARENT_AND_TYPE_MODE << ""
            << "classes";
        QTest::newRow("pages by type") << "pages" << PageDAO::LIST_BY_TYPE_MODE << pageId(11) << "";
        QTest::newRow("page record, no id or name") << "pages" << BaseDAO::RECORD_MODE << ""
                                                    << "";
        QTest::newRow("post types by page id")
            << "pages_and_post_types" << PagePostTypeDAO::LIST_BY_PAGE_ID_MODE << ""
            << "";
        QTest::newRow("post types by page name")
            << "pages_and_post_types" << PagePostTypeDAO::LIST_BY_PAGE_NAME_MODE << ""
            << "";
        QTest::newRow("post types by page title")
            << "pages_and_post_types" << PagePostTypeDAO::LIST_BY_PAGE_TITLE_MODE << ""
            << "";
        QTest::newRow("post type record") << "pages_and_post_types" << BaseDAO::RECORD_MODE << ""
                                          << "";
        QTest::newRow("teacher record") << "teachers" << BaseDAO::RECORD_MODE << ""
                                        << "";
    }

    void unsetSelectorsSendNothing()
    {
        QFETCH(QString, store);
        QFETCH(QString, mode);
        QFETCH(QString, parentId);
        QFETCH(QString, type);
        storePagesAndImages();
        makeStore("pages_and_post_types")->process(fixtureItems("page_post_type.json"));
        makeStore("teachers")->process(fixtureItems("teacher.json"));

        std::unique_ptr<BaseDAO> dao = makeStore(store);
        dao->setMode(mode);
        if (auto *pages = qobject_cast<PageDAO *>(dao.get())) {
            pages->setParentId(parentId);
            pages->setType(type);
        }
        QVERIFY(dao->find().isEmpty());
        dao->setSyncPage(2);
        dao->sync();
        QCOMPARE(pendingRequests(dao.get()), 0);
        QCOMPARE(dao->syncPage(), 2);
    }

    void eventNames_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("types");
        QTest::newRow("pages") << "pages"
                               << QByteArray(R"({"id": "e1", "name": "e", "path": "/e"})") << "e1"
                               << QStringList{"pageCreate", "pageUpdate", "pagesDelete",
                                              "pagesProcessComplete", "pagesSyncComplete"};
        QTest::newRow("page post types")
            << "pages_and_post_types" << QByteArray(R"({"id": "e1", "type": {"id": "t"}})") << "e1"
            << QStringList{"pagePostTypeCreate", "pagePostTypeUpdate", "pagePostTypesDelete",
                           "pagePostTypesProcessComplete", "pagePostTypesSyncComplete"};
        QTest::newRow("teachers") << "teachers" << QByteArray(R"({"id": "e1"})") << "e1"
                                  << QStringList{"teacherCreate", "teacherUpdate", "teachersDelete",
                                                 "teachersProcessComplete", "teachersSyncComplete"};
        QTest::newRow("types") << "types" << QByteArray(R"({"id": "e1"})") << "e1"
                               << QStringList{"typeCreate", "typeUpdate", "typesDelete",
                                              "typesProcessComplete", "typesSyncComplete"};
    }

    // Create, update, then a record answer that no longer has the item.
    void eventNames()
    {
        QFETCH(QString, store);
        QFETCH(QByteArray, item);
        QFETCH(QString, id);
        QFETCH(QStringList, types);
        std::unique_ptr<BaseDAO> dao = makeStore(store);
        QSignalSpy events(dao.get(), &BaseDAO::daoEvent);
        dao->process(QVariantList{parse(item)});
        dao->process(QVariantList{parse(item)});
        QCOMPARE(eventTypes(events), (QStringList{types.at(0), types.at(3), types.at(4),
                                                  types.at(1), types.at(3), types.at(4)}));
        dao->setMode(BaseDAO::RECORD_MODE);
        dao->setId(id);
        m_server->routeApi(endpoint(store), FixtureServer::Answer::json("[]"));
        syncAndWait(*dao, events, types.at(4));
        QCOMPARE(eventTypes(events), types.mid(2));
        QCOMPARE(lastResult(events).rowsDeleted, 1);
        QCOMPARE(count(store), 0);
        // No sync was recorded by the empty answer: only the two stored ones.
        QCOMPARE(select("SELECT rows_processed FROM main.app_syncs")
                     .first()
                     .toMap()
                     .value("rows_processed")
                     .toInt(),
                 1);
    }

    // --- hostile answers ---------------------------------------------------

    void hostileAnswers_data()
    {
        hostileAnswerColumns();

        for (const QString store : {"pages", "pages_and_post_types", "teachers", "types"}) {
            auto row = [&store](const char *name) {
                return &(QTest::addRow("%s: %s", qPrintable(store), name) << store);
            };
            *row("not JSON") << 200 << QByteArray("<html><body>Bad gateway</body></html>") << 2
                             << true << 0;
            *row("truncated JSON")
                << 200 << QByteArray(R"([{"id": "n1", "title": )") << 2 << true << 0;
            *row("object, not an array")
                << 200 << QByteArray(R"({"items": [{"id": "n2"}]})") << 2 << true << 0;
            *row("text") << 200 << QByteArray(R"("no pages")") << 2 << true << 0;
            *row("empty array") << 200 << QByteArray("[]") << 2 << true << 0;
            *row("server error with items")
                << 503 << QByteArray(R"([{"id": "n3", "type": {"id": "t"}}])") << 2 << false << 0;
            *row("redirect without location") << 302 << QByteArray() << 2 << false << 0;
            *row("items without nested records")
                << 200
                << QByteArray(
                       R"([{"id": "n4"}, {"id": "n5", "type": null, "parent": null, "image": null}])")
                << 4 << true << 2;
            *row("wrong kinds") << 200
                                << QByteArray(
                                       R"([{"id": "n6", "type": "news", "group": [1], "parent": 3,
                "redirect": "x", "image": ["i"], "title": 12, "name": {"a": 1}, "app": 7, "weight": "heavy",
                "child_count": {}, "display_in_menus": "yes"}])")
                                << 3 << true << 1;
        }
    }

    void hostileAnswers()
    {
        QFETCH(QString, store);
        std::unique_ptr<BaseDAO> dao = makeStore(store);
        checkHostileRow(*dao, endpoint(store));
    }

    // A statement that fails part-way leaves none of the batch behind.
    void failedBatchLeavesNothing()
    {
        exec("CREATE TEMP TRIGGER refuse_page BEFORE INSERT ON main.pages "
             "WHEN NEW.name = 'history' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        PageDAO dao;
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        const QVariantList items = fixtureItems("page.json");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, dao.process(items));
        QCOMPARE(count("pages"), 0);
        QCOMPARE(count("app_syncs"), 0);
        QVERIFY(eventTypes(events).filter("Complete").isEmpty());
        exec("DROP TRIGGER refuse_page");

        events.clear();
        dao.process(items);
        QCOMPARE(count("pages"), items.size());
        QCOMPARE(lastResult(events).rowsCreated, items.size());
    }
};

QTEST_MAIN(tst_PageStructureDAOs)
#include "tst_PageStructureDAOs.moc"
