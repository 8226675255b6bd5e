#include "WendrelApplication.h"

#include <QDebug>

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
