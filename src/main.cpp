#include "Wendrel.h"
#include "WendrelApplication.h"
#include "platform/DeviceFacts.h"
#include "platform/Fonts.h"
#include "platform/QmlModule.h"

#include <QProcessEnvironment>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(WendrelPlugin)

int main(int argc, char *argv[])
{
    WendrelApplication app(argc, argv);
    // Device facts a desktop run asks for must be in place before first use.
    const QStringList problems =
        DeviceFacts::applyRunSettings(QProcessEnvironment::systemEnvironment(), app.arguments());
    for (const QString &problem : problems)
        qWarning().noquote() << problem;
    Fonts::registerAll();
    QQmlApplicationEngine engine;
    QmlModule::addImportPath(&engine);
    engine.load(QmlModule::fileUrl(QStringLiteral("Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
