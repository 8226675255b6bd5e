#include "QuickFixture.h"
#include "TestDevice.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "WendrelApplication.h"
#include "core/AppContext.h"
#include "core/RowCollection.h"
#include "models/Node.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <stdexcept>

namespace {

Node *at(RowCollection *list, int i)
{
    return list ? Node::fromVariant(list->get(i)) : nullptr;
}

QStringList titles(Node *node)
{
    QStringList out;
    for (int i = 0; node->children() && i < node->children()->count(); ++i) {
        Node *child = at(node->children(), i);
        out << (child->title().isEmpty() ? child->pageTitle() : child->title());
    }
    return out;
}

// Throws out of its own event handler, as a faulty handler would.
class Faulty : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("handler failed");
        return QObject::event(e);
    }
};

} // namespace

class tst_AppShell : public QObject
{
    Q_OBJECT

private slots:
    void startsDisabled()
    {
        QCOMPARE(Wendrel::instance()->state(), QStringLiteral("disabled"));
        QVERIFY(!Wendrel::instance()->menuEnabled());
        QVERIFY(!Wendrel::instance()->isDragging());
    }

    void menuEnabledChangesStateFirst()
    {
        Wendrel *app = Wendrel::instance();
        QStringList order;
        auto c1 = connect(
            app, &Wendrel::stateChanging, this, [&](const QString &from, const QString &to) {
                order << QStringLiteral("changing %1>%2 (%3)").arg(from, to, app->state());
            });
        auto c2 = connect(app, &Wendrel::stateChanged, this,
                          [&] { order << QStringLiteral("changed ") + app->state(); });
        auto c3 = connect(app, &Wendrel::menuEnabledChanged, this, [&] {
            order << QStringLiteral("menuEnabled %1").arg(app->menuEnabled());
        });
        app->menuToggle();
        app->setMenuEnabled(true);
        app->menuToggle();
        disconnect(c1);
        disconnect(c2);
        disconnect(c3);
        QCOMPARE(order,
                 QStringList({"changing disabled>menuEnabled (disabled)", "changed menuEnabled",
                              "menuEnabled 1", "changing menuEnabled>normal (menuEnabled)",
                              "changed normal", "menuEnabled 0"}));
    }

