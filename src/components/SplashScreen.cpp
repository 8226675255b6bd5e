#include "components/SplashScreen.h"

#include <QtMath>

QList<int> SplashScreen::sides()
{
    return {480, 800, 960, 1024, 1136, 1280, 2048};
}

QUrl SplashScreen::source(qreal width, qreal height)
{
    const QList<int> all = sides();
    const int needed = qCeil(qMax(width, height));
    int side = all.last();
    for (int candidate : all) {
        if (candidate >= needed) {
            side = candidate;
            break;
        }
    }
    return QUrl(QStringLiteral("qrc:/assets/images/splash_%1x%1.png").arg(side));
}
