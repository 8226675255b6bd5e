#pragma once

#include "platform/DensityBitmap.h"

#include <QtQml/qqmlregistration.h>

// The caret at the right of a list row.
class ListCaretBitmap : public DensityBitmap
{
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString ART = QStringLiteral("list_caret");

    explicit ListCaretBitmap(QObject *parent = nullptr);
};
