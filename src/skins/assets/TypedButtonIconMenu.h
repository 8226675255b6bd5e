#pragma once

#include "platform/DensityBitmap.h"

// The menu picture of a typed button, at three densities.
class TypedButtonIconMenu : public DensityBitmap
{
    Q_OBJECT

public:
    static inline const QString ART = QStringLiteral("typed_button_menu");

    explicit TypedButtonIconMenu(QObject *parent = nullptr);
};
