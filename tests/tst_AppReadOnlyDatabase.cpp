#include "FixtureServer.h"
#include "QmlWarnings.h"
#include "SmallDisk.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "WendrelApplication.h"
#include "core/AppContext.h"
#include "core/RowCollection.h"
#include "database/Database.h"
#include "navigators/PageNavigator.h"
#include "platform/QmlModule.h"
#include "utils/AppUtil.h"
#include "views/StartPage.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <memory>

// A sound content database on a disk that takes no writes: the reader starts
// on it read-only and shows what it holds.
class tst_AppReadOnlyDatabase : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestStorage> m_storage;
    std::unique_ptr<SmallDisk> m_disk;
    std::unique_ptr<FixtureServer> m_server;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QStringList m_files;

private slots:
    void initTestCase()
    {
        QmlWarnings::install();
        m_storage = std::make_unique<TestStorage>();
        m_disk = std::make_unique<SmallDisk>(m_storage->storageDirectory(), 4 * 1024 * 1024);
        if (!m_disk->isMounted())
            QSKIP(qPrintable(m_disk->reason()));
        {
            Database earlier;
            earlier.init(Wendrel::DB_FILE_PATH, Wendrel::DB_SOURCE_FILE_PATH, AppUtil::version());
        }
        m_files = QDir(m_storage->storageDirectory()).entryList(QDir::Files);
        QVERIFY(m_disk->setReadOnly(true));
        // Syncs go no further than the loopback.
        m_server = std::make_unique<FixtureServer>();
        QVERIFY(m_server->isListening());
        m_server->useAsApi();

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("is read-only: its content is shown"));
        m_engine = std::make_unique<QQmlApplicationEngine>();
        QmlModule::addImportPath(m_engine.get());
        m_engine->load(QmlModule::fileUrl(QStringLiteral("Main.qml")));
        QVERIFY(!m_engine->rootObjects().isEmpty());
    }

    void cleanupTestCase()
    {
        m_engine.reset();
        m_server.reset();
        m_disk.reset();
        m_storage.reset();
    }

    void opensTheDatabaseReadOnly()
    {
        Wendrel *app = Wendrel::instance();
        QVERIFY(app->isInitialized());
        QVERIFY(app->isDatabaseOpen());
        QVERIFY(AppContext::instance()->db()->conn().isOpen());
        QVERIFY(AppContext::instance()->db()->isReadOnly());
    }

    void homeShowsTheStoredContent()
    {
        auto *home = qobject_cast<StartPage *>(Wendrel::instance()->pageNavigator()->activeView());
        QVERIFY(home);
        QVERIFY(home->listCollectionFeatured()->count() > 0);
        QVERIFY(home->listCollection()->count() > 0);
    }

    void nothingIsMovedOrMarked()
    {
        QCOMPARE(QDir(m_storage->storageDirectory()).entryList(QDir::Files), m_files);
    }
};

int main(int argc, char *argv[])
{
    WendrelApplication app(argc, argv);
    tst_AppReadOnlyDatabase test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_AppReadOnlyDatabase.moc"
