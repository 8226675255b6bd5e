#include "PageStoreHarness.h"

#include "database/ImageDAO.h"
#include "database/PageDAO.h"
#include "database/PagePostTypeDAO.h"
#include "database/TeacherDAO.h"
#include "database/TypeDAO.h"

#include <stdexcept>

namespace {

QString pageId(int n)
{
    return QStringLiteral("0b8f4a10-1c2d-4e3f-8a02-0000000000%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString teacherId(int n)
{
    return QStringLiteral("0b8f4a10-1c2d-4e3f-8a0a-0000000000%1").arg(n, 2, 10, QLatin1Char('0'));
}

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

class tst_PageStructureDAOs : public QObject, private PageStoreHarness
{
    Q_OBJECT

private:
    static void storePagesAndImages()
    {
        PageDAO pages;
        pages.process(fixtureItems("page.json"));
        ImageDAO images;
        images.process(fixtureItems("image.json"));
    }

private slots:
    void initTestCase() { qRegisterMetaType<DAOEvent>(); }

    void init()
    {
        setUp({"pages", "pages_and_post_types", "teachers", "types", "images"});
        serve("page.cfc",
              {{"parent_id", "parent.id"}, {"id", "id"}, {"name", "name"}, {"type", "type.name"}});
        serve("page_post_type.cfc", {{"id", "id"}, {"name", "name"}, {"title", "title"}});
        serve("teacher.cfc", {{"id", "id"}, {"name", "name"}});
        serve("type.cfc", {{"app", "app"}, {"id", "id"}, {"name", "name"}});
    }

    void cleanup() { tearDown(); }

    // --- pages: item to columns --------------------------------------------

    void pageMapping_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QVariantMap>("expected");
        const QVariant null;

        QTest::newRow("fixture page with a redirect")
            << QJsonDocument(fixture("page.json").at(8).toObject()).toJson()
            << QVariantMap{{"id", pageId(9)},
                           {"type_id", "0b8f4a10-1c2d-4e3f-8a0c-000000000001"},
                           {"type_name", "content"},
                           {"type_title", "Content Page"},
                           {"date_order_by", "2023-01-05 00:00:00"},
                           {"name", "contact"},
                           {"title", "Contact Us"},
                           {"display_in_menus", 1},
                           {"parent_id", pageId(6)},
                           {"parent_title", "About Valdren Vosk"},
                           {"parent_name", "about"},
                           {"redirect_id", pageId(90)},
                           {"redirect_name", "contact-form"},
                           {"redirect_url", "http://www.example.org/forms/contact"},
                           {"is_parent", 0},
                           {"is_child", 1},
                           {"is_leaf", 1},
                           {"child_count", 0},
                           {"steps", 2},
                           {"path", "/about/contact"},
                           {"url", "http://www.example.org/about/contact"}};
        QTest::newRow("without nested records or menu flag")
            << QByteArray(R"({"id": "x1", "title": "Bare"})")
            << QVariantMap{{"type_id", null},       {"type_name", null},   {"type_title", null},
                           {"display_in_menus", 1}, {"parent_id", null},   {"parent_title", null},
                           {"parent_name", null},   {"redirect_id", null}, {"redirect_name", null},
                           {"redirect_url", null},  {"name", null},        {"path", null},
                           {"title", "Bare"}};
        QTest::newRow("hidden") << QByteArray(R"({"id": "x2", "display_in_menus": 0})")
                                << QVariantMap{{"display_in_menus", 0}};
        QTest::newRow("menu flag null") << QByteArray(R"({"id": "x3", "display_in_menus": null})")
                                        << QVariantMap{{"display_in_menus", null}};
        QTest::newRow("flags as booleans")
            << QByteArray(R"({"id": "x4", "display_in_menus": true,
            "is_parent": true, "is_child": false})")
            << QVariantMap{{"display_in_menus", 1}, {"is_parent", 1}, {"is_child", 0}};
        QTest::newRow("empty nested values") << QByteArray(R"({"id": "x5",
            "parent": {"id": "", "title": "", "name": ""}, "redirect": {"url": ""}, "type": {"id": 0}})")
                                             << QVariantMap{{"parent_id", null},
                                                            {"parent_title", null},
                                                            {"parent_name", null},
                                                            {"redirect_url", null},
                                                            {"type_id", null}};
        QTest::newRow("wrong kinds")
            << QByteArray(R"({"id": "x6", "parent": "about",
            "redirect": ["http:\/\/x"], "type": 7, "title": 42, "name": {"en": "n"},
            "child_count": "3", "steps": "2", "path": ["a"]})")
            << QVariantMap{{"parent_id", null}, {"redirect_url", null}, {"type_id", null},
                           {"title", 42},       {"name", null},         {"child_count", 3},
                           {"steps", 2},        {"path", null},         {"display_in_menus", 1}};
    }

    void pageMapping()
    {
        QFETCH(QByteArray, item);
        QFETCH(QVariantMap, expected);
        PageDAO dao;
        dao.process(QVariantList{parse(item)});
        const QVariantList rows = select("SELECT rowid, * FROM main.pages");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toMap().size(), 22); // rowid and the 21 columns
        expectColumns(rows.first().toMap(), expected);
    }

    // --- pages: finders ----------------------------------------------------

    void pagesByParent_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("includeSelf");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("pictures");

        const QString galleries = AppContext::instance()->setting("galleriesParentId");
        QTest::newRow("galleries with their parent")
            << galleries << true
            << QStringList{"galleries", "spring-assembly-2025", "harbour-rally",
                           "dravonis-town-hall"}
            << QStringList{"cover/kesh-in-session", "spring-assembly-2025/counting",
                           "harbour-rally/ferry-horns", "dravonis-town-hall/questions"};
        QTest::newRow("galleries alone")
            << galleries << false
            << QStringList{"spring-assembly-2025", "harbour-rally", "dravonis-town-hall"}
            << QStringList{"spring-assembly-2025/counting", "harbour-rally/ferry-horns",
                           "dravonis-town-hall/questions"};
        QTest::newRow("pages without pictures")
            << pageId(6) << false << QStringList{"history", "the-kesh", "contact"}
            << QStringList{"", "", ""};
        QTest::newRow("a person's pages")
            << teacherId(1) << false
            << QStringList{"maren-oskvald-office-hours", "maren-oskvald-website", "budget-clinic"}
            << QStringList{"", "", ""};
        QTest::newRow("unknown parent") << "no-such-page" << true << QStringList{} << QStringList{};
    }

    void pagesByParent()
    {
        QFETCH(QString, parent);
        QFETCH(bool, includeSelf);
        QFETCH(QStringList, names);
        QFETCH(QStringList, pictures);
        QCOMPARE(AppContext::instance()->setting("galleriesParentId"), pageId(1));
        storePagesAndImages();

        PageDAO dao;
        dao.setMode(dao.LIST_BY_PARENT_MODE);
        dao.setParentId(parent);
        dao.setIncludeSelf(includeSelf);
        const QVariantList rows = dao.find();
        QCOMPARE(column(rows, "name"), names);
        QStringList found;
        for (const QVariant &row : rows) {
            QCOMPARE(row.toMap().size(), 23); // rowid, 21 columns and the picture
            const QString url = row.toMap().value("image_normal_url").toString();
            found.append(url.isEmpty() ? QString() : url.section('/', -2).remove("_display.jpg"));
        }
        QCOMPARE(found, pictures);
    }

    void pagesByParentSync()
    {
        const QString galleries = AppContext::instance()->setting("galleriesParentId");
        PageDAO dao("pages-galleries");
        dao.setMode(dao.LIST_BY_PARENT_MODE);
        dao.setParentId(galleries);
        dao.setIncludeSelf(true);
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::PAGES_SYNC_COMPLETE);

        const FixtureServer::Request request = m_server->lastRequest();
        QCOMPARE(request.path, FixtureServer::API_PATH + "page.cfc");
        QCOMPARE(request.keys(),
                 (QStringList{"method", "parent_id", "id", "name", "type", "inc", "page", "rpp"}));
        QCOMPARE(request.value("parent_id"), galleries);
        QCOMPARE(request.value("inc"), "");
        QCOMPARE(request.value("rpp"), "50");
        // The hidden draft is stored with its siblings, and never shown.
        QCOMPARE(eventTypes(events),
                 (QStringList{"pageCreate", "pageCreate", "pageCreate", "pageCreate",
                              "pagesProcessComplete", "pagesSyncComplete"}));
        QCOMPARE(lastResult(events).rowsCreated, 4);
        QCOMPARE(
            select("SELECT rows_processed FROM main.app_syncs WHERE resource = 'pages-galleries'")
                .first()
                .toMap()
                .value("rows_processed")
                .toInt(),
            4);
        // The answer holds the children only; the parent shows once it is stored.
        QCOMPARE(column(dao.find(), "name"),
                 (QStringList{"spring-assembly-2025", "harbour-rally", "dravonis-town-hall"}));
    }

    void parentModeHasNoCap()
    {
        QVariantList children;
        for (int i = 0; i < 800; ++i) {
            children.append(QVariantMap{
                {"id", QString("child-%1").arg(i, 3, 10, QLatin1Char('0'))},
                {"parent", QVariantMap{{"id", "root"}}},
                {"date_order_by", QString("2024-01-01 %1").arg(i, 3, 10, QLatin1Char('0'))},
                {"steps", 2},
                {"path", QString("/root/%1").arg(i)}});
        }
        PageDAO dao;
        dao.process(children);
        dao.setLimit(10);
        QCOMPARE(dao.find().size(), 10);
        dao.setMode(dao.LIST_BY_PARENT_MODE);
        dao.setParentId("root");
        const QVariantList rows = dao.find();
        QCOMPARE(rows.size(), 800);
        QCOMPARE(rows.first().toMap().value("id").toString(), "child-000");
        QCOMPARE(rows.last().toMap().value("id").toString(), "child-799");
    }

    void pagesByType_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("classes of the school")
            << PageDAO::LIST_BY_PARENT_AND_TYPE_MODE << pageId(11) << "classes"
            << QStringList{"reading-the-budget", "public-speaking", "organising-101"};
        QTest::newRow("classes of a person")
            << PageDAO::LIST_BY_PARENT_AND_TYPE_MODE << teacherId(1) << "classes"
            << QStringList{"budget-clinic"};
        QTest::newRow("no classes under about")
            << PageDAO::LIST_BY_PARENT_AND_TYPE_MODE << pageId(6) << "classes" << QStringList{};
        QTest::newRow("every class, tree order")
            << PageDAO::LIST_BY_TYPE_MODE << ""
            << "classes"
            << QStringList{"organising-101", "public-speaking", "reading-the-budget",
                           "budget-clinic"};
        QTest::newRow("shown galleries, tree order")
            << PageDAO::LIST_BY_TYPE_MODE << ""
            << "gallery"
            << QStringList{"galleries", "dravonis-town-hall", "harbour-rally",
                           "spring-assembly-2025"};
        QTest::newRow("whole list, tree order") << PageDAO::LIST_MODE << ""
                                                << ""
                                                << QStringList{"about",
                                                               "civic-school",
                                                               "galleries",
                                                               "press-kit",
                                                               "contact",
                                                               "history",
                                                               "the-kesh",
                                                               "organising-101",
                                                               "public-speaking",
                                                               "reading-the-budget",
                                                               "dravonis-town-hall",
                                                               "harbour-rally",
                                                               "spring-assembly-2025",
                                                               "budget-clinic",
                                                               "maren-oskvald-office-hours",
                                                               "maren-oskvald-website"};
    }

    void pagesByType()
    {
        QFETCH(QString, mode);
        QFETCH(QString, parent);
        QFETCH(QString, type);
        QFETCH(QStringList, names);
        storePagesAndImages();
        PageDAO dao;
        dao.setMode(mode);
        dao.setParentId(parent);
        dao.setType(type);
        const QVariantList rows = dao.find();
        QCOMPARE(column(rows, "name"), names);
        const int columns = mode == PageDAO::LIST_MODE ? 8 : 22; // rowid first in both
        for (const QVariant &row : rows)
            QCOMPARE(row.toMap().size(), columns);

        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::PAGES_SYNC_COMPLETE);
        QCOMPARE(m_server->lastRequest().value("parent_id"), parent);
        QCOMPARE(m_server->lastRequest().value("type"), type);
        QCOMPARE(m_server->lastRequest().value("id"), "");
        QCOMPARE(lastResult(events).rowsCreated, 0);
    }

    void hiddenPageIsNeverReturned()
    {
        storePagesAndImages();
        const QString draft = pageId(5);
        QCOMPARE(select("SELECT display_in_menus FROM main.pages WHERE id = '" + draft + "'")
                     .first()
                     .toMap()
                     .value("display_in_menus")
                     .toInt(),
                 0);
        PageDAO dao;
        QVERIFY(!column(dao.find(), "id").contains(draft));
        dao.setMode(dao.LIST_BY_PARENT_MODE);
        dao.setParentId(pageId(1));
        QVERIFY(!column(dao.find(), "id").contains(draft));
        dao.setMode(dao.RECORD_MODE);
        // The name lookup sees every page; the record finder only shown ones.
        dao.setName("Volunteer-Day");
        QCOMPARE(dao.id().toString(), draft);
        QVERIFY(dao.find().isEmpty());
        dao.setId(pageId(6));
        QCOMPARE(column(dao.find(), "name"), QStringList{"about"});
    }

    // A record sync by name stores the page and takes its id.
    void recordSyncByName()
    {
        PageDAO dao("page-detail");
        dao.setMode(dao.RECORD_MODE);
        dao.setName("about");
        QVERIFY(!dao.id().isValid());
        QVERIFY(dao.find().isEmpty());
        dao.setSyncPage(3);
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::PAGES_SYNC_COMPLETE);

        FixtureServer::Request request = m_server->lastRequest();
        QCOMPARE(request.value("name"), "about");
        QCOMPARE(request.value("id"), "");
        QCOMPARE(request.value("page"), "1");
        QCOMPARE(request.value("rpp"), "500");
        QCOMPARE(dao.syncPage(), 3);
        QCOMPARE(eventTypes(events),
                 (QStringList{"pageCreate", "pagesProcessComplete", "pagesSyncComplete"}));
        QCOMPARE(dao.id().toString(), pageId(6));
        QCOMPARE(column(dao.find(), "title"), QStringList{"About Valdren Vosk"});

        // The next sync asks by id; the stored page is unchanged.
        syncAndWait(dao, events, DAOEvent::PAGES_SYNC_COMPLETE);
        request = m_server->lastRequest();
        QCOMPARE(request.value("id"), pageId(6));
        QCOMPARE(request.value("name"), "");
        QCOMPARE(eventTypes(events), (QStringList{"pagesProcessComplete", "pagesSyncComplete"}));
        QCOMPARE(lastResult(events).rowsProcessed, 1);
        QCOMPARE(lastResult(events).rowsAffected, 0);

        // Another screen finds it locally, whatever the letter case.
        PageDAO other;
        other.setName("ABOUT");
        QCOMPARE(other.id().toString(), pageId(6));
    }

    void recordCompare_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value"); // invalid: the key is removed
        QTest::addColumn<bool>("changed");
        QTest::newRow("same item") << "id" << QVariant(pageId(6)) << false;
        QTest::newRow("empty title") << "title" << QVariant("") << false;
        QTest::newRow("no title") << "title" << QVariant() << false;
        QTest::newRow("empty name") << "name" << QVariant("") << false;
        QTest::newRow("child count as text") << "child_count" << QVariant("4") << false;
        QTest::newRow("other url only")
            << "url" << QVariant("http://www.example.org/elsewhere") << false;
        QTest::newRow("other title") << "title" << QVariant("About Us") << true;
        QTest::newRow("other name") << "name" << QVariant("about-us") << true;
        QTest::newRow("other path") << "path" << QVariant("/who-we-are") << true;
        QTest::newRow("no path") << "path" << QVariant() << true;
        QTest::newRow("other child count") << "child_count" << QVariant(5) << true;
        QTest::newRow("a parent appears")
            << "parent" << QVariant(QVariantMap{{"name", "home"}}) << true;
        QTest::newRow("a parent without name")
            << "parent" << QVariant(QVariantMap{{"id", "p"}}) << false;
    }

    void recordCompare()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(bool, changed);
        const QVariantMap about = fixtureItems("page.json").at(5).toMap();
        QCOMPARE(about.value("name").toString(), "about");
        PageDAO dao;
        dao.process(QVariantList{about});

        QVariantMap item = about;
        if (value.isValid())
            item.insert(key, value);
        else
            item.remove(key);
        dao.setMode(dao.RECORD_MODE);
        dao.setId(pageId(6));
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        dao.process(QVariantList{item});
        const DAOResult result = lastResult(events);
        QCOMPARE(result.rowsProcessed, 1);
        QCOMPARE(result.rowsUpdated, changed ? 1 : 0);
        QCOMPARE(eventTypes(events).contains("pageUpdate"), changed);
    }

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
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("rows"); // rows stored afterwards (2 were there)
        QTest::addColumn<bool>("completes"); // completion events sent
        QTest::addColumn<int>("created");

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
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, rows);
        QFETCH(bool, completes);
        QFETCH(int, created);
        std::unique_ptr<BaseDAO> dao = makeStore(store);
        checkHostileAnswer(*dao, endpoint(store), store, FixtureServer::Answer::json(body, status),
                           rows, completes, created);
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
