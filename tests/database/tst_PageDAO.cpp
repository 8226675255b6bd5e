/*
 * Configures a PageDAO through its setters, then feeds it items with process(), reads back with
 * find(), or runs a sync and inspects what the fixture server received. Data-driven tests come in
 * pairs: the _data() function fills a table, and the function of the same name runs once for each
 * row. Expected lists are compared in order, so they pin sorting as well as content. A DAO keeps
 * its mode, parent, id and name between calls, and several tests rely on this by switching modes
 * on one object.
 */
#include "PageStructureHarness.h"

// The page store on the real database file: its item to columns mapping, its
// finders, and its syncs from the content API on the fixture server.
class tst_PageDAO : public QObject, private PageStructureHarness
{
    Q_OBJECT

private slots:
    // Signal spies store arguments as QVariants by meta type, so DAOEvent is registered once here,
    // before any test creates a spy.
    void initTestCase() { qRegisterMetaType<DAOEvent>(); }
    // QtTest calls this before each test function and again before each data row, with cleanup()
    // after it. The bodies depend on starting without leftover pages: pageMapping(), for instance,
    // expects exactly one stored row.
    void init() { setUpStructure(); }
    void cleanup() { tearDown(); }

    // --- pages: item to columns --------------------------------------------

    void pageMapping_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QVariantMap>("expected");
        // A default-constructed QVariant is invalid; the rows below use it as the expected value
        // of a column that holds NULL.
        const QVariant null;

