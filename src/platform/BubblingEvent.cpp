#include "platform/BubblingEvent.h"

#include <QCoreApplication>
#include <QQuickItem>

BubblingEvent::BubblingEvent(const QString &typeName, bool bubbles, bool cancelable,
                             QEvent::Type qtType)
    : QEvent(qtType), m_typeName(typeName), m_bubbles(bubbles), m_cancelable(cancelable)
{
}

QEvent::Type BubblingEvent::registeredType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool BubblingEvent::isBubbling(const QEvent *e)
{
    return e && dynamic_cast<const BubblingEvent *>(e) != nullptr;
}

QQuickItem *BubblingEvent::dispatch(QQuickItem *origin)
{
    m_target = origin;
    QPointer<QQuickItem> item(origin);
    while (item) {
        m_currentTarget = item;
        QPointer<QQuickItem> next(item->parentItem());
        setAccepted(false);
        QCoreApplication::sendEvent(item, this);
        if (isAccepted()) {
            QQuickItem *taker = item;
            m_currentTarget.clear();
            return taker;
        }
        if (!m_bubbles)
            break;
        // An item that went away while handling the event leaves its old parent next.
        item = item ? QPointer<QQuickItem>(item->parentItem()) : next;
    }
    m_currentTarget.clear();
    return nullptr;
}
