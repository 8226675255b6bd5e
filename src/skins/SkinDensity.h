#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The density step of the application's own skins and renderers: the large
// step at 320 dpi or on a high-resolution screen, the middle step at 240
// and the small step at any other density. Worked out at each call.
class SkinDensity : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int step READ step CONSTANT)
    Q_PROPERTY(qreal scale READ scale CONSTANT)

public:
    explicit SkinDensity(QObject *parent = nullptr) : QObject(parent) { }

    // 320, 240 or 160.
    static int step();
    // 2, 1.5 or 1: the step against the small one.
    static qreal scale();
};
