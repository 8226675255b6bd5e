#pragma once

#include "platform/DensityBitmap.h"

#include <QtQml/qqmlregistration.h>

// The caret of a selected list row.
class ListCaretSelectedBitmap : public DensityBitmap
{
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString ART = QStringLiteral("list_caret_selected");

    explicit ListCaretSelectedBitmap(QObject *parent = nullptr);
};
