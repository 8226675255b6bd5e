/*
 * Resolves file locations from two roots, each replaced by its static override while that is not
 * empty. localFilePath() picks the root by device, and the packaged files sit under Qt's resource
 * prefix.
 */
#include "core/FileSystem.h"

#include "core/DeviceFacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString &storageOverride()
{
    static QString value;
    return value;
}
QString &userOverride()
{
    static QString value;
    return value;
}
} // namespace

QString FileSystem::storageDirectory()
{
    if (!storageOverride().isEmpty())
        return storageOverride();
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The platform only names this directory; it may not exist yet. An override is returned above
    // without being created.
    QDir().mkpath(dir);
    return dir;
}

QString FileSystem::userDirectory()
{
    return userOverride().isEmpty() ? QDir::homePath() : userOverride();
}

QString FileSystem::applicationDirectory()
{
    return QStringLiteral(":");
}

QString FileSystem::packagedPath(const QString &relativePath)
{
    return applicationDirectory() + QLatin1Char('/') + relativePath;
}

QString FileSystem::keepAside(const QString &path, const QString &suffix)
{
    QString aside = path + suffix;
    // If "a.db.bad" and "a.db.bad.2" exist, the loop stops at "a.db.bad.3".
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + suffix + QLatin1Char('.') + QString::number(n);
    // After a successful copy the original is still in place, so a caller cannot take a returned
    // name to mean that path is free.
    if (QFile::rename(path, aside) || QFile::copy(path, aside))
        return aside;
    return QString();
}

void FileSystem::setStorageDirectory(const QString &path)
{
    storageOverride() = path;
}

void FileSystem::setUserDirectory(const QString &path)
{
    userOverride() = path;
}

bool FileSystem::localFilesInUserCaches()
{
    // split() returns at least one item, so constFirst() is valid even for an empty description.
    return DeviceFacts::runtimeVersion().left(3).toLower() == QLatin1String("ios")
           && DeviceFacts::osDescription().split(QLatin1Char(' ')).constFirst()
                  == QLatin1String("iPhone");
}

QString FileSystem::localFilePath(const QString &name)
{
    if (localFilesInUserCaches())
        return QDir(userDirectory()).filePath(QStringLiteral("Library/Caches/") + name);
    return storagePath(name);
}

QString FileSystem::storagePath(const QString &name)
{
    return QDir(storageDirectory()).filePath(name);
}
