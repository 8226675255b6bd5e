#pragma once

#include <QString>

// A small tmpfs laid over an (empty) folder for one test, so the test can
// fill the disk or make it read-only. The mount lives in a mount namespace
// of the calling thread's own, made on first use, so nothing outside the
// test sees it and it goes with the process at the latest; it is unmounted
// when the object goes. Mounting needs root (CAP_SYS_ADMIN); without it
// isMounted() is false and reason() says why (SMALL_DISK skips the test).
class SmallDisk
{
public:
    // bytes is rounded up to whole pages.
    SmallDisk(const QString &folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString reason() const { return m_reason; }
    QString folder() const { return m_folder; }

    // Writes a file of its own until the disk takes no more byte.
    bool fill();
    // Bytes the disk can still take.
    qint64 freeBytes() const;
    // Makes the disk take no writes at all, or writes again.
    bool setReadOnly(bool readOnly);

private:
    QString m_folder;
    qint64 m_bytes = 0;
    bool m_mounted = false;
    QString m_reason;
};

// Lays a small disk over folder, or skips the test when none can be mounted.
#define SMALL_DISK(name, folder, bytes) \
    SmallDisk name((folder), (bytes)); \
    if (!name.isMounted()) \
    QSKIP(qPrintable(name.reason()))
