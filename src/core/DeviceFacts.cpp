/*
 * Answers each device fact from a shared set of optional overrides first, and from Qt's screen and
 * system information when that fact is unset. The setters and setOverrides() write the same set
 * that the readers consult, so a change shows at the next call.
 */
#include "core/DeviceFacts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

DeviceFacts::Overrides &DeviceFacts::state()
{
    static Overrides overrides;
    return overrides;
}

// Screens exist only under a QGuiApplication. With a plain QCoreApplication, or before there is an
// application object, the cast gives null and callers use their 160 default.
static QScreen *primaryScreen()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QGuiApplication::primaryScreen()
               : nullptr;
}

// Each limit is the midpoint between two neighbouring classes, and a value on it takes the lower
// one. At 96 logical dpi, a pixel ratio of 1.5 gives 240 and class 240; a ratio of 2.5 gives 400
// and class 320.
int DeviceFacts::densityClassFor(qreal logicalDpi, qreal devicePixelRatio)
{
    // 96 logical dpi is Qt's unscaled desktop screen; scale it onto the mobile
    // 160 dpi baseline and bucket as mobile platforms do.
    const qreal dpi = 160.0 * devicePixelRatio * logicalDpi / 96.0;
    if (dpi <= 140)
        return 120;
    if (dpi <= 200)
        return 160;
    if (dpi <= 280)
        return 240;
    if (dpi <= 400)
        return 320;
    if (dpi <= 560)
        return 480;
    return 640;
}

int DeviceFacts::densityClass()
{
    // An override is returned as it is, without bucketing, so it may lie outside the six classes.
    if (state().densityClass)
        return *state().densityClass;
    const QScreen *screen = primaryScreen();
    return screen ? densityClassFor(screen->logicalDotsPerInch(), screen->devicePixelRatio()) : 160;
}

qreal DeviceFacts::screenDensity()
{
    if (state().screenDensity)
        return *state().screenDensity;
    const QScreen *screen = primaryScreen();
    return screen ? screen->physicalDotsPerInch() : 160.0;
}

QString DeviceFacts::runtimeVersion()
{
    if (state().runtimeVersion)
        return *state().runtimeVersion;
    const QString product = QSysInfo::productType();
    if (product == QLatin1String("android"))
        return QStringLiteral("and ") + QSysInfo::productVersion();
    if (product == QLatin1String("ios"))
        return QStringLiteral("ios ") + QSysInfo::productVersion();
    // Kernel type "linux" shortens to "lin".
    return QSysInfo::kernelType().left(3).toLower() + QLatin1Char(' ') + QSysInfo::kernelVersion();
}

QString DeviceFacts::osDescription()
{
    return state().osDescription ? *state().osDescription : QSysInfo::prettyProductName();
}

bool DeviceFacts::isDebugRuntime()
{
    if (state().debugRuntime)
        return *state().debugRuntime;
#ifdef QT_DEBUG
    return true;
#else
    return false;
#endif
}

void DeviceFacts::setDensityClass(int densityClass)
{
    state().densityClass = densityClass;
}

void DeviceFacts::setScreenDensity(qreal dotsPerInch)
{
    state().screenDensity = dotsPerInch;
}

void DeviceFacts::setRuntimeVersion(const QString &description)
{
    state().runtimeVersion = description;
}

void DeviceFacts::setOsDescription(const QString &description)
{
    state().osDescription = description;
}

void DeviceFacts::setDebugRuntime(bool debug)
{
    state().debugRuntime = debug;
}

DeviceFacts::Overrides DeviceFacts::overrides()
{
    return state();
}

void DeviceFacts::setOverrides(const Overrides &overrides)
{
    // Replaces the whole set, so a copy taken with overrides() can be restored, including facts
    // that were unset; the single setters cannot unset one.
    state() = overrides;
}
