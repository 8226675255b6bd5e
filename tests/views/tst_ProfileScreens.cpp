/*
 * Tests the person list, the person profile, the class profile and the screens their rows open, on
 * a harness world rebuilt for each run. Tests that need special data write it to the database with
 * run() before opening a screen, because the page reads its rows on opening. A profile works with
 * three DAOs, one each for the record, the child pages and the post types. Its sync asks for the
 * record first, and only that completion starts the two secondary requests, with the action button
 * busy in between.
 */
#include "ProfileWorld.h"
#include "ScreenShell.h"

#include "components/SharingPanel.h"
#include "core/RowCollection.h"
#include "database/PageDAO.h"
#include "database/PagePostTypeDAO.h"
#include "database/PostDAO.h"
#include "database/TeacherDAO.h"
#include "views/ClassDetailPage.h"
#include "views/PageDetailPage.h"
#include "views/PostListPage.h"
#include "views/TeacherDetailPage.h"
#include "views/TeacherListPage.h"
#include "views/WebPage.h"

#include <QtQuickTest/quicktest.h>

using namespace ProfileWorld;

// The tests share nothing but m_world, so rows inserted or requests logged by one test do not
// reach the next.
class tst_ProfileScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<PostScreenHarness> m_world;

    // The pageName in init selects the screen, while T only names the class it is returned as, so
    // the two have to be changed together.
    template<typename T>
    T *openScreen(const QVariantMap &init)
    {
        return m_world->open<T>(m_world->node(init));
    }
    TeacherDetailPage *openMaren() { return openScreen<TeacherDetailPage>(marenNode()); }
    // Counts what the server of the current world has logged for one endpoint, for instance
    // "teacher.cfc". Answered and failed requests both count.
    int requestCount(const QString &endpoint) const
    {
        return int(m_world->server->requests(FixtureServer::API_PATH + endpoint).size());
    }
    static QStringList titles(RowCollection *rows) { return ScreenShell::titles(rows); }
    // Chooses row index of collection the way the skins do.
    static void choose(Page *page, RowCollection *rows, int index)
    {
        // The call goes by method name, so page need only be a Page. The argument must be passed
        // as a QVariant to match the signature that is looked up. On the same thread the call is
        // direct and has finished on return.
        QMetaObject::invokeMethod(page, "listChange", Q_ARG(QVariant, rows->get(index)));
    }

