#include "WendrelApplication.h"

#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(WendrelPlugin)

int main(int argc, char *argv[])
{
    WendrelApplication app(argc, argv);
    QQmlApplicationEngine engine;
    if (!app.startShell(engine))
        return 1;
    return app.exec();
}
