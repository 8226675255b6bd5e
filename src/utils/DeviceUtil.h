#pragma once

#include <QString>

// Device and screen facts, answered from anywhere. The density class, screen
// density, operating-system tag and debug flag are taken once, when the one
// instance is made at first use; width, height and what follows from them are
// read from AppSize at every call.
class DeviceUtil
{
public:
    static inline const QString ASPECT_RATIO_LANDSCAPE = QStringLiteral("landscape");
    static inline const QString ASPECT_RATIO_PORTRAIT = QStringLiteral("portrait");
    static inline const QString OS_AND = QStringLiteral("and");
    static inline const QString OS_IOS = QStringLiteral("ios");
    static inline const QString OS_QNX = QStringLiteral("qnx");
    static constexpr int PHONE_THRESHOLD = 721;
    static inline const QString TYPE_PHONE = QStringLiteral("phone");
    static inline const QString TYPE_TABLET = QStringLiteral("tablet");

    static DeviceUtil *instance();

    static int dpi();
    static qreal dpiScreen();
    static QString os();
    static bool isAndroid();
    static bool isIOS();
    static bool isQNX();
    static bool isDebug();

    static qreal width();
    static qreal height();
    static QString aspectRatio();
    static bool isPhone();
    static bool isTablet();
    static QString type();
    static bool isHighRes();
    static bool isLandscape() { return false; }
    static bool isPortrait() { return true; }

    static void dump() { }

    // Test seam: forgets the instance so the next use takes the facts anew.
    // Nothing in the reader calls it.
    static void resetForTests();

    DeviceUtil(const DeviceUtil &) = delete;
    DeviceUtil &operator=(const DeviceUtil &) = delete;

private:
    DeviceUtil();

    int m_dpi;
    qreal m_dpiScreen;
    QString m_os;
    bool m_debug;
};
