#pragma once

#include "platform/DensityBitmap.h"

// The refresh picture of a typed button, at three densities.
class TypedButtonIconRefresh : public DensityBitmap
{
    Q_OBJECT

public:
    static inline const QString ART = QStringLiteral("typed_button_refresh");

    explicit TypedButtonIconRefresh(QObject *parent = nullptr);
};
