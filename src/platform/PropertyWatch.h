#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

// Raises changed() on every change of one property of one object. The list
// views keep their classes in Qt's private headers, so their change signals
// are reached through the property's meta data; the owner connects to
// changed() by member pointer.
class PropertyWatch : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Watches `property` of `object` from now on (a null object, or one
    // without the property or its change signal, watches nothing).
    void watch(QObject *object, const char *property);
    void stop();
    bool isWatching() const { return bool(m_connection); }

signals:
    void changed();

private:
    QMetaObject::Connection m_connection;
};