private slots:
    void init()
    {
        m_world = std::make_unique<PostScreenHarness>();
        QVERIFY(m_world->ready());
    }
    void cleanup() { m_world.reset(); }

    // A tap on person 42 in the list opens the profile with its three keys.
    void personListTapOpensTheProfile()
    {
        // The name 'aaron' puts this person first in the list, so the test can tap row 0. The
        // empty name_full makes the title the name shown.
        QVERIFY(run("INSERT INTO main.teachers (id, name, title, name_full) VALUES ('42', 'aaron', "
                    "'Aaron Abel', '')"));
        auto *list = openScreen<TeacherListPage>({{"pageName", "TeacherListPage"},
                                                  {"title", "People"},
                                                  {"icon", "people"},
                                                  {"resource", "teachers"}});
        QVERIFY(list);
        QVERIFY2(!list->hasSkinError(), qPrintable(list->skinError()));
        QCOMPARE(list->dao()->resource(), QStringLiteral("teachers"));
        QCOMPARE(list->dao()->mode(), TeacherDAO::LIST_MODE);
        QCOMPARE(list->dao()->syncCount(), 250);
        QCOMPARE(list->navPageName(), QStringLiteral("TeacherDetailPage"));
        QCOMPARE(titles(list->listCollection()).first(), QStringLiteral("Aaron Abel"));
        // Five stored people plus the one inserted above.
        QCOMPARE(list->listCollection()->count(), 6);
        QQuickItem *row = nullptr;
        // The view creates its rows with a delay, so row 0 may be missing or have no height yet.
        // The assignment inside the condition fetches it again on each try.
        QTRY_VERIFY((row = rowAt(list->list(), 0)) && row->height() > 0);
        // Layout must be finished before the tap, or the row could still move away from the point
        // that is hit.
        QVERIFY(QQuickTest::qWaitForPolish(list->list()));
        tap(row);
        m_world->settleActivation();
        auto *profile = m_world->top<TeacherDetailPage>();
        QVERIFY(profile);
        QCOMPARE(profile->node()->id(), QStringLiteral("42"));
        QCOMPARE(profile->node()->icon(), QStringLiteral("people"));
        // The three DAOs derive their resources from one base key, "teacher-detail-42", with the
        // suffixes "-pages" and "-post-types" for the secondary ones. Separate keys keep their
        // sync records apart.
        QCOMPARE(profile->dao()->resource(), QStringLiteral("teacher-detail-42"));
        QCOMPARE(profile->dao()->mode(), TeacherDAO::RECORD_MODE);
        QCOMPARE(profile->pageDAO()->resource(), QStringLiteral("teacher-detail-42-pages"));
        QCOMPARE(profile->pageDAO()->mode(), PageDAO::LIST_BY_PARENT_MODE);
        QCOMPARE(profile->pageDAO()->parentId(), QStringLiteral("42"));
        QCOMPARE(profile->postTypeDAO()->resource(),
                 QStringLiteral("teacher-detail-42-post-types"));
        QCOMPARE(profile->postTypeDAO()->mode(), PagePostTypeDAO::LIST_BY_PAGE_ID_MODE);
        QCOMPARE(profile->postTypeDAO()->pageId(), QStringLiteral("42"));
        QCOMPARE(profile->titleValue(), QStringLiteral("Aaron Abel"));
        // An id: the action button shares.
        QCOMPARE(m_world->actionButton()->type(), QStringLiteral("share"));
    }

    // A person opens in the profile screen: a node that names one still
    // opens the list, never a pager.
    void personListOnARecord()
    {
        // Person 42 is not in the database here, as the insert of the previous test went with its
        // world. The five rows are the stored people.
        auto *list = openScreen<TeacherListPage>(
            {{"pageName", "TeacherListPage"}, {"resource", "teachers"}, {"id", "42"}});
        QVERIFY(list);
        QVERIFY(!list->isDetail());
        QCOMPARE(list->skinClass().toString(), QStringLiteral("ListPageSkin"));
        QCOMPARE(list->listCollection()->count(), 5);
    }

    // Ages are in minutes and lie on both sides of a limit of 10. NaN leaves the sync record out
    // altogether.
    void personListThreshold_data()
    {
        QTest::addColumn<double>("age");
        QTest::addColumn<bool>("timer");
        QTest::newRow("never synced") << qQNaN() << true;
        QTest::newRow("9 minutes") << 9.0 << false;
        QTest::newRow("11 minutes") << 11.0 << true;
    }
    void personListThreshold()
    {
        QFETCH(double, age);
        QFETCH(bool, timer);
        if (!qIsNaN(age))
            m_world->recordSync(QStringLiteral("teachers"), age);
        auto *list = openScreen<TeacherListPage>(
            {{"pageName", "TeacherListPage"}, {"resource", "teachers"}});
        QCOMPARE(list->syncTimer() != nullptr, timer);
    }

    // The resource key written back to the node.
    void resourceKeys_data()
    {
        // The rows give the order of precedence: a resource already in the node, then the id, then
        // the name. With id "7" and name "seven" the key is "teacher-detail-7".
        QTest::addColumn<QVariantMap>("init");
        QTest::addColumn<QString>("resource");
        QTest::newRow("own") << QVariantMap{{"id", "7"}, {"resource", "mine"}} << "mine";
        QTest::newRow("id") << QVariantMap{{"id", "7"}, {"name", "seven"}} << "teacher-detail-7";
        QTest::newRow("name") << QVariantMap{{"name", "seven"}} << "teacher-detail-seven";
    }
    void resourceKeys()
    {
        QFETCH(QVariantMap, init);
        QFETCH(QString, resource);
        Node node(init);
        // Works on a bare Node without opening a page. The call returns the key and also stores it
        // in the node, which the next line confirms.
        QCOMPARE(ProfilePage::resourceFor(&node, TeacherDetailPage::RESOURCE_PREFIX), resource);
        QCOMPARE(node.resource(), resource);
    }

    // The full name replaces the title only where a title exists: with a null title the header
    // stays empty even though a full name is stored.
    void personHeader_data()
    {
        QTest::addColumn<QVariant>("title");
        QTest::addColumn<QVariant>("nameFull");
        QTest::addColumn<QString>("shown");
        QTest::newRow("full name wins")
            << QVariant("Ola Nord") << QVariant("Ola K. Nord") << "Ola K. Nord";
        QTest::newRow("no full name") << QVariant("Ola Nord") << QVariant("") << "Ola Nord";
        // The invalid QVariant is bound as SQL NULL, unlike the empty string in the row above.
        QTest::newRow("full name, no title") << QVariant() << QVariant("Ola K. Nord") << "";
    }
    void personHeader()
    {
        QFETCH(QVariant, title);
        QFETCH(QVariant, nameFull);
        QFETCH(QString, shown);
        QVERIFY(run(
            "INSERT INTO main.teachers (id, name, title, name_full, email, url, image_normal_url)"
            " VALUES ('t1', 'ola', :title, :full, 'ola@example.org', 'http://www.example.org/ola', "
            "'p.jpg')",
            {{"title", title}, {"full", nameFull}}));
        auto *page =
            openScreen<TeacherDetailPage>({{"pageName", "TeacherDetailPage"}, {"id", "t1"}});
        QCOMPARE(page->titleValue(), shown);
        QCOMPARE(page->emailValue(), QStringLiteral("ola@example.org"));
        QCOMPARE(page->imageValue(), QStringLiteral("p.jpg"));
        QCOMPARE(page->sharingPanel()->url(), QStringLiteral("http://www.example.org/ola"));
    }

    // Maren's seed profile: her pages split into the lists, her types, each
    // type under the profile's title (not its page title).
    void personSubLists()
    {
        QVariantMap maren = marenNode();
        // Adds a page title that differs from the node's title, so the subtitle expected below can
        // have come only from the title.
        maren.insert("pageTitle", "People");
        auto *page = openScreen<TeacherDetailPage>(maren);
        QVERIFY(page);
        QVERIFY2(!page->hasSkinError(), qPrintable(page->skinError()));
        // The header shows the stored full name, while the rows further down carry the node's
        // title, "Maren Oskvald".
        QCOMPARE(page->titleValue(), QStringLiteral("Maren A. Oskvald"));
        QCOMPARE(page->emailValue(), QStringLiteral("maren.oskvald@example.org"));
        // One query for child pages feeds two lists: class pages go to the classes list, the
        // others stay here.
        QCOMPARE(titles(page->listCollection()), (QStringList{"Office Hours", "Maren's Website"}));
        QCOMPARE(titles(page->classesListCollection()), QStringList{"Budget Clinic"});
        QCOMPARE(titles(page->postTypesListCollection()),
                 (QStringList{"From the Leader", "Valdren Calendar"}));
        const QVariantMap type = page->postTypesListCollection()->get(0).toMap();
        // Comparing the whole map also catches an additional key, which would otherwise travel on
        // into the opened list's node.
        QCOMPARE(type, (QVariantMap{{"pageName", "PostListPage"},
                                    {"pageTitle", "From the Leader"},
                                    {"pageSubtitle", "Maren Oskvald"},
                                    {"typeId", "0b8f4a10-1c2d-4e3f-8a01-000000000001"},
                                    {"title", "From the Leader"},
                                    {"resource", "posts-blog"}}));
    }

    // A row tapped in a sub-list shows no longer chosen once the user is
    // back on the profile.
    void subListSelectionClearsOnReturn_data()
    {
        // Column list holds a short name and not the item itself, since the page does not exist
        // yet when the data function runs.
        QTest::addColumn<QString>("list");
        QTest::newRow("class pages") << "classesList";
        QTest::newRow("content types") << "postTypesList";
    }
    void subListSelectionClearsOnReturn()
    {
        QFETCH(QString, list);
        TeacherDetailPage *page = openMaren();
        QQuickItem *rows =
            list == QLatin1String("classesList") ? page->classesList() : page->postTypesList();
        QQuickItem *row = nullptr;
        // Waits until the row exists and has a height, as a tap needs a laid-out target.
        QTRY_VERIFY((row = rowAt(rows, 0)) && row->height() > 0);
        QVERIFY(QQuickTest::qWaitForPolish(rows));
        QVERIFY(m_world->tapRow(page, rows, 0));
        m_world->settleActivation();
        QVERIFY(m_world->top<ListPage>() != page);
        // The selection is still there while the other screen is on top, so the -1 below is the
        // effect of coming back.
        QCOMPARE(rows->property("currentIndex").toInt(), 0);
        m_world->pages->back();
        m_world->settleActivation();
        QCOMPARE(m_world->top<TeacherDetailPage>(), page);
        // Polled, because the selection may be cleared a little after the page has become active
        // again.
        QTRY_COMPARE(rows->property("currentIndex").toInt(), -1);
    }

    void childPageRows_data()
    {
        QTest::addColumn<QVariantMap>("page");
        QTest::addColumn<QVariantMap>("profile");
        QTest::addColumn<bool>("isClass");
        QTest::addColumn<QVariantMap>("row");
        // profile has a page title and a picture, bare has neither. The difference shows which
        // subtitle a row takes and when the picture key is left out.
        const QVariantMap profile{
            {"title", "Ola"}, {"pageTitle", "People"}, {"image_normal_url", "ola.jpg"}};
        const QVariantMap bare{{"title", "Ola"}};
        // The redirect address is looked at before the type, so this row is no class despite its
        // type_name. It carries neither id nor resource.
        QTest::newRow("web link, even of type classes")
            << QVariantMap{{"id", "p1"},
                           {"title", "Site"},
                           {"type_name", "classes"},
                           {"redirect_url", "http://a.example/"}}
            << profile << false
            << QVariantMap{{"pageName", "WebPage"},
                           {"pageTitle", "Site"},
                           {"pageSubtitle", "Ola"},
                           {"title", "Site"},
                           {"url", "http://a.example/"}};
        // A null redirect_url counts as no link. A class row takes the profile's page title,
        // "People", as subtitle, and its resource ends in its own id: "class-detail-c1".
        QTest::newRow("class with the profile's picture")
            << QVariantMap{{"id", "c1"},
                           {"title", "Budget"},
                           {"type_name", "classes"},
                           {"redirect_url", QVariant()}}
            << profile << true
            << QVariantMap{{"pageName", "ClassDetailPage"},
                           {"pageTitle", "Budget"},
                           {"pageSubtitle", "People"},
                           {"id", "c1"},
                           {"title", "Budget"},
                           {"resource", "class-detail-c1"},
                           {"profile_image_normal_url", "ola.jpg"}};
        // Without a page title the subtitle falls back to the title, "Ola". Without a picture the
        // key is missing altogether, not present with an empty value.
        QTest::newRow("class without a picture")
            << QVariantMap{{"id", "c1"}, {"title", "Budget"}, {"type_name", "classes"}} << bare
            << true
            << QVariantMap{{"pageName", "ClassDetailPage"},
                           {"pageTitle", "Budget"},
                           {"pageSubtitle", "Ola"},
                           {"id", "c1"},
                           {"title", "Budget"},
                           {"resource", "class-detail-c1"}};
        // An empty redirect_url is no link either. Unlike a class, a plain page takes the
        // profile's title "Ola" as subtitle although a page title is there, and its resource has
        // no id in it.
        QTest::newRow("page") << QVariantMap{{"id", "p2"},
                                             {"title", "Hours"},
                                             {"type_name", "content"},
                                             {"redirect_url", ""}}
                              << profile << false
                              << QVariantMap{{"pageName", "PageDetailPage"},
                                             {"pageTitle", "Hours"},
                                             {"pageSubtitle", "Ola"},
                                             {"id", "p2"},
                                             {"title", "Hours"},
                                             {"resource", "page-detail"}};
    }
    void childPageRows()
    {
        QFETCH(QVariantMap, page);
        QFETCH(QVariantMap, profile);
        QFETCH(bool, isClass);
        QFETCH(QVariantMap, row);
        Node node(profile);
        // A pure mapping from a stored page and the profile's node to a row, so neither a screen
        // nor the database is involved.
        const TeacherDetailPage::ChildRow child = TeacherDetailPage::childPageRow(page, &node);
        QCOMPARE(child.isClass, isClass);
        QCOMPARE(child.row, row);
    }

    // What each kind of row opens, completed from the profile's node.
    void rowsOpenTheirScreens()
    {
        TeacherDetailPage *page = openMaren();
        // Index 1 is "Maren's Website", the child page with a redirect address, so a web page
        // opens.
        choose(page, page->listCollection(), 1);
        m_world->settleActivation();
        auto *web = m_world->top<WebPage>();
        QCOMPARE(web->node()->pageName(), QStringLiteral("WebPage"));
        QCOMPARE(web->node()->url(), QStringLiteral("http://maren.example.net/"));
        // The web row names no resource or icon of its own, so both are filled in from the
        // profile's node when it is chosen.
        QCOMPARE(web->node()->resource(), page->node()->resource());
        QCOMPARE(web->node()->icon(), QStringLiteral("people"));
        QCOMPARE(m_world->pages->pageActionBar()->subtitle(), QStringLiteral("Maren Oskvald"));
        m_world->pages->back();

        // Index 0 is "Office Hours", which has no redirect address and opens inside the app.
        choose(page, page->listCollection(), 0);
        m_world->settleActivation();
        auto *detail = m_world->top<PageDetailPage>();
        QVERIFY(detail);
        QCOMPARE(detail->dao()->resource(), QStringLiteral("page-detail"));
        // The resource is the same for plain child pages, so the id is what tells which page was
        // opened.
        QCOMPARE(detail->dao()->id().toString(), OFFICE_HOURS);
        m_world->pages->back();

        choose(page, page->postTypesListCollection(), 1);
        m_world->settleActivation();
        auto *posts = m_world->top<PostListPage>();
        QVERIFY(posts);
        // The resource comes from the row of the post type, not from the profile's node as with
        // the web page.
        QCOMPARE(posts->dao()->resource(), QStringLiteral("posts-calendar"));
        QCOMPARE(posts->node()->param("typeId").toString(),
                 QStringLiteral("0b8f4a10-1c2d-4e3f-8a01-000000000011"));
        QCOMPARE(m_world->pages->pageActionBar()->title(), QStringLiteral("Valdren Calendar"));
        QCOMPARE(m_world->pages->pageActionBar()->subtitle(), QStringLiteral("Maren Oskvald"));
        m_world->pages->back();

        choose(page, page->classesListCollection(), 0);
        m_world->settleActivation();
        auto *course = m_world->top<ClassDetailPage>();
        QVERIFY(course);
        QVERIFY2(!course->hasSkinError(), qPrintable(course->skinError()));
        QCOMPARE(course->dao()->resource(), "class-detail-" + BUDGET_CLINIC);
        QCOMPARE(course->postTypeDAO()->resource(),
                 "class-detail-" + BUDGET_CLINIC + "-post-types");
        QCOMPARE(course->titleValue(), QStringLiteral("Budget Clinic"));
        // The picture was handed over in the row as profile_image_normal_url. Opened without that
        // key, the same class shows none, as classWithoutAPicture() expects.
        QCOMPARE(course->imageValue(), MAREN_PICTURE);
        QVERIFY(course->emailValue().isEmpty());
        QCOMPARE(titles(course->postTypesListCollection()), QStringList{"Valdren Calendar"});
        // The class passes on its own title as subtitle, not that of the profile it was opened
        // from.
        QCOMPARE(course->postTypesListCollection()->get(0).toMap().value("pageSubtitle").toString(),
                 QStringLiteral("Budget Clinic"));
        // A class page fills only its post types. The two child page lists it shares with the
        // person profile stay empty.
        QVERIFY(course->listCollection()->rows().isEmpty());
        QVERIFY(course->classesListCollection()->rows().isEmpty());
    }

    void classWithoutAPicture()
    {
        // The node has no resource or picture, so the key is derived from the id and the image
        // stays empty.
        auto *course =
            openScreen<ClassDetailPage>({{"pageName", "ClassDetailPage"}, {"id", BUDGET_CLINIC}});
        QCOMPARE(course->dao()->resource(), "class-detail-" + BUDGET_CLINIC);
        QVERIFY(course->imageValue().isEmpty());
        QCOMPARE(course->titleValue(), QStringLiteral("Budget Clinic"));
    }

    // Two in-app pages of one profile share one sync resource.
    void childPagesShareOneResource()
    {
        // Adds a second in-app page to the profile. It appears third, at index 2.
        QVERIFY(
            run("INSERT INTO main.pages (id, title, type_name, display_in_menus, parent_id, "
                "date_order_by)"
                " VALUES ('extra', 'Reading List', 'content', 1, :parent, '2024-02-01 00:00:00')",
                {{"parent", MAREN}}));
        TeacherDetailPage *page = openMaren();
        QCOMPARE(titles(page->listCollection()),
                 (QStringList{"Office Hours", "Maren's Website", "Reading List"}));
        QStringList resources;
        // Index 1 is skipped because it is the web link, which opens no PageDetailPage and has no
        // resource of this kind.
        for (int index : {0, 2}) {
            choose(page, page->listCollection(), index);
            m_world->settleActivation();
            resources << m_world->top<PageDetailPage>()->dao()->resource();
            m_world->pages->back();
        }
        QCOMPARE(resources, (QStringList{"page-detail", "page-detail"}));
    }

    // Only updated: the header stays, the sub-lists that changed refill;
    // busy from the main sync until the secondary completions.
    void syncChain()
    {
        // Outdated values go into the three tables before the page opens. Whatever shows the
        // current value at the end must have been refilled by the sync.
        QVERIFY(
            run("UPDATE main.teachers SET name_full = 'Old Name' WHERE id = :id", {{"id", MAREN}}));
        QVERIFY(run("UPDATE main.pages_and_post_types SET type_title = 'Old' WHERE page_id = :id",
                    {{"id", MAREN}}));
        QVERIFY(run("UPDATE main.pages SET title = 'Old Hours' WHERE id = :id",
                    {{"id", OFFICE_HOURS}}));
        TeacherDetailPage *page = openMaren();
        QCOMPARE(page->titleValue(), QStringLiteral("Old Name"));
        QCOMPARE(titles(page->listCollection()).first(), QStringLiteral("Old Hours"));
        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        QVERIFY(m_world->actionButton()->busy());
        // Waits for the record's completion only. The secondary syncs are started by it, so their
        // requests cannot be expected earlier.
        QVERIFY(completed(page->dao(), DAOEvent::TEACHERS_SYNC_COMPLETE));
        QCOMPARE(
            m_world->server->requests(FixtureServer::API_PATH + "teacher.cfc").first().value("id"),
            MAREN);
        // Still busy after the main sync: the state must carry over to the secondary requests
        // without a gap.
        QVERIFY(m_world->actionButton()->busy());
        QVERIFY(completed(page->postTypeDAO(), DAOEvent::PAGE_POST_TYPES_SYNC_COMPLETE));
        QTRY_VERIFY(!m_world->actionButton()->busy());
        // The two secondary requests run side by side: the server may log the
        // pages request after the other answer is in.
        QTRY_VERIFY(!m_world->server->requests(FixtureServer::API_PATH + "page.cfc").isEmpty());
        QCOMPARE(m_world->server->requests(FixtureServer::API_PATH + "page.cfc")
                     .first()
                     .value("parent_id"),
                 MAREN);
        QCOMPARE(m_world->server->requests(FixtureServer::API_PATH + "page_post_type.cfc")
                     .first()
                     .value("id"),
                 MAREN);
        // The header keeps the outdated name although the record has been synced, while the lists
        // below change.
        QCOMPARE(page->titleValue(), QStringLiteral("Old Name"));
        QCOMPARE(titles(page->postTypesListCollection()),
                 (QStringList{"From the Leader", "Valdren Calendar"}));
        // The child pages' completion may come second.
        QTRY_COMPARE(titles(page->listCollection()),
                     (QStringList{"Office Hours", "Maren's Website"}));
    }

    // In the second case there is no id to ask for, so not even the main request is sent. Status
    // 200 means that the server's normal route stays in place.
    void failures_data()
    {
        QTest::addColumn<QVariantMap>("node");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("mainRequests");
        QTest::newRow("main request fails") << marenNode() << 500 << 1;
        QTest::newRow("no id, unknown name")
            << QVariantMap{{"pageName", "TeacherDetailPage"}, {"name", "nobody"}} << 200 << 0;
    }
    void failures()
    {
        QFETCH(QVariantMap, node);
        QFETCH(int, status);
        QFETCH(int, mainRequests);
        if (status != 200)
            m_world->server->routeApi("teacher.cfc", FixtureServer::Answer::json("[]", status));
        auto *page = openScreen<TeacherDetailPage>(node);
        // Taken before the sync starts, to prove at the end that the list was left alone.
        const QStringList types = titles(page->postTypesListCollection());
        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        // Skipped when no request is expected, as waiting for zero requests would prove nothing.
        if (mainRequests)
            QVERIFY(m_world->server->waitForRequests(mainRequests));
        // The failure, or a sync that sent nothing, ends the busy state.
        QTRY_VERIFY(!m_world->actionButton()->busy());
        // Gives events still in the queue a chance to run, so a secondary sync started wrongly
        // after the failure has the opportunity to show up in the counts.
        QCoreApplication::processEvents();
        QCOMPARE(requestCount("teacher.cfc"), mainRequests);
        QCOMPARE(requestCount("page.cfc"), 0);
        QCOMPARE(requestCount("page_post_type.cfc"), 0);
        QCOMPARE(titles(page->postTypesListCollection()), types);
    }

    // One failed secondary sync: the other's completion clears busy and
    // the failed list stays as it was.
    void oneSecondaryFails()
    {
        // Only the child pages request fails, with status 503. The main and the post types request
        // keep their normal answers.
        m_world->server->routeApi("page.cfc", FixtureServer::Answer::json("[]", 503));
        TeacherDetailPage *page = openMaren();
        QVERIFY(PostScreenHarness::fire(page->syncTimer()));
        QVERIFY(completed(page->postTypeDAO(), DAOEvent::PAGE_POST_TYPES_SYNC_COMPLETE));
        QTRY_VERIFY(!m_world->actionButton()->busy());
        // Two plain pages and one class page, the same as before the sync: both lists depend on
        // the failed request.
        QCOMPARE(page->listCollection()->count(), 2);
        QCOMPARE(page->classesListCollection()->count(), 1);
    }

    // Coming back within a minute of the last sync starts none; later, one.
    void thresholdOnReturn_data()
    {
        // Ages are in minutes. The limit on return is 1, much shorter than the 10 of the person
        // list.
        QTest::addColumn<double>("age");
        QTest::addColumn<bool>("timer");
        QTest::newRow("half a minute") << 0.5 << false;
        QTest::newRow("a minute and a half") << 1.5 << true;
    }
    void thresholdOnReturn()
    {
        QFETCH(double, age);
        QFETCH(bool, timer);
        TeacherDetailPage *page = openMaren();
        // On first opening the profile has no sync record, so a timer is pending.
        QVERIFY(page->syncTimer());
        choose(page, page->postTypesListCollection(), 0);
        m_world->settleActivation();
        // Leaving the profile drops the pending timer, so one found after the return must be new.
        QVERIFY(!page->syncTimer());
        // Written while the profile is covered, under its main resource, so that it finds a record
        // of exactly this age on return.
        m_world->recordSync(page->dao()->resource(), age);
        m_world->pages->back();
        m_world->settleActivation();
        // Returning shows the same page object again, so the decision below is made on
        // reactivation and not by a fresh opening.
        QCOMPARE(m_world->top<TeacherDetailPage>(), page);
        QCOMPARE(page->syncTimer() != nullptr, timer);
        if (timer)
            QCOMPARE(page->syncTimer()->interval(), Page::SYNC_DELAY);
    }
};

QTEST_MAIN(tst_ProfileScreens)
#include "tst_ProfileScreens.moc"
