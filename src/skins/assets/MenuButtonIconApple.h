#pragma once

#include "platform/DensityBitmap.h"

// The apple picture of a drawer button, at three densities.
class MenuButtonIconApple : public DensityBitmap
{
    Q_OBJECT

public:
    static inline const QString ART = QStringLiteral("menu_button_apple");

    explicit MenuButtonIconApple(QObject *parent = nullptr);
};
