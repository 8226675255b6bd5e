#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The start-up picture. The packaged pictures are square; the window shows the
// smallest one that still covers it, so nothing is scaled up.
class SplashScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Sides of the packaged pictures, smallest first.
    static QList<int> sides();
    // The picture for a window of that size: the smallest side not below the
    // window's longer side, else the largest picture.
    Q_INVOKABLE static QUrl source(qreal width, qreal height);
};
