#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// DeviceUtil as QML sees it (QML name DeviceUtil). Every value comes from the
// C++ facade; the live ones notify when the application is resized.
class QmlDeviceUtil : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DeviceUtil)
    QML_SINGLETON
    Q_PROPERTY(int dpi READ dpi CONSTANT)
    Q_PROPERTY(qreal dpiScreen READ dpiScreen CONSTANT)
    Q_PROPERTY(QString os READ os CONSTANT)
    Q_PROPERTY(bool isAndroid READ isAndroid CONSTANT)
    Q_PROPERTY(bool isIOS READ isIOS CONSTANT)
    Q_PROPERTY(bool isQNX READ isQNX CONSTANT)
    Q_PROPERTY(bool isDebug READ isDebug CONSTANT)
    Q_PROPERTY(bool isLandscape READ isLandscape CONSTANT)
    Q_PROPERTY(bool isPortrait READ isPortrait CONSTANT)
    Q_PROPERTY(qreal width READ width NOTIFY sizeChanged)
    Q_PROPERTY(qreal height READ height NOTIFY sizeChanged)
    Q_PROPERTY(QString aspectRatio READ aspectRatio NOTIFY sizeChanged)
    Q_PROPERTY(bool isPhone READ isPhone NOTIFY sizeChanged)
    Q_PROPERTY(bool isTablet READ isTablet NOTIFY sizeChanged)
    Q_PROPERTY(QString type READ type NOTIFY sizeChanged)
    Q_PROPERTY(bool isHighRes READ isHighRes NOTIFY sizeChanged)

public:
    explicit QmlDeviceUtil(QObject *parent = nullptr);

    int dpi() const;
    qreal dpiScreen() const;
    QString os() const;
    bool isAndroid() const;
    bool isIOS() const;
    bool isQNX() const;
    bool isDebug() const;
    bool isLandscape() const;
    bool isPortrait() const;
    qreal width() const;
    qreal height() const;
    QString aspectRatio() const;
    bool isPhone() const;
    bool isTablet() const;
    QString type() const;
    bool isHighRes() const;

signals:
    void sizeChanged();
};
