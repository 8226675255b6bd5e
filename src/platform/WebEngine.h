#pragma once

#include <QUrl>

// The browser engine behind the native web view. The reader does not link
// it: it is loaded with the request gate's library when the first web view
// is made (guardRequests), so a start that shows no web screen maps none of
// it. initialize() must run before the GUI application object is made, so
// that the engine can start that late.
class WebEngine
{
public:
    // Sets what the engine asks of the application before it is made, once;
    // later calls do nothing. As root the engine cannot start its sandbox,
    // so there (and only there) it runs without.
    static void initialize();
    static bool isInitialized();

    // Loads the engine, and from then on it fetches nothing for any page
    // but over the web and from the page itself: a packaged resource, a
    // local file or another scheme is blocked and logged. Runs once.
    static void guardRequests();
    // Whether a page may have the engine fetch url.
    static bool isFetchable(const QUrl &url);

    // The engine hands a link to a scheme it does not know (mailto:, tel:,
    // smb:, an app's own) to the system itself, past UrlOpener, when the
    // user taps it. This sets an engine view (a QQuickWebEngineView) to
    // refuse every such link, so nothing but web navigation happens in it.
    // Whether the policy is set.
    static bool refuseUnknownSchemes(QObject *engineView);
};
