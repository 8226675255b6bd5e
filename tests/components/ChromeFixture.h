#pragma once

#include "QuickFixture.h"
#include "platform/Fonts.h"

// The window of the chrome's components and skins, with the embedded fonts
// registered. Snippets get "import QtQuick; import Wendrel" put in front.
class ChromeFixture : public QuickFixture
{
public:
    explicit ChromeFixture(const QSize &size = QSize(480, 800))
        : QuickFixture(size, QUrl(QStringLiteral("qrc:/chrome-test/snippet.qml")))
    {
        Fonts::registerAll();
    }

    template<typename T = QQuickItem>
    T *make(const QByteArray &body)
    {
        return QuickFixture::make<T>("import QtQuick\nimport Wendrel\n" + body);
    }
};
