#pragma once

#include "views/WebScreen.h"

#include <QtQml/qqmlregistration.h>

// A web address (the social entries of the menu, links tapped in rich text,
// attached files), or an HTML string that a subclass supplies, in the
// native web view. The busy state shows each time the page starts to go
// elsewhere, until it has loaded.
class WebPage : public WebScreen
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WebPage(QQuickItem *parent = nullptr);

protected:
    void webViewLocationChanging(const QString &location) override;
};
