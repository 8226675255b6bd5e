#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// LayoutUtil as QML sees it (QML name LayoutUtil). The colours are QML colours
// here; the *AsString forms are the same six hex digits as in C++.
class QmlLayoutUtil : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LayoutUtil)
    QML_SINGLETON
    Q_PROPERTY(int dpi READ dpi CONSTANT)
    Q_PROPERTY(int borderSize READ borderSize CONSTANT)
    Q_PROPERTY(int busyHeight READ busyHeight CONSTANT)
    Q_PROPERTY(int busyWidth READ busyWidth CONSTANT)
    Q_PROPERTY(int buttonHeight READ buttonHeight CONSTANT)
    Q_PROPERTY(int buttonWidth READ buttonWidth CONSTANT)
    Q_PROPERTY(int footContentHeight READ footContentHeight CONSTANT)
    Q_PROPERTY(int footHeight READ footHeight CONSTANT)
    Q_PROPERTY(int gridContentHeight READ gridContentHeight CONSTANT)
    Q_PROPERTY(int gridGapHorizontal READ gridGapHorizontal CONSTANT)
    Q_PROPERTY(int gridGapVertical READ gridGapVertical CONSTANT)
    Q_PROPERTY(int gridPaddingHorizontal READ gridPaddingHorizontal CONSTANT)
    Q_PROPERTY(int gridPaddingVertical READ gridPaddingVertical CONSTANT)
    Q_PROPERTY(int gutterWidth READ gutterWidth CONSTANT)
    Q_PROPERTY(int iconHeight READ iconHeight CONSTANT)
    Q_PROPERTY(int iconWidth READ iconWidth CONSTANT)
    Q_PROPERTY(int radiusSize READ radiusSize CONSTANT)
    Q_PROPERTY(QColor chromeColor READ chromeColor CONSTANT)
    Q_PROPERTY(QColor chromeColorLighter READ chromeColorLighter CONSTANT)
    Q_PROPERTY(QColor chromeColorLight READ chromeColorLight CONSTANT)
    Q_PROPERTY(QColor chromeColorDark READ chromeColorDark CONSTANT)
    Q_PROPERTY(QString chromeColorAsString READ chromeColorAsString CONSTANT)
    Q_PROPERTY(QString chromeColorLighterAsString READ chromeColorLighterAsString CONSTANT)
    Q_PROPERTY(QString chromeColorLightAsString READ chromeColorLightAsString CONSTANT)
    Q_PROPERTY(QString chromeColorDarkAsString READ chromeColorDarkAsString CONSTANT)

public:
    explicit QmlLayoutUtil(QObject *parent = nullptr) : QObject(parent) { }

    int dpi() const;
    int borderSize() const;
    int busyHeight() const;
    int busyWidth() const;
    int buttonHeight() const;
    int buttonWidth() const;
    int footContentHeight() const;
    int footHeight() const;
    int gridContentHeight() const;
    int gridGapHorizontal() const;
    int gridGapVertical() const;
    int gridPaddingHorizontal() const;
    int gridPaddingVertical() const;
    int gutterWidth() const;
    int iconHeight() const;
    int iconWidth() const;
    int radiusSize() const;
    QColor chromeColor() const;
    QColor chromeColorLighter() const;
    QColor chromeColorLight() const;
    QColor chromeColorDark() const;
    QString chromeColorAsString() const;
    QString chromeColorLighterAsString() const;
    QString chromeColorLightAsString() const;
    QString chromeColorDarkAsString() const;
};
