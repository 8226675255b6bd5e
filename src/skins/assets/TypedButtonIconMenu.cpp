#include "skins/assets/TypedButtonIconMenu.h"

TypedButtonIconMenu::TypedButtonIconMenu(QObject *parent) : DensityBitmap(ART, parent) { }
