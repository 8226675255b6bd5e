#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh application storage directory and user directory for one test;
// both are removed, and the real locations restored, when it goes.
class TestStorage
{
public:
    TestStorage();
    ~TestStorage();
    TestStorage(const TestStorage &) = delete;
    TestStorage &operator=(const TestStorage &) = delete;

    QString storageDirectory() const;
    QString userDirectory() const;
    QString storagePath(const QString &name) const;
    QString userPath(const QString &name) const;

private:
    QTemporaryDir m_root;
};
