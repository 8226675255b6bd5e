#include "skins/assets/TypedButtonIconRefresh.h"

TypedButtonIconRefresh::TypedButtonIconRefresh(QObject *parent) : DensityBitmap(ART, parent) { }