    void menuTree_data()
    {
        QTest::addColumn<bool>("debug");
        QTest::addColumn<QStringList>("entries");
        const QStringList release{"Home",          "The Kesh", "News",
                                  "Valdren Floor", "Social",   "My Items"};
        QTest::newRow("release") << false << release;
        QTest::newRow("debug") << true << (QStringList(release) << "MGMT");
    }
    void menuTree()
    {
        QFETCH(bool, debug);
        QFETCH(QStringList, entries);
        TestDevice device;
        device.setDebug(debug);
        Wendrel *app = Wendrel::instance();
        const AppContext *context = AppContext::instance();
        std::unique_ptr<Node> root(app->buildMenu(nullptr));
        QCOMPARE(root->pageName(), QStringLiteral("MenuListPage"));
        QCOMPARE(root->metaType(), QStringLiteral("root"));
        QCOMPARE(titles(root.get()), entries);
        RowCollection *top = root->children();

        Node *home = at(top, 0);
        QCOMPARE(home->pageName(), QStringLiteral("StartPage"));
        QCOMPARE(home->icon(), QStringLiteral("home"));
        QVERIFY(!home->pageTitle().isNull());
        QVERIFY(home->pageTitle().isEmpty());
        QStringList all, recent;
        for (int n = 1; n <= 13; ++n) {
            all << context->contentType(n);
            if (n != 2 && n != 11)
                recent << context->contentType(n);
        }
        QCOMPARE(home->param("featuredTypeId").toString(), all.join(','));
        QCOMPARE(home->param("typeId").toString(), recent.join(','));
        for (const QString &id : all)
            QVERIFY(
                QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                    .match(id)
                    .hasMatch());

        Node *kesh = at(top, 1);
        QCOMPARE(kesh->metaType(), QStringLiteral("section"));
        QCOMPARE(titles(kesh), QStringList({"About", "From the Leader", "From the Conference"}));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(at(kesh->children(), i)->icon(), QStringLiteral("people"));
        QCOMPARE(at(kesh->children(), 0)->name(), QStringLiteral("about"));
        QCOMPARE(at(kesh->children(), 1)->param("typeId").toString(), context->contentType(1));
        QCOMPARE(at(kesh->children(), 1)->pageTitle(), QStringLiteral("From the Leader"));
        QCOMPARE(at(kesh->children(), 2)->resource(), QStringLiteral("posts-our-view"));

        Node *news = at(top, 2);
        QCOMPARE(titles(news), QStringList({"In the News", "Press Releases",
                                            "Dravonis: Three Years of Broken Promises"}));
        Node *dravonis = at(news->children(), 2);
        QCOMPARE(dravonis->pageName(), QStringLiteral("NodeListPage"));
        QCOMPARE(titles(dravonis),
                 QStringList({"Broken Promises", "Multimedia", "Press Releases", "In the News"}));
        const int dravonisTypes[] = {5, 7, 8, 6};
        for (int i = 0; i < 4; ++i) {
            Node *entry = at(dravonis->children(), i);
            QCOMPARE(entry->icon(), QStringLiteral("news"));
            QCOMPARE(entry->param("typeId").toString(), context->contentType(dravonisTypes[i]));
            QVERIFY(entry->resource().startsWith(QStringLiteral("posts-dravonis-year-three-")));
        }

        Node *floor = at(top, 3);
        QCOMPARE(floor->icon(), QStringLiteral("policies"));
        QCOMPARE(at(floor->children(), 1)->param("typeId").toString(), context->contentType(11));

        Node *social = at(top, 4);
        QCOMPARE(titles(social),
                 QStringList({"Facebook", "Twitter", "YouTube", "Videos", "Photo Gallery"}));
        QCOMPARE(at(social->children(), 0)->url(), context->configText("facebookUrl"));
        QCOMPARE(at(social->children(), 1)->url(), context->configText("twitterUrl"));
        Node *youtube = at(social->children(), 2);
        QVERIFY(youtube->title().isEmpty());
        QCOMPARE(youtube->pageTitle(), QStringLiteral("YouTube"));
        QCOMPARE(youtube->param("userName").toString(), context->configText("youTubeUserName"));
        QCOMPARE(youtube->param("uploads").toBool(), true);
        Node *gallery = at(social->children(), 4);
        QCOMPARE(gallery->param("parentId").toString(), context->setting("galleriesParentId"));
        QCOMPARE(gallery->param("includeSelf").toBool(), true);
        QCOMPARE(gallery->resource(), QStringLiteral("pages-galleries"));

        Node *mine = at(top, 5);
        QCOMPARE(titles(mine), QStringList({"Bookmarks"}));
        QCOMPARE(at(mine->children(), 0)->icon(), QStringLiteral("bookmark"));
        QCOMPARE(at(mine->children(), 0)->pageName(), QStringLiteral("BookmarkListPage"));

        if (debug) {
            Node *mgmt = at(top, 6);
            QCOMPARE(mgmt->param("displayMeta").toBool(), true);
            QCOMPARE(titles(mgmt),
                     QStringList({"Types", "Blocks", "Images", "Labels", "Pages", "Posts"}));
            Node *posts = at(mgmt->children(), 5);
            QVERIFY(posts->resource().isEmpty());
            QVERIFY(!posts->params().contains("typeId"));
        }

        // The two records attached nowhere.
        const QList<Node *> loose =
            root->findChildren<Node *>(QString(), Qt::FindDirectChildrenOnly);
        auto tweets = std::find_if(loose.begin(), loose.end(),
                                   [](Node *n) { return n->pageName() == "TweetListPage"; });
        QVERIFY(tweets != loose.end());
        QCOMPARE((*tweets)->param("screenName").toString(),
                 AppContext::instance()->configText("twitterScreenName"));
        QVERIFY(std::any_of(loose.begin(), loose.end(), [](Node *n) {
            return n->metaType() == "buttonDrawer" && !n->children();
        }));
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("answered");
        QTest::newRow("Back") << int(Qt::Key_Back) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << true;
        QTest::newRow("Menu") << int(Qt::Key_Menu) << true;
        QTest::newRow("F2") << int(Qt::Key_F2) << true;
        QTest::newRow("other") << int(Qt::Key_A) << false;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(bool, answered);
        TestStorage storage;
        Wendrel *app = Wendrel::instance();
        app->initialize();
        app->setMenuEnabled(false);
        QWindow window;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
        // Without a page stack, Back toggles the drawer as on the last screen.
        QCOMPARE(app->menuEnabled(), answered);
        QCOMPARE(app->keyDown(key), answered);
        QCOMPARE(app->menuEnabled(), false);
    }

    // A focused field keeps Backspace for its editing; Escape still goes back.
    void textFieldKeepsBackspace_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("back");
        QTest::newRow("Backspace in a field") << false << int(Qt::Key_Backspace) << "ab" << false;
        QTest::newRow("Backspace in a read-only field")
            << true << int(Qt::Key_Backspace) << "abc" << true;
        QTest::newRow("Escape in a field") << false << int(Qt::Key_Escape) << "abc" << true;
    }
    void textFieldKeepsBackspace()
    {
        QFETCH(bool, readOnly);
        QFETCH(int, key);
        TestStorage storage;
        Wendrel *app = Wendrel::instance();
        app->initialize();
        app->setMenuEnabled(false);
        QuickFixture fixture;
        auto *field = fixture.make(
            "import QtQuick\nTextInput { width: 200; height: 40; text: \"abc\"; readOnly: "
            + QByteArray(readOnly ? "true" : "false") + " }");
        QVERIFY2(field, qPrintable(fixture.error()));
        field->forceActiveFocus();
        field->setProperty("cursorPosition", 3);
        QVERIFY(field->hasActiveFocus());
        QTest::keyClick(&fixture.view, Qt::Key(key));
        QTEST(field->property("text").toString(), "text");
        QTEST(app->menuEnabled(), "back");
        app->setMenuEnabled(false);
    }

    void uncaughtErrorsAreSwallowed()
    {
        auto *app = qobject_cast<WendrelApplication *>(QCoreApplication::instance());
        QVERIFY(app);
        Faulty faulty;
        const int before = app->uncaughtErrorCount();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Uncaught error .*handler failed"));
        QEvent event(QEvent::User);
        QCOMPARE(QCoreApplication::sendEvent(&faulty, &event), false);
        QCOMPARE(app->uncaughtErrorCount(), before + 1);
        // And the application goes on delivering.
        QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Uncaught error .*handler failed"));
        QCoreApplication::sendPostedEvents(&faulty, QEvent::User);
        QCOMPARE(app->uncaughtErrorCount(), before + 2);
    }
};

int main(int argc, char *argv[])
{
    WendrelApplication app(argc, argv);
    tst_AppShell test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_AppShell.moc"
