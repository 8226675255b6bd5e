#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQuickItem;

// A screen class as the page navigator sees it: its name and how to make a
// new screen of it. A default-made class is none: it makes nothing.
class PageClass
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    using Factory = std::function<QQuickItem *()>;

    PageClass() = default;
    PageClass(const QString &name, Factory factory);

    QString name() const { return m_name; }
    Q_INVOKABLE bool isNull() const { return !m_factory; }
    // A new screen, owned by the caller; nullptr for none.
    QQuickItem *create() const;

    friend bool operator==(const PageClass &a, const PageClass &b)
    {
        return a.isNull() == b.isNull() && a.m_name == b.m_name;
    }
    friend bool operator!=(const PageClass &a, const PageClass &b) { return !(a == b); }

private:
    QString m_name;
    Factory m_factory;
};

Q_DECLARE_METATYPE(PageClass)
