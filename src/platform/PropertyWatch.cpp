#include "platform/PropertyWatch.h"

#include <QMetaMethod>
#include <QMetaProperty>

void PropertyWatch::watch(QObject *object, const char *property)
{
    stop();
    if (!object)
        return;
    const QMetaObject *meta = object->metaObject();
    const QMetaMethod notify = meta->property(meta->indexOfProperty(property)).notifySignal();
    if (notify.isValid())
        m_connection =
            connect(object, notify, this, QMetaMethod::fromSignal(&PropertyWatch::changed));
}

void PropertyWatch::stop()
{
    disconnect(m_connection);
    m_connection = {};
}
