#include "assets/bitmaps/PlayButtonBitmap.h"

PlayButtonBitmap::PlayButtonBitmap(QObject *parent) : DensityBitmap(ART, parent) { }
