#pragma once

#include "platform/DensityBitmap.h"

// The home picture of a drawer button, at three densities.
class MenuButtonIconHome : public DensityBitmap
{
    Q_OBJECT

public:
    static inline const QString ART = QStringLiteral("menu_button_home");

    explicit MenuButtonIconHome(QObject *parent = nullptr);
};
