#include "WendrelApplication.h"

#include "Wendrel.h"
#include "core/RunOptions.h"
#include "platform/Fonts.h"
#include "platform/QmlModule.h"
#include "utils/Logging.h"

#include <QDebug>
#include <QQmlApplicationEngine>

#include <cstdio>
#include <exception>

WendrelApplication::WendrelApplication(int &argc, char **argv) : QGuiApplication(argc, argv) { }

bool WendrelApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        ++m_uncaughtErrors;
        qCWarning(lcShell).noquote()
            << QStringLiteral("Uncaught error while delivering an event to %1: %2")
                   .arg(QString::fromLatin1(receiver ? receiver->metaObject()->className()
                                                     : "nothing"),
                        QString::fromUtf8(e.what()));
    } catch (...) {
        ++m_uncaughtErrors;
        qCWarning(lcShell).noquote()
            << QStringLiteral("Uncaught error while delivering an event to %1")
                   .arg(QString::fromLatin1(receiver ? receiver->metaObject()->className()
                                                     : "nothing"));
    }
    return false;
}

std::optional<int> WendrelApplication::stopsAt(const RunOptions &options)
{
    for (const QString &warning : options.warnings())
        qCWarning(lcShell).noquote() << warning;
    switch (options.outcome()) {
    case RunOptions::Outcome::Help:
        std::fputs(qPrintable(options.message()), stdout);
        return 0;
    case RunOptions::Outcome::Error:
        std::fprintf(stderr, "%s\n", qPrintable(options.message()));
        return USAGE_ERROR;
    case RunOptions::Outcome::Run:
        break;
    }
    return std::nullopt;
}

std::optional<int> WendrelApplication::startShell(QQmlApplicationEngine &engine,
                                                  const RunOptions &options)
{
    // Device facts a desktop run asks for must be in place before first use.
    options.applyFacts();
    if (const auto size = options.size()) {
        Wendrel::instance()->setWidth(size->width());
        Wendrel::instance()->setHeight(size->height());
    }
    Fonts::registerAll();
    QmlModule::addImportPath(&engine);
    engine.load(QmlModule::fileUrl(QStringLiteral("Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return std::nullopt;
}
