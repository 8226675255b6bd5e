#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The platform's colour brightness adjustment, the one rule behind every
// derived chrome and row colour: a positive percentage moves each channel that
// share of the way toward white, a negative one toward black. Alpha is kept.
class ColorBrightness : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ColorBrightness(QObject *parent = nullptr) : QObject(parent) { }

    static QColor adjust(const QColor &color, qreal percent);
    // The same on a 24-bit colour 0xRRGGBB.
    static quint32 adjustRgb(quint32 rgb, qreal percent);

    // For skins: ColorBrightness.adjusted(color, -30).
    Q_INVOKABLE QColor adjusted(const QColor &color, qreal percent) const
    {
        return adjust(color, percent);
    }
};
