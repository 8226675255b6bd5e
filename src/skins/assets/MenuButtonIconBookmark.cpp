#include "skins/assets/MenuButtonIconBookmark.h"

MenuButtonIconBookmark::MenuButtonIconBookmark(QObject *parent) : DensityBitmap(ART, parent) { }
