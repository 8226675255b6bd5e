#pragma once

#include "core/DeviceFacts.h"

#include <QSize>
#include <QString>

// Sets the device facts and the application's size for one test and restores
// both when it goes. Making one, and every setter but resize(), drops the
// DeviceUtil and LayoutUtil instances, so their next use takes the new facts.
class TestDevice
{
public:
    explicit TestDevice(int densityClass = 160, const QSize &size = QSize(480, 800));
    ~TestDevice();
    TestDevice(const TestDevice &) = delete;
    TestDevice &operator=(const TestDevice &) = delete;

    TestDevice &setDensityClass(int densityClass);
    // The runtime's version description ("ios 6.1") and the OS's own one.
    TestDevice &setOs(const QString &runtimeVersion, const QString &description = QString());
    TestDevice &setDebug(bool debug);
    // Sets the size before the facades are used again.
    TestDevice &setSize(const QSize &size);
    // Resizes the running application; the facades keep what they took.
    void resize(const QSize &size);

    // The rows of a window-grab table, columns "densityClass" and "size":
    // 160, 240 and 320 dpi on phone sizes, then 160 dpi on a tablet.
    static void lookRows();

private:
    static void dropFacades();

    DeviceFacts::Overrides m_savedFacts;
    qreal m_savedWidth;
    qreal m_savedHeight;
};
