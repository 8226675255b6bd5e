#include "platform/WebEngine.h"

#include "utils/Logging.h"

#include <QDebug>
#include <QQuickWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QtGlobal>
#include <QtWebView/QtWebView>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

bool &initialized()
{
    static bool done = false;
    return done;
}

class RequestGate : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (WebEngine::isFetchable(info.requestUrl()))
            return;
        qCWarning(lcPlatform).noquote()
            << QStringLiteral("The web engine blocked %1").arg(info.requestUrl().toDisplayString());
        info.block(true);
    }
};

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
    QtWebView::initialize();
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
    // The web view shares the default profile; the gate lives as long as it.
    QQuickWebEngineProfile *profile = QQuickWebEngineProfile::defaultProfile();
    profile->setUrlRequestInterceptor(new RequestGate(profile));
}
