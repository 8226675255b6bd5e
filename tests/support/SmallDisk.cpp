#include "SmallDisk.h"

#include <QByteArray>
#include <QDir>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

// A namespace of this thread's own, whose mounts never reach the system's:
// made once, then every small disk is mounted in it. Empty when that worked.
QString ownNamespace()
{
    static const QString failure = []() -> QString {
        if (unshare(CLONE_NEWNS) != 0)
            return systemError("no mount namespace of the test's own (unshare)");
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return systemError("mounts cannot be kept from the system (mount --make-rprivate)");
        return QString();
    }();
    return failure;
}

QByteArray tmpfsOptions(qint64 bytes)
{
    return "size=" + QByteArray::number(bytes) + ",mode=0755";
}

} // namespace

SmallDisk::SmallDisk(const QString &folder, qint64 bytes)
    : m_folder(QDir(folder).absolutePath()), m_bytes(bytes)
{
    QDir().mkpath(m_folder);
    const QString failure = ownNamespace();
    if (!failure.isEmpty()) {
        m_reason = QStringLiteral("A small disk needs root: ") + failure;
        return;
    }
    if (mount("tmpfs", m_folder.toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              tmpfsOptions(m_bytes).constData())
        != 0) {
        m_reason = QStringLiteral("A small disk needs root: ") + systemError("mount -t tmpfs");
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        umount2(m_folder.toLocal8Bit().constData(), MNT_DETACH);
}

bool SmallDisk::fill()
{
    if (!m_mounted)
        return false;
    const QByteArray path = (m_folder + QStringLiteral("/.filler")).toLocal8Bit();
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    // Pages first, then what a short write left of the last one.
    while (write(fd, block.constData(), std::size_t(block.size())) > 0) {
    }
    while (write(fd, block.constData(), 1) > 0) {
    }
    const bool full = errno == ENOSPC;
    close(fd);
    return full && freeBytes() == 0;
}

qint64 SmallDisk::freeBytes() const
{
    struct statvfs facts = {};
    if (statvfs(m_folder.toLocal8Bit().constData(), &facts) != 0)
        return -1;
    return qint64(facts.f_bavail) * qint64(facts.f_frsize);
}

bool SmallDisk::setReadOnly(bool readOnly)
{
    if (!m_mounted)
        return false;
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    return mount("tmpfs", m_folder.toLocal8Bit().constData(), "tmpfs", flags,
                 tmpfsOptions(m_bytes).constData())
           == 0;
}
