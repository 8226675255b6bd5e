#include "webengine/WebRequestGate.h"

#include <QQuickWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

#include <type_traits>

namespace {

class Gate : public QWebEngineUrlRequestInterceptor
{
public:
    Gate(WebRequestGate::Rule fetchable, WebRequestGate::Report blocked, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_fetchable(fetchable), m_blocked(blocked)
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (m_fetchable(info.requestUrl()))
            return;
        m_blocked(info.requestUrl());
        info.block(true);
    }

private:
    WebRequestGate::Rule m_fetchable;
    WebRequestGate::Report m_blocked;
};

} // namespace

extern "C" Q_DECL_EXPORT void wendrelInstallWebRequestGate(WebRequestGate::Rule fetchable,
                                                           WebRequestGate::Report blocked)
{
    // The web view shares the default profile; the gate lives as long as it.
    QQuickWebEngineProfile *profile = QQuickWebEngineProfile::defaultProfile();
    profile->setUrlRequestInterceptor(new Gate(fetchable, blocked, profile));
}

static_assert(std::is_same_v<decltype(&wendrelInstallWebRequestGate), WebRequestGate::Install>);
