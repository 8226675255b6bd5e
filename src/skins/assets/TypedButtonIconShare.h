#pragma once

#include "platform/DensityBitmap.h"

// The share picture of a typed button, at three densities.
// Any non-empty scheme picks the dark art, none the light art.
class TypedButtonIconShare : public DensityBitmap
{
    Q_OBJECT

public:
    explicit TypedButtonIconShare(const QString &scheme = QString(), QObject *parent = nullptr);

    static QString artName(const QString &scheme);
};
