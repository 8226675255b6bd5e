#include "assets/bitmaps/ListCaretBitmap.h"

ListCaretBitmap::ListCaretBitmap(QObject *parent) : DensityBitmap(ART, parent) { }
