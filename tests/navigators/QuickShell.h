#pragma once

#include "QuickFixture.h"

#include <QCoreApplication>
#include <QString>
#include <memory>

// An offscreen window holding one QML snippet of the Wendrel module, for the
// navigator and screen tests: the snippet is the body of an Item of the
// window's size.
class QuickShell
{
public:
    // error() tells why when root() is null.
    explicit QuickShell(const QByteArray &body, const QSize &size = QSize(480, 800))
        : m_fixture(std::make_unique<QuickFixture>(size))
    {
        m_root = m_fixture->create(
            "import QtQuick\nimport Wendrel\nItem { width: " + QByteArray::number(size.width())
            + "; height: " + QByteArray::number(size.height()) + "\n" + body + "\n}");
    }

    ~QuickShell()
    {
        m_fixture.reset();
        // Views and nodes the navigators let go of go now, not in a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QObject *root() const { return m_root; }
    QString error() const { return m_fixture->error(); }

    template<typename T>
    T *find(const QString &objectName) const
    {
        return m_root ? m_root->findChild<T *>(objectName) : nullptr;
    }

private:
    std::unique_ptr<QuickFixture> m_fixture;
    QObject *m_root = nullptr;
};
