#pragma once

#include "platform/DensityBitmap.h"

// The bookmark picture of a drawer button, at three densities.
class MenuButtonIconBookmark : public DensityBitmap
{
    Q_OBJECT

public:
    static inline const QString ART = QStringLiteral("menu_button_bookmark");

    explicit MenuButtonIconBookmark(QObject *parent = nullptr);
};
