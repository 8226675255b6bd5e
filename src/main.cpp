#include "WendrelApplication.h"
#include "core/RunOptions.h"
#include "platform/WebEngine.h"

#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(WendrelPlugin)

int main(int argc, char *argv[])
{
    // Read before anything needs a display: help and a bad command line end
    // the run here.
    const RunOptions options = RunOptions::fromCommandLine(argc, argv);
    if (const std::optional<int> stopped = WendrelApplication::stopsAt(options))
        return *stopped;
    // The browser engine behind the web screens starts with the first of them;
    // what it asks of the application must be set before this is made.
    WebEngine::initialize();
    WendrelApplication app(argc, argv);
    QQmlApplicationEngine engine;
    if (const std::optional<int> stopped = app.startShell(engine, options))
        return *stopped;
    return app.exec();
}
