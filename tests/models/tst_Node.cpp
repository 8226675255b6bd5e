#include "QmlWarnings.h"
#include "core/RowCollection.h"
#include "models/Node.h"
#include "models/PageRegistry.h"

#include <QJSValue>
#include <QSignalSpy>
#include <QTest>

namespace {

QVariant none()
{
    return QVariant::fromValue(nullptr);
}

// Compares texts including whether they are none or an empty text.
void compareText(const QString &actual, const QString &expected)
{
    QCOMPARE(actual.isNull(), expected.isNull());
    QCOMPARE(actual, expected);
}

QVariantMap allParams()
{
    QVariantMap params;
    for (const QString &key : Node::paramKeys())
        params.insert(key, key + QStringLiteral("-value"));
    return params;
}

} // namespace

class tst_Node : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QmlWarnings::install(); }

    void isPresent_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("present");
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("null") << none() << false;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("zero") << QVariant(0) << false;
        QTest::newRow("zero real") << QVariant(0.0) << false;
        QTest::newRow("not a number") << QVariant(qQNaN()) << false;
        QTest::newRow("negative") << QVariant(-1) << true;
        QTest::newRow("fraction") << QVariant(0.5) << true;
        QTest::newRow("empty text") << QVariant(QStringLiteral("")) << false;
        QTest::newRow("null text") << QVariant(QString()) << false;
        QTest::newRow("text zero") << QVariant(QStringLiteral("0")) << true;
        QTest::newRow("blank") << QVariant(QStringLiteral(" ")) << true;
        QTest::newRow("empty list") << QVariant(QVariantList()) << true;
        QTest::newRow("empty record") << QVariant(QVariantMap()) << true;
        QTest::newRow("null object") << QVariant::fromValue<QObject *>(nullptr) << false;
        QTest::newRow("invalid date") << QVariant(QDateTime()) << false;
        QTest::newRow("date") << QVariant(QDateTime(QDate(2013, 4, 5), QTime(6, 7))) << true;
        QTest::newRow("script undefined") << QVariant::fromValue(QJSValue()) << false;
        QTest::newRow("script text") << QVariant::fromValue(QJSValue(QStringLiteral("a"))) << true;
        QTest::newRow("script zero") << QVariant::fromValue(QJSValue(0)) << false;
    }
    void isPresent()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, present);
        QCOMPARE(Node::isPresent(value), present);
    }

    void copiesPresentFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("id text") << "id" << QVariant("p-12") << "p-12";
        QTest::newRow("id number") << "id" << QVariant(42) << "42";
        QTest::newRow("id whole real") << "id" << QVariant(7.0) << "7";
        QTest::newRow("id zero") << "id" << QVariant(0) << QString();
        QTest::newRow("id not a number") << "id" << QVariant(qQNaN()) << QString();
        QTest::newRow("id false") << "id" << QVariant(false) << QString();
        QTest::newRow("id null") << "id" << none() << QString();
        QTest::newRow("title empty") << "title" << QVariant("") << QString();
        QTest::newRow("title") << "title" << QVariant("Home") << "Home";
        for (const char *field : {"icon", "name", "subtitle", "abstract", "byline", "content",
                                  "resource", "image_normal_url", "url", "url_share", "metaType"}) {
            QTest::newRow(field) << field << QVariant(QStringLiteral("v-") + field)
                                 << QStringLiteral("v-") + field;
            QTest::newRow(QByteArray(field) + " empty") << field << QVariant("") << QString();
        }
    }
    void copiesPresentFields()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, given);
        QFETCH(QString, expected);
        const Node node({{field, given}});
        compareText(node.property(field.toLatin1()).toString(), expected);
    }

    void copiesDate_data()
    {
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime when(QDate(2013, 4, 5), QTime(6, 7, 8));
        QTest::newRow("date") << QVariant(when) << when;
        QTest::newRow("text") << QVariant("2013-04-05T06:07:08") << when;
        QTest::newRow("day") << QVariant(QDate(2013, 4, 5))
                             << QDateTime(QDate(2013, 4, 5), QTime(0, 0));
        QTest::newRow("invalid") << QVariant(QDateTime()) << QDateTime();
        QTest::newRow("empty text") << QVariant("") << QDateTime();
    }
    void copiesDate()
    {
        QFETCH(QVariant, given);
        QFETCH(QDateTime, expected);
        const Node node({{"date_written", given}});
        QCOMPARE(node.date_written(), expected);
    }

    void pageTitles_data()
    {
        QTest::addColumn<QVariantMap>("init");
        QTest::addColumn<QString>("pageTitle");
        QTest::addColumn<QString>("pageSubtitle");
        QTest::newRow("empty page title over a title")
            << QVariantMap{{"pageName", "StartPage"}, {"pageTitle", ""}, {"title", "Home"}}
            << QStringLiteral("") << QString();
        QTest::newRow("title alone") << QVariantMap{{"title", "Home"}} << "Home" << QString();
        QTest::newRow("empty record") << QVariantMap() << QString() << QString();
        QTest::newRow("own page title")
            << QVariantMap{{"pageTitle", "News"}, {"title", "Home"}} << "News" << QString();
        QTest::newRow("null page title")
            << QVariantMap{{"pageTitle", none()}, {"title", "Home"}} << "Home" << QString();
        QTest::newRow("empty title") << QVariantMap{{"title", ""}} << QString() << QString();
        QTest::newRow("empty subtitle")
            << QVariantMap{{"pageSubtitle", ""}} << QString() << QStringLiteral("");
        QTest::newRow("subtitle") << QVariantMap{{"pageSubtitle", "Blog"}} << QString() << "Blog";
        QTest::newRow("null subtitle")
            << QVariantMap{{"pageSubtitle", none()}} << QString() << QString();
    }
    void pageTitles()
    {
        QFETCH(QVariantMap, init);
        QFETCH(QString, pageTitle);
        QFETCH(QString, pageSubtitle);
        const Node node(init);
        compareText(node.pageTitle(), pageTitle);
        compareText(node.pageSubtitle(), pageSubtitle);
    }

    void pageTitleFollowsTitleUntilSet()
    {
        Node node;
        QSignalSpy changed(&node, &Node::pageTitleChanged);
        node.setTitle(QStringLiteral("About"));
        QCOMPARE(node.pageTitle(), QStringLiteral("About"));
        QCOMPARE(changed.count(), 1);

        node.setPageTitle(QStringLiteral(""));
        compareText(node.pageTitle(), QStringLiteral(""));
        QCOMPARE(changed.count(), 2);
        node.setTitle(QStringLiteral("Other"));
        QCOMPARE(changed.count(), 2);
        node.setPageTitle(QStringLiteral(""));
        QCOMPARE(changed.count(), 2);
    }

    void pageNameLooksUpClass()
    {
        const Node home({{"pageName", "StartPage"}, {"pageTitle", ""}, {"title", "Home"}});
        QCOMPARE(home.pageClass().name(), QStringLiteral("StartPage"));
        QVERIFY(!home.pageClass().isNull());

        Node node({{"pageName", "NoSuchPage"}});
        QVERIFY(node.pageClass().isNull());
        QSignalSpy nameChanged(&node, &Node::pageNameChanged);
        QSignalSpy classChanged(&node, &Node::pageClassChanged);
        node.setPageName(QStringLiteral("PostListPage"));
        QCOMPARE(node.pageClass(), PageRegistry::findPageClass(QStringLiteral("PostListPage")));
        QCOMPARE(nameChanged.count(), 1);
        QCOMPARE(classChanged.count(), 1);

        node.setPageName(QStringLiteral("PostListPage"));
        QCOMPARE(nameChanged.count(), 1);
        QCOMPARE(classChanged.count(), 1);

        node.setPageName(QString());
        QVERIFY(node.pageClass().isNull());
    }

    void givenClassWinsOverLookup()
    {
        const PageClass given(QStringLiteral("PostListPage"));
        const Node node({{"pageName", "StartPage"}, {"pageClass", QVariant::fromValue(given)}});
        QCOMPARE(node.pageName(), QStringLiteral("StartPage"));
        QCOMPARE(node.pageClass().name(), QStringLiteral("PostListPage"));

        // A class of none given beside a name is not present: the lookup stays.
        const Node lookedUp(
            {{"pageName", "StartPage"}, {"pageClass", QVariant::fromValue(PageClass())}});
        QCOMPARE(lookedUp.pageClass().name(), QStringLiteral("StartPage"));
    }

    void paramKeysInMergeOrder()
    {
        QCOMPARE(Node::paramKeys(),
                 QStringList({"feature", "featuredFeature", "featuredTypeId", "pageId", "parentId",
                              "playlistId", "labelId", "typeId", "dao", "displayMeta", "filename",
                              "includeSelf", "uploads", "apiKey", "screenName", "userId",
                              "userName", "profile_image_normal_url"}));
    }

    void paramsFromInit_data()
    {
        QTest::addColumn<QVariantMap>("init");
        QTest::addColumn<QVariantMap>("params");
        QTest::newRow("absent values left out")
            << QVariantMap{{"typeId", "3"}, {"uploads", false}, {"userName", ""}}
            << QVariantMap{{"typeId", "3"}};
        QTest::newRow("fields are not parameters")
            << QVariantMap{{"title", "T"}, {"id", "9"}, {"somethingElse", "x"}} << QVariantMap();
        QTest::newRow("every key") << allParams() << allParams();
        const QVariantMap dao{{"limit", 20}, {"mode", "listByType"}};
        QTest::newRow("record value") << QVariantMap{{"dao", dao}, {"displayMeta", true}}
                                      << QVariantMap{{"dao", dao}, {"displayMeta", true}};
    }
    void paramsFromInit()
    {
        QFETCH(QVariantMap, init);
        QFETCH(QVariantMap, params);
        QCOMPARE(Node(init).params(), params);
    }

    void setParamsMerges()
    {
        Node node({{"typeId", "3"}, {"feature", "news"}});
        node.setParam(QStringLiteral("own"), 5);
        QSignalSpy changed(&node, &Node::paramsChanged);
        node.setParams({{"labelId", "9"}, {"typeId", ""}, {"own", 6}});
        QCOMPARE(node.params(),
                 (QVariantMap{{"typeId", "3"}, {"feature", "news"}, {"own", 5}, {"labelId", "9"}}));
        QCOMPARE(changed.count(), 1);

        node.setParams({{"typeId", 0}});
        QCOMPARE(changed.count(), 1);
    }

    void setParamWritesStraight()
    {
        Node node({{"uploads", true}});
        node.setParam(QStringLiteral("uploads"), false);
        QCOMPARE(node.param(QStringLiteral("uploads")), QVariant(false));
    }

    void addChild()
    {
        Node parent({{"icon", "news"}});
        QCOMPARE(parent.children(), nullptr);

        auto *bare = new Node({{"title", "Blog"}});
        auto *ownIcon = new Node({{"icon", "people"}});
        parent.addChild(bare);
        parent.addChild(ownIcon);
        QVERIFY(parent.children());
        QCOMPARE(parent.children()->count(), 2);
        QCOMPARE(Node::fromVariant(parent.children()->get(0)), bare);
        QCOMPARE(Node::fromVariant(parent.children()->get(1)), ownIcon);
        QCOMPARE(bare->icon(), QStringLiteral("news"));
        QCOMPARE(ownIcon->icon(), QStringLiteral("people"));
        QCOMPARE(bare->parent(), &parent);

        parent.setIcon(QStringLiteral("social"));
        QCOMPARE(bare->icon(), QStringLiteral("news"));
        auto *later = new Node;
        parent.addChild(later);
        QCOMPARE(later->icon(), QStringLiteral("social"));
    }

    void listsTakenByReference()
    {
        RowCollection children;
        RowCollection collection({QVariantMap{{"title", "Row"}}});
        const Node node({{"children", QVariant::fromValue(&children)},
                         {"collection", QVariant::fromValue(&collection)}});
        QCOMPARE(node.children(), &children);
        QCOMPARE(node.collection(), &collection);

        auto *child = new Node({{"title", "Child"}});
        const_cast<Node &>(node).addChild(child);
        QCOMPARE(children.count(), 1);
    }

    void plainListsBecomeLists()
    {
        const QVariantMap grandchild{{"title", "Deep"}, {"pageName", "PostListPage"}};
        const QVariantMap child{{"title", "Child"}, {"children", QVariantList{grandchild}}};
        const QVariantList rows{QVariantMap{{"name", "Ada"}}, QVariantMap{{"name", "Bo"}}};
        const Node node({{"children", QVariantList{child}}, {"collection", rows}});

        QVERIFY(node.children());
        Node *first = Node::fromVariant(node.children()->get(0));
        QVERIFY(first);
        QCOMPARE(first->title(), QStringLiteral("Child"));
        Node *deep = Node::fromVariant(first->children()->get(0));
        QVERIFY(deep);
        QCOMPARE(deep->pageClass().name(), QStringLiteral("PostListPage"));
        QVERIFY(node.collection());
        QCOMPARE(node.collection()->rows(), rows);
    }

    void recordCopiesEverything()
    {
        const QDateTime when(QDate(2013, 4, 5), QTime(6, 7, 8));
        Node node({{"id", 12},
                   {"icon", "news"},
                   {"name", "n"},
                   {"title", "Title"},
                   {"subtitle", "Sub"},
                   {"date_written", when},
                   {"abstract", "A"},
                   {"byline", "B"},
                   {"content", "<p>C</p>"},
                   {"resource", "posts-blog"},
                   {"image_normal_url", "http://i/1.jpg"},
                   {"url", "http://u"},
                   {"url_share", "http://s"},
                   {"metaType", "section"},
                   {"pageName", "PostListPage"},
                   {"pageSubtitle", "Blog"},
                   {"typeId", "3"},
                   {"collection", QVariantList{QVariantMap{{"name", "Ada"}}}}});
        node.setParam(QStringLiteral("own"), QStringLiteral("kept"));
        auto *child = new Node({{"title", "Child"}});
        node.addChild(child);
        child->addChild(new Node({{"title", "Grandchild"}}));

        const QVariantMap record = node.toRecord();
        QCOMPARE(record.keys(),
                 QStringList({"abstract",         "byline",       "children", "collection",
                              "content",          "date_written", "icon",     "id",
                              "image_normal_url", "metaType",     "name",     "pageName",
                              "pageSubtitle",     "pageTitle",    "params",   "resource",
                              "subtitle",         "title",        "url",      "url_share"}));
        QCOMPARE(record.value("id"), QVariant("12"));
        QCOMPARE(record.value("date_written").toDateTime(), when);
        QCOMPARE(record.value("pageTitle"), QVariant("Title"));
        QCOMPARE(record.value("pageSubtitle"), QVariant("Blog"));
        QCOMPARE(record.value("params").toMap(), (QVariantMap{{"typeId", "3"}, {"own", "kept"}}));
        QCOMPARE(record.value("collection").toList(), (QVariantList{QVariantMap{{"name", "Ada"}}}));
        const QVariantMap childRecord = record.value("children").toList().value(0).toMap();
        QCOMPARE(childRecord.value("title"), QVariant("Child"));
        QCOMPARE(childRecord.value("icon"), QVariant("news"));
        QCOMPARE(childRecord.value("children").toList().value(0).toMap().value("title"),
                 QVariant("Grandchild"));

        // A stored copy comes back as a node with the same fields and children.
        const Node again(record);
        QCOMPARE(again.pageClass().name(), QStringLiteral("PostListPage"));
        QCOMPARE(again.toRecord().value("children"), record.value("children"));
        QCOMPARE(again.date_written(), when);
    }

    void recordHoldsNoObjects()
    {
        Node node;
        QObject other;
        node.setParam(QStringLiteral("object"), QVariant::fromValue(&other));
        node.setParam(QStringLiteral("node"),
                      QVariant::fromValue(new Node({{"title", "In"}}, &node)));
        node.setCollection(
            new RowCollection({QVariant::fromValue(new Node({{"id", "5"}}, &node))}, &node));

        const QVariantMap record = node.toRecord();
        const QVariantMap params = record.value("params").toMap();
        QVERIFY(!params.value("object").isValid());
        QCOMPARE(params.value("node").toMap().value("title"), QVariant("In"));
        QCOMPARE(record.value("collection").toList().value(0).toMap().value("id"), QVariant("5"));
        QVERIFY(!record.value("children").isValid());
    }
};

QTEST_MAIN(tst_Node)
#include "tst_Node.moc"
