#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A screen class as the page navigator sees it: the name of the screen's QML
// type in the Wendrel module, which the navigator makes by that name. A
// default-made class, or one without a name, is none: it opens nothing.
class PageClass
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    PageClass() = default;
    explicit PageClass(const QString &name) : m_name(name) { }

    QString name() const { return m_name; }
    Q_INVOKABLE bool isNull() const { return m_name.isEmpty(); }

    friend bool operator==(const PageClass &a, const PageClass &b) { return a.m_name == b.m_name; }
    friend bool operator!=(const PageClass &a, const PageClass &b) { return !(a == b); }

private:
    QString m_name;
};

Q_DECLARE_METATYPE(PageClass)
