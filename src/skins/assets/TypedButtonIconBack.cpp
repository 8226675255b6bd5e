#include "skins/assets/TypedButtonIconBack.h"

TypedButtonIconBack::TypedButtonIconBack(const QString &scheme, QObject *parent)
    : DensityBitmap(artName(scheme), parent)
{
}

QString TypedButtonIconBack::artName(const QString &scheme)
{
    return scheme.isEmpty() ? QStringLiteral("typed_button_back_light")
                            : QStringLiteral("typed_button_back_dark");
}
