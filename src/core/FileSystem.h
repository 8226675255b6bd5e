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

    // Where the reader keeps a local file of its own (the content database,
    // the bookmarks): "Library/Caches/<name>" under the user directory on an
    // iPhone, else <name> in the private storage directory.
    static QString localFilePath(const QString &name);
    // True on an iPhone: iOS, and the operating system's description starts
    // with the word "iPhone".
    static bool localFilesInUserCaches();
    // <name> in the private storage directory, whatever the device.
    static QString storagePath(const QString &name);

    // Moves a file that cannot be used out of the way under <path><suffix>,
    // then <path><suffix>.2, .3, ...: never over an earlier one. Copies when
    // the move fails. Answers the name it was kept under, empty when neither
    // worked.
    static QString keepAside(const QString &path, const QString &suffix);

    static void setStorageDirectory(const QString &path);
    static void setUserDirectory(const QString &path);
};
