#pragma once

#include "PostScreenHarness.h"
#include "WebPages.h"

#include "platform/NativeWebViewBase.h"
#include "views/WebPage.h"

#include <memory>

// The web screens' world: the post screens' world with the small web pages
// on its fixture server.
class WebScreenWorld : public PostScreenHarness
{
public:
    WebScreenWorld() : m_pagesServed(WebPages::install(*server)) { }

    bool ready() const { return m_pagesServed && PostScreenHarness::ready(); }

    // The address of a web fixture page on this world's server.
    QString address(const QString &path) const { return WebPages::address(*server, path); }

    // Opens the web screen on a record.
    WebPage *openWeb(const QVariantMap &init)
    {
        return openPage<WebPage>(QStringLiteral("WebPage"), init);
    }
    // Opens the web screen on a fixture page and waits until it has loaded;
    // log then holds the view's events.
    WebPage *openLoaded(const QString &path, std::unique_ptr<WebEventLog> &log)
    {
        WebPage *page = openWeb({{"url", address(path)}, {"pageTitle", "Web"}});
        if (!page || !page->webView())
            return nullptr;
        log = std::make_unique<WebEventLog>(page->webView());
        return log->waitFor("complete") ? page : nullptr;
    }

private:
    bool m_pagesServed;
};
