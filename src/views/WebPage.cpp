#include "views/WebPage.h"

WebPage::WebPage(QQuickItem *parent) : WebScreen(parent) { }

void WebPage::webViewLocationChanging(const QString &)
{
    setBusy(true);
}
