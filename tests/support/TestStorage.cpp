#include "TestStorage.h"

#include "core/FileSystem.h"

#include <QDir>

TestStorage::TestStorage()
{
    QDir(m_root.path()).mkpath(QStringLiteral("storage"));
    QDir(m_root.path()).mkpath(QStringLiteral("home"));
    FileSystem::setStorageDirectory(storageDirectory());
    FileSystem::setUserDirectory(userDirectory());
}

TestStorage::~TestStorage()
{
    FileSystem::setStorageDirectory(QString());
    FileSystem::setUserDirectory(QString());
}

QString TestStorage::storageDirectory() const
{
    return m_root.filePath(QStringLiteral("storage"));
}

QString TestStorage::userDirectory() const
{
    return m_root.filePath(QStringLiteral("home"));
}

QString TestStorage::storagePath(const QString &name) const
{
    return storageDirectory() + QLatin1Char('/') + name;
}

QString TestStorage::userPath(const QString &name) const
{
    return userDirectory() + QLatin1Char('/') + name;
}
