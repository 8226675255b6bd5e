#pragma once

#include "PostScreenHarness.h"
#include "WebPages.h"

// The web screens' world: the post screens' world with the small web pages
// on its fixture server.
class WebScreenWorld : public PostScreenHarness
{
public:
    WebScreenWorld() : m_pagesServed(WebPages::install(*server)) { }

    bool ready() const { return m_pagesServed && PostScreenHarness::ready(); }

    // The address of a web fixture page on this world's server.
    QString address(const QString &path) const { return WebPages::address(*server, path); }

private:
    bool m_pagesServed;
};
