#pragma once

#include "../navigators/QuickShell.h"
#include "FixtureDataSet.h"
#include "FixtureServer.h"
#include "TestClock.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "components/PageActionBar.h"
#include "components/TypedButton.h"
#include "core/AppContext.h"
#include "database/AppSyncHelper.h"
#include "database/BaseDAO.h"
#include "database/DAOEvent.h"
#include "database/Database.h"
#include "models/Node.h"
#include "navigators/MenuNavigator.h"
#include "navigators/PageNavigator.h"
#include "utils/AppUtil.h"
#include "views/ListPage.h"

#include "database/Sqlite.h"
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// The post screens' world: a copy of the seed database, the content API's
// fixture data on a local server, the pinned clock and both navigators in
// an offscreen window.
class PostScreenHarness
{
public:
    static inline const QDateTime START = QDateTime(QDate(2025, 5, 10), QTime(12, 0), Qt::UTC);

    PostScreenHarness()
        : storage(std::make_unique<TestStorage>()), clock(std::make_unique<TestClock>(START)),
          server(std::make_unique<FixtureServer>())
    {
        AppContext::instance()->db()->init("local.db", "assets/database/base.db",
                                           AppUtil::version());
        FixtureDataSet content(FixtureDataSet::fixturesDirectory() + "/corvane");
        if (!content.load())
            qFatal("fixture data: %s", qPrintable(content.error()));
        content.install(*server);
        server->useAsApi();
        shell = std::make_unique<QuickShell>(
            "MenuNavigator { objectName: \"menu\"; anchors.fill: parent }\n"
            "PageNavigator { objectName: \"pages\"; anchors.fill: parent; transitionsEnabled: "
            "false }");
        pages = shell->find<PageNavigator>(QStringLiteral("pages"));
        menu = shell->find<MenuNavigator>(QStringLiteral("menu"));
        Wendrel::instance()->setShell(menu, nullptr, pages, nullptr);
        Wendrel::instance()->setMenuEnabled(false);
    }

    ~PostScreenHarness()
    {
        Wendrel::instance()->setShell(nullptr, nullptr, nullptr, nullptr);
        shell.reset();
        server.reset();
        clock.reset();
        storage.reset();
    }

    // Gives the window and its root item size.
    void sizeWindow(const QSize &size)
    {
        auto *root = qobject_cast<QQuickItem *>(shell->root());
        root->setSize(size);
        root->window()->resize(size);
    }

    bool ready() const { return pages && menu && server->isListening(); }

    Node *node(const QVariantMap &init) { return new Node(init, shell->root()); }

    // Opens the node and ends the navigator's activation wait.
    template<typename T>
    T *open(Node *next)
    {
        pages->nav(next);
        settleActivation();
        return top<T>();
    }

    // Opens a node of the screen pageName with init's values.
    template<typename T>
    T *openPage(const QString &pageName, QVariantMap init = {})
    {
        init.insert(QStringLiteral("pageName"), pageName);
        return open<T>(node(init));
    }

    template<typename T>
    T *top() const
    {
        return qobject_cast<T *>(pages->viewAt(pages->length() - 1));
    }

    TypedButton *actionButton() const { return pages->pageActionBar()->actionButton(); }

    void settleActivation()
    {
        for (QTimer *timer : pages->pendingTimers(PageNavigator::ACTIVATE_TIMER))
            QMetaObject::invokeMethod(timer, "timeout");
    }

    static bool fire(QTimer *timer)
    {
        if (!timer)
            return false;
        QMetaObject::invokeMethod(timer, "timeout");
        return true;
    }

    // Records a finished sync of resource, minutes ago.
    void recordSync(const QString &resource, double minutesAgo)
    {
        clock->set(START.addMSecs(qint64(-minutesAgo * 60000)));
        AppSyncHelper(resource).setRowsProcessed(1);
        clock->set(START);
    }

