// Compiled into every test executable, so the static QML plugin is always linked.
#include <QQmlExtensionPlugin>
Q_IMPORT_QML_PLUGIN(WendrelPlugin)
