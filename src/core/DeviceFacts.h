#pragma once

#include <QSize>
#include <QString>
#include <optional>

// Where the device facts come from: the screen and the operating system as Qt
// reports them, unless a desktop run (RunOptions) or a test has set a fact.
// DeviceUtil reads these once, at its first use.
class DeviceFacts
{
public:
    // Facts set by hand; an unset one is read from the platform.
    struct Overrides
    {
        std::optional<int> densityClass;
        std::optional<qreal> screenDensity;
        std::optional<QString> runtimeVersion;
        std::optional<QString> osDescription;
        std::optional<bool> debugRuntime;
    };

    // The screen's density class: 120, 160, 240, 320, 480 or 640; 160 on a plain
    // desktop and when there is no screen.
    static int densityClass();
    // The screen's dots per inch as the device reports them.
    static qreal screenDensity();
    // The runtime's version description: a three-letter platform code, a blank
    // and the version ("lin 6.1.0", "and 13", "ios 16.2", "qnx 7.1.0").
    static QString runtimeVersion();
    // The operating system's own description ("Debian GNU/Linux 12 (bookworm)",
    // "iPhone OS 16.2").
    static QString osDescription();
    // True on a debugging runtime: a Debug build unless set otherwise.
    static bool isDebugRuntime();

    // Classifies a screen by its scale against the 160 dpi baseline; a scale of
    // 1 (96 logical dpi, device pixel ratio 1) is 160.
    static int densityClassFor(qreal logicalDpi, qreal devicePixelRatio);

    static void setDensityClass(int densityClass);
    static void setScreenDensity(qreal dotsPerInch);
    static void setRuntimeVersion(const QString &description);
    static void setOsDescription(const QString &description);
    static void setDebugRuntime(bool debug);
    static Overrides overrides();
    static void setOverrides(const Overrides &overrides);

private:
    static Overrides &state();
};
