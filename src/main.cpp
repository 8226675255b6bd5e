#include "platform/DeviceFacts.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(WendrelPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Device facts a desktop run asks for must be in place before first use.
    const QStringList problems =
        DeviceFacts::applyRunSettings(QProcessEnvironment::systemEnvironment(), app.arguments());
    for (const QString &problem : problems)
        qWarning().noquote() << problem;
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Wendrel/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
