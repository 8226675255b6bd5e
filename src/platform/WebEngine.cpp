#include "platform/WebEngine.h"

#include "utils/Logging.h"
#include "webengine/WebRequestGate.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibrary>
#include <QQuickWindow>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

bool &initialized()
{
    static bool done = false;
    return done;
}

void reportBlocked(const QUrl &url)
{
    qCWarning(lcPlatform).noquote()
        << QStringLiteral("The web engine blocked %1").arg(url.toDisplayString());
}

} // namespace

void WebEngine::initialize()
{
    if (initialized())
        return;
    initialized() = true;
#ifdef Q_OS_UNIX
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    // What the engine asks of the application before it is made, so that it
    // can start late, in the middle of the run: one OpenGL context shared by
    // all windows, and Qt Quick on OpenGL.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGLRhi);
}

bool WebEngine::isInitialized()
{
    return initialized();
}

bool WebEngine::isFetchable(const QUrl &url)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("ws"),   QStringLiteral("wss"),
                                        QStringLiteral("data"), QStringLiteral("blob"),
                                        QStringLiteral("about")};
    return schemes.contains(url.scheme().toLower());
}

bool WebEngine::refuseUnknownSchemes(QObject *engineView)
{
    // The settings type is private to the engine; its properties are not.
    auto *settings = engineView ? engineView->property("settings").value<QObject *>() : nullptr;
    if (!settings
        || !settings->setProperty("unknownUrlSchemePolicy",
                                  QStringLiteral("DisallowUnknownUrlSchemes"))) {
        qCWarning(lcPlatform, "The web engine's policy for unknown schemes cannot be set");
        return false;
    }
    return true;
}

void WebEngine::guardRequests()
{
    static bool guarded = false;
    if (guarded)
        return;
    guarded = true;
    // Loading the gate's library loads the engine.
    QLibrary library(QStringLiteral(WENDREL_WEBENGINE_LIBRARY));
    auto install =
        reinterpret_cast<WebRequestGate::Install>(library.resolve(WebRequestGate::INSTALL));
    if (!install) {
        qCWarning(lcPlatform).noquote()
            << QStringLiteral("The web engine cannot be loaded: %1").arg(library.errorString());
        return;
    }
    install(&WebEngine::isFetchable, &reportBlocked);
}
