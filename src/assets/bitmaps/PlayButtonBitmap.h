#pragma once

#include "platform/DensityBitmap.h"

#include <QtQml/qqmlregistration.h>

// The play button over a post's picture when the post has a video.
class PlayButtonBitmap : public DensityBitmap
{
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString ART = QStringLiteral("play_button");

    explicit PlayButtonBitmap(QObject *parent = nullptr);
};
