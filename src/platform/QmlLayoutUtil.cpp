#include "platform/QmlLayoutUtil.h"

#include "utils/LayoutUtil.h"

int QmlLayoutUtil::dpi() const
{
    return LayoutUtil::dpi();
}
int QmlLayoutUtil::borderSize() const
{
    return LayoutUtil::borderSize();
}
int QmlLayoutUtil::busyHeight() const
{
    return LayoutUtil::busyHeight();
}
int QmlLayoutUtil::busyWidth() const
{
    return LayoutUtil::busyWidth();
}
int QmlLayoutUtil::buttonHeight() const
{
    return LayoutUtil::buttonHeight();
}
int QmlLayoutUtil::buttonWidth() const
{
    return LayoutUtil::buttonWidth();
}
int QmlLayoutUtil::footContentHeight() const
{
    return LayoutUtil::footContentHeight();
}
int QmlLayoutUtil::footHeight() const
{
    return LayoutUtil::footHeight();
}
int QmlLayoutUtil::gridContentHeight() const
{
    return LayoutUtil::gridContentHeight();
}
int QmlLayoutUtil::gridGapHorizontal() const
{
    return LayoutUtil::gridGapHorizontal();
}
int QmlLayoutUtil::gridGapVertical() const
{
    return LayoutUtil::gridGapVertical();
}
int QmlLayoutUtil::gridPaddingHorizontal() const
{
    return LayoutUtil::gridPaddingHorizontal();
}
int QmlLayoutUtil::gridPaddingVertical() const
{
    return LayoutUtil::gridPaddingVertical();
}
int QmlLayoutUtil::gutterWidth() const
{
    return LayoutUtil::gutterWidth();
}
int QmlLayoutUtil::iconHeight() const
{
    return LayoutUtil::iconHeight();
}
int QmlLayoutUtil::iconWidth() const
{
    return LayoutUtil::iconWidth();
}
int QmlLayoutUtil::radiusSize() const
{
    return LayoutUtil::radiusSize();
}
QColor QmlLayoutUtil::chromeColor() const
{
    return QColor(QRgb(LayoutUtil::chromeColor()));
}
QColor QmlLayoutUtil::chromeColorLighter() const
{
    return QColor(QRgb(LayoutUtil::chromeColorLighter()));
}
QColor QmlLayoutUtil::chromeColorLight() const
{
    return QColor(QRgb(LayoutUtil::chromeColorLight()));
}
QColor QmlLayoutUtil::chromeColorDark() const
{
    return QColor(QRgb(LayoutUtil::chromeColorDark()));
}
QString QmlLayoutUtil::chromeColorAsString() const
{
    return LayoutUtil::chromeColorAsString();
}
QString QmlLayoutUtil::chromeColorLighterAsString() const
{
    return LayoutUtil::chromeColorLighterAsString();
}
QString QmlLayoutUtil::chromeColorLightAsString() const
{
    return LayoutUtil::chromeColorLightAsString();
}
QString QmlLayoutUtil::chromeColorDarkAsString() const
{
    return LayoutUtil::chromeColorDarkAsString();
}
