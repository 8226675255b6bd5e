#include "skins/assets/MenuButtonIconApple.h"

MenuButtonIconApple::MenuButtonIconApple(QObject *parent) : DensityBitmap(ART, parent) { }
