#pragma once

#include "platform/DensityBitmap.h"

// The overflow picture of a typed button, at three densities.
class TypedButtonIconOverflow : public DensityBitmap
{
    Q_OBJECT

public:
    static inline const QString ART = QStringLiteral("typed_button_overflow");

    explicit TypedButtonIconOverflow(QObject *parent = nullptr);
};
