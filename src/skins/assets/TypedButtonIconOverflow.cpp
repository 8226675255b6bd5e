#include "skins/assets/TypedButtonIconOverflow.h"

TypedButtonIconOverflow::TypedButtonIconOverflow(QObject *parent) : DensityBitmap(ART, parent) { }
