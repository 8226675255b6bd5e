#pragma once

#include "QuickFixture.h"

// The window of the platform tests: snippets and file names resolve against
// tests/platform/qml/.
class PlatformFixture : public QuickFixture
{
public:
    PlatformFixture() : QuickFixture(QSize(480, 800), qmlUrl(QStringLiteral("snippet.qml"))) { }

    static QUrl qmlUrl(const QString &file = QString())
    {
        return QUrl::fromLocalFile(QStringLiteral(WENDREL_SOURCE_DIR "/tests/platform/qml/")
                                   + file);
    }
};
