#include "FixtureServer.h"
#include "QuickFixture.h"
#include "ReaderProgram.h"
#include "Wendrel.h"
#include "com/services/flickr/FlickrService.h"
#include "core/AppContext.h"
#include "platform/SkinnableComponent.h"
#include "utils/Logging.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

struct Logged
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<Logged> *g_logged = nullptr;

void record(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_logged->append({type, QByteArray(context.category), text});
}

// Takes every message that gets past the rules while it lives.
class LogRecorder
{
public:
    LogRecorder()
    {
        g_logged = &logged;
        m_previous = qInstallMessageHandler(record);
    }
    ~LogRecorder()
    {
        qInstallMessageHandler(m_previous);
        g_logged = nullptr;
    }

    QList<Logged> of(const char *category) const
    {
        QList<Logged> found;
        for (const Logged &entry : logged)
            if (entry.category == category)
                found << entry;
        return found;
    }

    QList<Logged> logged;

private:
    QtMessageHandler m_previous = nullptr;
};

// A component whose skin cannot be made: a real warning of the platform layer.
void makeSkinlessComponent()
{
    QuickFixture f;
    SkinnableComponent *host = f.make<SkinnableComponent>(
        "import Wendrel\nSkinnableComponent { skinClass: \"NoSuchSkin\" }");
    QVERIFY(host);
    QVERIFY(host->hasSkinError());
}

} // namespace

class tst_Logging : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void oneCategoryPerLayer_data()
    {
        QTest::addColumn<int>("layer");
        QTest::addColumn<QString>("name");
        QTest::newRow("database") << 0 << "wendrel.database";
        QTest::newRow("network") << 1 << "wendrel.network";
        QTest::newRow("platform") << 2 << "wendrel.platform";
        QTest::newRow("shell") << 3 << "wendrel.shell";
        QTest::newRow("screens") << 4 << "wendrel.screens";
    }
    void oneCategoryPerLayer()
    {
        QFETCH(int, layer);
        const QLoggingCategory *layers[] = {&lcDatabase(), &lcNetwork(), &lcPlatform(), &lcShell(),
                                            &lcScreens()};
        const QLoggingCategory *category = layers[layer];
        QTEST(QString::fromLatin1(category->categoryName()), "name");
        // Warnings and information by default; debug only when a rule asks.
        QVERIFY(category->isWarningEnabled());
        QVERIFY(category->isInfoEnabled());
        QVERIFY(!category->isDebugEnabled());
        QLoggingCategory::setFilterRules(QStringLiteral("wendrel.*.debug=true"));
        QVERIFY(category->isDebugEnabled());
    }

    void aRuleTurnsALayerOff()
    {
        {
            LogRecorder log;
            makeSkinlessComponent();
            QCOMPARE(log.of("wendrel.platform").size(), 1);
            QVERIFY(log.of("wendrel.platform")
                        .constFirst()
                        .text.contains(QStringLiteral("NoSuchSkin")));
        }
        QLoggingCategory::setFilterRules(QStringLiteral("wendrel.platform.warning=false"));
        LogRecorder log;
        makeSkinlessComponent();
        QVERIFY(log.of("wendrel.platform").isEmpty());
    }

    // Turned on, the network layer tells what each request asked and got,
    // without the query that may hold a key.
    void aRuleTurnsTheNetworkTraceOn()
    {
        FixtureServer server;
        QVERIFY(server.isListening());
        server.route(QStringLiteral("/services/rest"),
                     FixtureServer::Answer::json(R"({"photos":{"photo":[]}})"));
        AppContext::instance()->overrideSetting(QStringLiteral("flickrApiHost"),
                                                QStringLiteral("127.0.0.1:%1").arg(server.port()));
        QLoggingCategory::setFilterRules(QStringLiteral("wendrel.network.debug=true"));

        LogRecorder log;
        FlickrService service;
        QSignalSpy answered(&service, &FlickrService::serviceResult);
        service.getPublicPhotos(QStringLiteral("secret-key"), QStringLiteral("someone"));
        QVERIFY(FixtureServer::waitFor(answered, 1));

        const QList<Logged> trace = log.of("wendrel.network");
        QCOMPARE(trace.size(), 2);
        QCOMPARE(trace.at(0).type, QtDebugMsg);
        QVERIFY2(trace.at(0).text.contains(
                     QStringLiteral("asks http://127.0.0.1:%1/services/rest").arg(server.port())),
                 qPrintable(trace.at(0).text));
        QVERIFY2(trace.at(1).text.contains(QStringLiteral("answered with status 200")),
                 qPrintable(trace.at(1).text));
        for (const Logged &entry : log.logged)
            QVERIFY2(!entry.text.contains(QStringLiteral("secret-key")), qPrintable(entry.text));
    }

    // QT_LOGGING_RULES reaches the running reader: its start-up warning of
    // an unusable environment value goes, and with it nothing else.
    void theEnvironmentRulesTheReader_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("warned");
        QTest::newRow("no rules") << QString() << true;
        QTest::newRow("shell off") << "wendrel.shell.warning=false" << false;
        QTest::newRow("another layer off") << "wendrel.network.warning=false" << true;
    }
    void theEnvironmentRulesTheReader()
    {
        QFETCH(QString, rules);
        QFETCH(bool, warned);

        QProcess reader;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WENDREL_DPI"), QStringLiteral("dense"));
        if (rules.isEmpty())
            environment.remove(QStringLiteral("QT_LOGGING_RULES"));
        else
            environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
        reader.setProcessEnvironment(environment);
        reader.start(ReaderProgram::path(), {QStringLiteral("--help")});
        QVERIFY2(reader.waitForFinished(60000), qPrintable(reader.errorString()));
        QCOMPARE(reader.exitCode(), 0);
        const QString err = QString::fromLocal8Bit(reader.readAllStandardError());
        QCOMPARE(err.contains(QStringLiteral("Ignoring WENDREL_DPI: cannot use \"dense\"")),
                 warned);
    }
};

QTEST_MAIN(tst_Logging)
#include "tst_Logging.moc"
