// Compiled into every test executable, so the static QML plugin is always
// linked and what the browser engine asks of the application is set before
// the test's application object is made (any screen may open a web screen).
#include "platform/WebEngine.h"

#include <QQmlExtensionPlugin>
Q_IMPORT_QML_PLUGIN(WendrelPlugin)

namespace {
const bool webEngineReady = (WebEngine::initialize(), true);
}