    // Waits for the store's next event of type (its sync completion).
    static bool syncCompleted(BaseDAO *store, const QString &type = DAOEvent::POSTS_SYNC_COMPLETE)
    {
        QSignalSpy spy(store, &BaseDAO::daoEvent);
        for (int i = 0; i < 100; ++i) {
            for (const QList<QVariant> &args : std::as_const(spy)) {
                if (args.first().value<DAOEvent>().type() == type)
                    return true;
            }
            spy.wait(50);
        }
        return false;
    }

    // Runs one statement on the content database with bound values.
    static bool run(const QString &sql, const QVariantMap &values = {})
    {
        SqliteStatement query(AppContext::instance()->db()->conn());
        if (!query.prepare(sql))
            return false;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            query.bindValue(':' + it.key(), it.value());
        return query.exec();
    }

    QQuickWindow *window() const { return pages->window(); }
    // A click at point, in window coordinates.
    void tapAt(const QPoint &point) const
    {
        QTest::mouseClick(window(), Qt::LeftButton, {}, point);
    }

    // Scrolls the screen's "scroller" until row index of list is in the
    // window, then clicks the row's centre. False when there is no such row
    // or it cannot be brought into view.
    bool tapRow(QQuickItem *screen, QQuickItem *list, int index) const
    {
        QQuickItem *row = nullptr;
        auto *scroller = screen->findChild<QQuickItem *>(QStringLiteral("scroller"));
        if (!list || !scroller
            || !QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                          Q_ARG(int, index))
            || !row)
            return false;
        auto *content = scroller->property("contentItem").value<QQuickItem *>();
        const qreal top = row->mapToItem(content, QPointF()).y();
        const qreal room = content->height() - scroller->height();
        scroller->setProperty("contentY", qBound(0.0, top, qMax(0.0, room)));
        QCoreApplication::processEvents();
        const QPoint centre = row->mapToScene(QPointF(row->width(), row->height()) / 2).toPoint();
        if (centre.y() <= 0 || centre.y() >= window()->height())
            return false;
        tapAt(centre);
        return true;
    }

    // The devices looks are grabbed on: phones at 160, 240 and 320 dpi and
    // a tablet, as the columns density and screen of a data table.
    static void lookDevices()
    {
        QTest::addColumn<int>("density");
        QTest::addColumn<QSize>("screen");
        QTest::newRow("160") << 160 << QSize(320, 533);
        QTest::newRow("240") << 240 << QSize(480, 800);
        QTest::newRow("320") << 320 << QSize(640, 1066);
        QTest::newRow("tablet") << 160 << QSize(800, 1280);
    }

    // Gives the window and the shell the device's screen size.
    bool resizeTo(const QSize &screen) const
    {
        auto *root = qobject_cast<QQuickItem *>(shell->root());
        if (!root || !root->window())
            return false;
        root->setSize(screen);
        root->window()->resize(screen);
        return true;
    }

    // Writes the window to <folder>/<name>.png, to be looked at.
    bool look(const QString &name, const QString &folder = QStringLiteral("post-screens")) const
    {
        auto *item = qobject_cast<QQuickItem *>(shell->root());
        if (!item || !item->window())
            return false;
        QCoreApplication::processEvents();
        const QImage shot = item->window()->grabWindow();
        QDir().mkpath(folder);
        return !shot.isNull() && shot.save(QStringLiteral("%1/%2.png").arg(folder, name));
    }

    QList<FixtureServer::Request> postRequests() const
    {
        return server->requests(FixtureServer::API_PATH + "post.cfc");
    }

    static QStringList ids(const QVariantList &rows)
    {
        QStringList list;
        for (const QVariant &row : rows)
            list << row.toMap().value(QStringLiteral("id")).toString();
        return list;
    }

    std::unique_ptr<TestStorage> storage;
    std::unique_ptr<TestClock> clock;
    std::unique_ptr<FixtureServer> server;
    std::unique_ptr<QuickShell> shell;
    PageNavigator *pages = nullptr;
    MenuNavigator *menu = nullptr;
};
