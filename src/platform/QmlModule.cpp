#include "platform/QmlModule.h"

#include <QQmlEngine>

void QmlModule::addImportPath(QQmlEngine *engine)
{
    if (engine && !engine->importPathList().contains(IMPORT_PATH))
        engine->addImportPath(IMPORT_PATH);
}

QUrl QmlModule::fileUrl(const QString &path)
{
    return QUrl(IMPORT_PATH + QStringLiteral("/Wendrel/") + path);
}
