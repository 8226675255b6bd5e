#include "skins/assets/MenuButtonIconHome.h"

MenuButtonIconHome::MenuButtonIconHome(QObject *parent) : DensityBitmap(ART, parent) { }
