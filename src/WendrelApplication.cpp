#include "WendrelApplication.h"

#include "platform/DeviceFacts.h"
#include "platform/Fonts.h"
#include "platform/QmlModule.h"

#include <QDebug>
#include <QProcessEnvironment>
#include <QQmlApplicationEngine>

#include <exception>

WendrelApplication::WendrelApplication(int &argc, char **argv)
    : QGuiApplication(argc, argv)
{
}

bool WendrelApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        ++m_uncaughtErrors;
        qWarning().noquote() << QStringLiteral("Uncaught error while delivering an event to %1: %2")
                                    .arg(QString::fromLatin1(receiver ? receiver->metaObject()->className() : "nothing"),
                                         QString::fromUtf8(e.what()));
    } catch (...) {
        ++m_uncaughtErrors;
        qWarning().noquote() << QStringLiteral("Uncaught error while delivering an event to %1")
                                    .arg(QString::fromLatin1(receiver ? receiver->metaObject()->className() : "nothing"));
    }
    return false;
}

bool WendrelApplication::startShell(QQmlApplicationEngine &engine)
{
    // Device facts a desktop run asks for must be in place before first use.
    const QStringList problems =
        DeviceFacts::applyRunSettings(QProcessEnvironment::systemEnvironment(), arguments());
    for (const QString &problem : problems)
        qWarning().noquote() << problem;
    Fonts::registerAll();
    QmlModule::addImportPath(&engine);
    engine.load(QmlModule::fileUrl(QStringLiteral("Main.qml")));
    return !engine.rootObjects().isEmpty();
}
