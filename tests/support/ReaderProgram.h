#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

// The built reader (app/wendrel), for tests that start it as a user does.
// Test executables sit in the build's tests/ folder.
namespace ReaderProgram {

inline QString path()
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../app/wendrel"));
}

} // namespace ReaderProgram
