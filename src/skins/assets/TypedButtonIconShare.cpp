#include "skins/assets/TypedButtonIconShare.h"

TypedButtonIconShare::TypedButtonIconShare(const QString &scheme, QObject *parent)
    : DensityBitmap(artName(scheme), parent)
{
}

QString TypedButtonIconShare::artName(const QString &scheme)
{
    return scheme.isEmpty() ? QStringLiteral("typed_button_share_light")
                            : QStringLiteral("typed_button_share_dark");
}
