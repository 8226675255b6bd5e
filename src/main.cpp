#include "Wendrel.h"
#include "WendrelApplication.h"
#include "platform/DeviceFacts.h"
#include "platform/Fonts.h"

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
    // Qt 6.4 does not look for the module's QML types in the resources by itself.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Wendrel/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
