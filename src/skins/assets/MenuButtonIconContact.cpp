#include "skins/assets/MenuButtonIconContact.h"

MenuButtonIconContact::MenuButtonIconContact(QObject *parent) : DensityBitmap(ART, parent) { }
