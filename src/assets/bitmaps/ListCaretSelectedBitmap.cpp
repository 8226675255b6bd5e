#include "assets/bitmaps/ListCaretSelectedBitmap.h"

ListCaretSelectedBitmap::ListCaretSelectedBitmap(QObject *parent) : DensityBitmap(ART, parent) { }
