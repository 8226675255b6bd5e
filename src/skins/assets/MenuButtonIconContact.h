#pragma once

#include "platform/DensityBitmap.h"

// The contact picture of a drawer button, at three densities.
class MenuButtonIconContact : public DensityBitmap
{
    Q_OBJECT

public:
    static inline const QString ART = QStringLiteral("menu_button_contact");

    explicit MenuButtonIconContact(QObject *parent = nullptr);
};
