#include "WendrelApplication.h"
#include "platform/WebEngine.h"

#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(WendrelPlugin)

int main(int argc, char *argv[])
{
    // The browser engine behind the web screens must be ready before the
    // application object is made.
    WebEngine::initialize();
    WendrelApplication app(argc, argv);
    QQmlApplicationEngine engine;
    if (const std::optional<int> stopped = app.startShell(engine))
        return *stopped;
    return app.exec();
}
