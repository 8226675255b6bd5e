#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "FixtureDataSet.h"
#include "FixtureServer.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("wendrel-fixture-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves canned content-API data on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (0: any free port)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption dataOption(QStringLiteral("data"),
                                        QStringLiteral("Data folder with routes.json files."),
                                        QStringLiteral("DIR"), FixtureDataSet::fixturesDirectory());
    parser.addOption(portOption);
    parser.addOption(dataOption);
    parser.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        err << "invalid port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }

    FixtureDataSet data(parser.value(dataOption));
    if (!data.load()) {
        err << data.error() << Qt::endl;
        return 2;
    }

    FixtureServer server(nullptr, quint16(port));
    if (!server.isListening()) {
        err << "cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    data.install(server);

    out << "apiUrl " << server.apiUrl() << Qt::endl;
    for (const QString &path : data.paths())
        out << "route " << path << Qt::endl;

    QObject::connect(&server, &FixtureServer::requestServed, &app,
                     [&out](const FixtureServer::Request &request) {
                         QStringList pairs;
                         for (const auto &[key, value] : request.query)
                             pairs.append(key + QLatin1Char('=') + value);
                         out << request.method << ' ' << request.path << ' '
                             << pairs.join(QLatin1Char('&')) << Qt::endl;
                     });
    return app.exec();
}
