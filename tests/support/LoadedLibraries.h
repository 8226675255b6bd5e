#pragma once

#include <QByteArray>
#include <QFile>

// The shared libraries this process has mapped, read from /proc/self/maps.
class LoadedLibraries
{
public:
    // Whether a library whose file name starts with name is mapped
    // ("libQt6WebEngineCore").
    static bool contains(const QByteArray &name)
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            return false;
        return maps.readAll().contains('/' + name);
    }
};
