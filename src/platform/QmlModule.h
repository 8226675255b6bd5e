#pragma once

#include <QString>
#include <QUrl>

class QQmlEngine;

// The Wendrel QML module as an engine reaches it. The module is built into the
// resources under qrc:/qt/qml, a folder Qt 6.4 does not search by itself:
// without it only the module's C++ types can be made by name, not its QML files.
class QmlModule
{
public:
    static inline const QString IMPORT_PATH = QStringLiteral("qrc:/qt/qml");

    // Lets engine find every type of the module; a second call adds nothing.
    static void addImportPath(QQmlEngine *engine);

    // A file of the module by its path inside it ("Main.qml").
    static QUrl fileUrl(const QString &path);
};