        // The array index counts from zero, so entry 8 is the page with pageId(9). Its nested
        // type, parent and redirect records are flattened into prefixed columns, and its flags are
        // expected as the integers 0 and 1.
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
        // A missing display_in_menus is stored as 1, so a page that says nothing about menus
        // counts as shown. Missing nested records leave all their columns null.
        QTest::newRow("without nested records or menu flag")
            << QByteArray(R"({"id": "x1", "title": "Bare"})")
            << QVariantMap{{"type_id", null},       {"type_name", null},   {"type_title", null},
                           {"display_in_menus", 1}, {"parent_id", null},   {"parent_title", null},
                           {"parent_name", null},   {"redirect_id", null}, {"redirect_name", null},
                           {"redirect_url", null},  {"name", null},        {"path", null},
                           {"title", "Bare"}};
        // The expected map names just the column under test; the other columns of the row are left
        // unchecked.
        QTest::newRow("hidden") << QByteArray(R"({"id": "x2", "display_in_menus": 0})")
                                << QVariantMap{{"display_in_menus", 0}};
        // An explicit null stays null, unlike the absent flag above, which becomes 1. The mapping
        // must therefore tell a missing key from a null value.
        QTest::newRow("menu flag null") << QByteArray(R"({"id": "x3", "display_in_menus": null})")
                                        << QVariantMap{{"display_in_menus", null}};
        QTest::newRow("flags as booleans")
            << QByteArray(R"({"id": "x4", "display_in_menus": true,
            "is_parent": true, "is_child": false})")
            << QVariantMap{{"display_in_menus", 1}, {"is_parent", 1}, {"is_child", 0}};
        // Empty strings inside nested records become null, and so does a type id of 0, so an empty
        // reference is stored the same way as no reference.
        QTest::newRow("empty nested values") << QByteArray(R"({"id": "x5",
            "parent": {"id": "", "title": "", "name": ""}, "redirect": {"url": ""}, "type": {"id": 0}})")
                                             << QVariantMap{{"parent_id", null},
                                                            {"parent_title", null},
                                                            {"parent_name", null},
                                                            {"redirect_url", null},
                                                            {"type_id", null}};
        // A nested record that arrives as a string, array or number yields null columns instead of
        // an error. Scalars are treated more leniently: the text "3" becomes the number 3 and a
        // numeric title is kept, but an object or array in a text column becomes null.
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
        // The rowid is asked for by name because the star alone does not return an implicit rowid.
        // Adding a column to main.pages changes the size checked below.
        const QVariantList rows = select("SELECT rowid, * FROM main.pages");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toMap().size(), 22); // rowid and the 21 columns
        expectColumns(rows.first().toMap(), expected);
    }

    // --- pages: finders ----------------------------------------------------

    void pagesByParent_data()
    {
        // The names and pictures lists run in parallel: entry n of one belongs to entry n of the
        // other, and an empty picture means the page has none.
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("includeSelf");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("pictures");

        // QtTest calls a _data() function before init() runs for its rows, so this setting is read
        // ahead of the per-row setup. The test body checks that it equals pageId(1) once setup is
        // done.
        const QString galleries = AppContext::instance()->setting("galleriesParentId");
        // With includeSelf the parent leads the list and its children follow. The hidden draft
        // under the same parent is missing from both gallery rows.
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
        // Asking for the parent as well must not produce a row when no page has that id.
        QTest::newRow("unknown parent") << "no-such-page" << true << QStringList{} << QStringList{};
    }

    void pagesByParent()
    {
        QFETCH(QString, parent);
        QFETCH(bool, includeSelf);
        QFETCH(QStringList, names);
        QFETCH(QStringList, pictures);
        // Guards the fixtures: if the setting pointed at another page, the gallery rows would fail
        // for a reason unrelated to the finder.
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
            // Keeps the last two path segments and drops the size suffix, so a URL ending in
            // harbour-rally/ferry-horns_display.jpg is compared as harbour-rally/ferry-horns,
            // whatever its host and leading folders.
            found.append(url.isEmpty() ? QString() : url.section('/', -2).remove("_display.jpg"));
        }
        QCOMPARE(found, pictures);
    }

    // Starts without storing any pages, so each page in the answer is a new row and raises its own
    // create event.
    void pagesByParentSync()
    {
        const QString galleries = AppContext::instance()->setting("galleriesParentId");
        // The constructor argument becomes the resource name under which the sync is recorded in
        // main.app_syncs, which is queried further down.
        PageDAO dao("pages-galleries");
        dao.setMode(dao.LIST_BY_PARENT_MODE);
        dao.setParentId(galleries);
        dao.setIncludeSelf(true);
        // The spy is connected before the sync starts, since signals emitted earlier would not be
        // recorded.
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        syncAndWait(dao, events, DAOEvent::PAGES_SYNC_COMPLETE);

        const FixtureServer::Request request = m_server->lastRequest();
        QCOMPARE(request.path, FixtureServer::API_PATH + "page.cfc");
        // Pins the order of the request parameters as well as their names. None of them carries
        // includeSelf, and inc is sent empty although the flag is set.
        QCOMPARE(request.keys(),
                 (QStringList{"method", "parent_id", "id", "name", "type", "inc", "page", "rpp"}));
        QCOMPARE(request.value("parent_id"), galleries);
        QCOMPARE(request.value("inc"), "");
        QCOMPARE(request.value("rpp"), "50");
        // The hidden draft is stored with its siblings, and never shown.
        QCOMPARE(eventTypes(events),
                 (QStringList{"pageCreate", "pageCreate", "pageCreate", "pageCreate",
                              "pagesProcessComplete", "pagesSyncComplete"}));
        // Four rows are three visible galleries plus the hidden draft, while find() below returns
        // just the three.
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
        // Stores 800 children whose parent "root" is never stored itself, so the finder has to
        // match on parent_id without needing the parent's row.
        QVariantList children;
        for (int i = 0; i < 800; ++i) {
            // Ids and dates are padded to three digits so that text order equals numeric order: 7
            // becomes 007. The path is left unpadded on purpose of contrast: sorted by path, the
            // list would end at /root/99, not at child-799.
            children.append(QVariantMap{
                {"id", QString("child-%1").arg(i, 3, 10, QLatin1Char('0'))},
                {"parent", QVariantMap{{"id", "root"}}},
                {"date_order_by", QString("2024-01-01 %1").arg(i, 3, 10, QLatin1Char('0'))},
                {"steps", 2},
                {"path", QString("/root/%1").arg(i)}});
        }
        PageDAO dao;
        dao.process(children);
        // The limit stays set on the DAO when the mode changes. The same object returns 10 rows in
        // its initial mode and all 800 in parent mode.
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
        // Under one parent the classes come in a different order from the tree order further down,
        // where the same three appear reversed.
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
        // Tree order puts shallower pages first and then groups the next level by parent. The
        // contact page, at /about/contact, therefore comes after press-kit instead of directly
        // after about. The hidden draft is absent here too.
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
        // The modes that do not filter by parent get an empty string, which the sync request must
        // then send unchanged.
        dao.setParentId(parent);
        dao.setType(type);
        const QVariantList rows = dao.find();
        QCOMPARE(column(rows, "name"), names);
        // The plain list returns a narrower row of 8 values, while both type modes return the full
        // 22. Code that reads list results cannot count on the remaining columns.
        const int columns = mode == PageDAO::LIST_MODE ? 8 : 22; // rowid first in both
        for (const QVariant &row : rows)
            QCOMPARE(row.toMap().size(), columns);

        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        // The pages are already stored, so syncing the same selection must create nothing. The
        // request carries the parent and type that the finder used, and no id.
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
        // Proves first that the draft is stored with its flag at 0. Without this, the checks below
        // would also pass if the page had simply never been saved.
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
        // The id is resolved from the name without regard to letter case, and hidden pages are
        // included in that lookup.
        QCOMPARE(dao.id().toString(), draft);
        QVERIFY(dao.find().isEmpty());
        // The name set above is still in place, so this also shows that an explicit id decides
        // which record is found.
        dao.setId(pageId(6));
        QCOMPARE(column(dao.find(), "name"), QStringList{"about"});
    }

    // A record sync by name stores the page and takes its id.
    void recordSyncByName()
    {
        PageDAO dao("page-detail");
        dao.setMode(dao.RECORD_MODE);
        dao.setName("about");
        // Nothing is stored yet, so the name cannot be resolved and the id stays invalid.
        QVERIFY(!dao.id().isValid());
        QVERIFY(dao.find().isEmpty());
        // A record sync does not use this page number: the request below asks for page 1 with 500
        // rows, and the DAO still reports 3 afterwards. A list position therefore survives a
        // record sync.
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
        // The DAO was given just a name, so this id comes from the page the sync stored. From here
        // on it replaces the name in requests.
        QCOMPARE(dao.id().toString(), pageId(6));
        QCOMPARE(column(dao.find(), "title"), QStringList{"About Valdren Vosk"});

        // The next sync asks by id; the stored page is unchanged.
        syncAndWait(dao, events, DAOEvent::PAGES_SYNC_COMPLETE);
        request = m_server->lastRequest();
        QCOMPARE(request.value("id"), pageId(6));
        QCOMPARE(request.value("name"), "");
        QCOMPARE(eventTypes(events), (QStringList{"pagesProcessComplete", "pagesSyncComplete"}));
        // The page is processed but no row is affected, which is why the events hold neither a
        // create nor an update.
        QCOMPARE(lastResult(events).rowsProcessed, 1);
        QCOMPARE(lastResult(events).rowsAffected, 0);

        // Another screen finds it locally, whatever the letter case.
        PageDAO other;
        // No mode is set on this DAO, so resolving a name to an id does not depend on record mode.
        other.setName("ABOUT");
        QCOMPARE(other.id().toString(), pageId(6));
    }

    void recordCompare_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value"); // invalid: the key is removed
        QTest::addColumn<bool>("changed");
        // Each row changes one key of an already stored page and says whether that counts as a
        // change. An empty or missing title is not treated as one, and neither is an empty name.
        QTest::newRow("same item") << "id" << QVariant(pageId(6)) << false;
        QTest::newRow("empty title") << "title" << QVariant("") << false;
        QTest::newRow("no title") << "title" << QVariant() << false;
        QTest::newRow("empty name") << "name" << QVariant("") << false;
        // The values are compared after conversion, so the text "4" equals the stored number 4,
        // while 5 further down is a change.
        QTest::newRow("child count as text") << "child_count" << QVariant("4") << false;
        // The url takes no part in the comparison: an item that differs there alone causes no
        // update.
        QTest::newRow("other url only")
            << "url" << QVariant("http://www.example.org/elsewhere") << false;
        QTest::newRow("other title") << "title" << QVariant("About Us") << true;
        QTest::newRow("other name") << "name" << QVariant("about-us") << true;
        QTest::newRow("other path") << "path" << QVariant("/who-we-are") << true;
        // Unlike a missing title, a missing path counts as a change.
        QTest::newRow("no path") << "path" << QVariant() << true;
        QTest::newRow("other child count") << "child_count" << QVariant(5) << true;
        QTest::newRow("a parent appears")
            << "parent" << QVariant(QVariantMap{{"name", "home"}}) << true;
        // A parent is compared by its name, so one that brings just an id goes unnoticed, while
        // the named parent above triggers an update.
        QTest::newRow("a parent without name")
            << "parent" << QVariant(QVariantMap{{"id", "p"}}) << false;
    }

    void recordCompare()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(bool, changed);
        // Entry 5, counted from zero, is the page with pageId(6); the name check guards against a
        // reordered fixture file.
        const QVariantMap about = fixtureItems("page.json").at(5).toMap();
        QCOMPARE(about.value("name").toString(), "about");
        PageDAO dao;
        dao.process(QVariantList{about});

        QVariantMap item = about;
        // The item starts as a copy of the stored page, so the one edited key is the sole
        // difference between the two.
        if (value.isValid())
            item.insert(key, value);
        else
            item.remove(key);
        // Record mode and the id are set after the first store, so the second process() call is
        // the one that runs as a record update.
        dao.setMode(dao.RECORD_MODE);
        dao.setId(pageId(6));
        // Created after the first process() call, so the page's creation is not among the recorded
        // events and the result below belongs to the second call.
        QSignalSpy events(&dao, &BaseDAO::daoEvent);
        dao.process(QVariantList{item});
        const DAOResult result = lastResult(events);
        QCOMPARE(result.rowsProcessed, 1);
        // The item counts as processed in either case; the update count and the pageUpdate event
        // must agree on whether it changed.
        QCOMPARE(result.rowsUpdated, changed ? 1 : 0);
        QCOMPARE(eventTypes(events).contains("pageUpdate"), changed);
    }
};

// Generates main() with an application object and runs the test class. The moc output is included
// after it because a Q_OBJECT class defined in a source file needs its generated code in the same
// translation unit.
QTEST_MAIN(tst_PageDAO)
#include "tst_PageDAO.moc"
