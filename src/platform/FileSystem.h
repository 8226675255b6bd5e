#pragma once

#include <QString>

// Where local files live: the application's private storage directory, the
// user's home directory, and the packaged files (compiled-in resources).
// Tests point the two writable roots at temporary directories.
class FileSystem
{
public:
    static QString storageDirectory();
    static QString userDirectory();
    // The packaged application directory: a relative packaged path such as
    // "assets/database/base.db" resolves below it.
    static QString applicationDirectory();
    static QString packagedPath(const QString &relativePath);

    static void setStorageDirectory(const QString &path);
    static void setUserDirectory(const QString &path);
};
