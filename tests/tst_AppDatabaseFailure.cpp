#include "QmlWarnings.h"
#include "SmallDisk.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "WendrelApplication.h"
#include "core/AppContext.h"
#include "core/FileSystem.h"
#include "core/RowCollection.h"
#include "database/Database.h"
#include "models/Node.h"
#include "navigators/MenuNavigator.h"
#include "navigators/PageNavigator.h"
#include "platform/QmlModule.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>
#include <memory>

// A content database that cannot be opened: the reader still starts, with
// its menu and empty screens, and stores nothing.
class tst_AppDatabaseFailure : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestStorage> m_storage;
    std::unique_ptr<SmallDisk> m_disk;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QString m_dbPath;

private slots:
    void initTestCase()
    {
        QmlWarnings::install();
        m_storage = std::make_unique<TestStorage>();
        m_disk = std::make_unique<SmallDisk>(m_storage->storageDirectory(), 1024 * 1024);
        if (!m_disk->isMounted())
            QSKIP(qPrintable(m_disk->reason()));
        // A folder where the database file belongs, on a disk that takes no
        // writes: it can be neither opened nor replaced by the seed.
        m_dbPath = FileSystem::localFilePath(Wendrel::DB_FILE_PATH);
        QVERIFY(QDir().mkpath(m_dbPath + QStringLiteral("/keep")));
        QVERIFY(m_disk->setReadOnly(true));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("content database cannot be opened"));
        m_engine = std::make_unique<QQmlApplicationEngine>();
        QmlModule::addImportPath(m_engine.get());
        m_engine->load(QmlModule::fileUrl(QStringLiteral("Main.qml")));
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_engine->rootObjects()
            .first()
            ->findChild<QQuickItem *>(QStringLiteral("shell"))
            ->setProperty("animate", false);
    }

    void cleanupTestCase()
    {
        m_engine.reset();
        m_disk.reset();
        m_storage.reset();
    }

    void startsWithoutTheDatabase()
    {
        Wendrel *app = Wendrel::instance();
        QVERIFY(app->isInitialized());
        QVERIFY(!app->isDatabaseOpen());
        QVERIFY(!AppContext::instance()->db()->conn().isOpen());
        QCOMPARE(app->state(), QStringLiteral("normal"));
        QVERIFY(app->rootMenu());
        QCOMPARE(Node::fromVariant(app->rootMenu()->children()->get(0))->title(),
                 QStringLiteral("Home"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(app->menuNavigator()->menuTitleBar()->title(),
                 AppContext::instance()->configText("menuNavigatorTitle"));
    }

    void drawerStillWorks()
    {
        Wendrel *app = Wendrel::instance();
        app->pageNavigator()->pageActionBar()->navButton()->tap();
        QCOMPARE(app->state(), QStringLiteral("menuEnabled"));
        QCOMPARE(app->pageNavigator()->x(), qreal(app->gutterWidth()));
        app->menuToggle();
        QCOMPARE(app->state(), QStringLiteral("normal"));
    }

    void screensOpenEmpty()
    {
        PageNavigator *pages = Wendrel::instance()->pageNavigator();
        // Home opened at start, without its stores.
        QCOMPARE(pages->length(), 1);
        pages->nav(new Node(QVariantMap{{"pageName", "ListPage"}, {"title", "Empty"}}));
        QCOMPARE(pages->length(), 2);
        QVERIFY(pages->backdrop()->empty());
    }

    void nothingIsStored()
    {
        QVERIFY(QFileInfo(m_dbPath).isDir());
        QCOMPARE(QDir(m_dbPath).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"keep"});
        QCOMPARE(QDir(m_storage->storageDirectory()).entryList(QDir::Files), QStringList());
    }
};

int main(int argc, char *argv[])
{
    WendrelApplication app(argc, argv);
    tst_AppDatabaseFailure test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_AppDatabaseFailure.moc"
