#pragma once

#include "platform/DensityBitmap.h"

// The back arrow of a typed button, at three densities.
// Any non-empty scheme picks the dark art, none the light art.
class TypedButtonIconBack : public DensityBitmap
{
    Q_OBJECT

public:
    explicit TypedButtonIconBack(const QString &scheme = QString(), QObject *parent = nullptr);

    static QString artName(const QString &scheme);
};
