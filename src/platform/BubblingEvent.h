#pragma once

#include <QEvent>
#include <QPointer>
#include <QQuickItem>
#include <QString>

// An event that travels up the item tree: it goes to the item it starts
// from, then to each parentItem() in turn, until an item accepts it (or, when
// it does not bubble, only to the first). Items take it in their event()
// override, compare typeName() and call accept().
//
// typeName() is the event's own type text ("back", "refresh", a link
// address); QEvent::type() stays the Qt event type, one registered number
// shared by every bubbling event unless a subclass registers its own.
class BubblingEvent : public QEvent
{
public:
    explicit BubblingEvent(const QString &typeName, bool bubbles = true, bool cancelable = false,
                           QEvent::Type qtType = registeredType());

    // The Qt event type of bubbling events.
    static QEvent::Type registeredType();
    // Whether e is a bubbling event of any kind.
    static bool isBubbling(const QEvent *e);

    QString typeName() const { return m_typeName; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }
    // The item the event started from, and the one it is being given to.
    QQuickItem *target() const { return m_target; }
    QQuickItem *currentTarget() const { return m_currentTarget; }

    // Sends the event from origin up the tree; answers the item that
    // accepted it, or nullptr when none did.
    QQuickItem *dispatch(QQuickItem *origin);

    BubblingEvent *clone() const override { return new BubblingEvent(*this); }

protected:
    BubblingEvent(const BubblingEvent &other) = default;

private:
    QString m_typeName;
    bool m_bubbles;
    bool m_cancelable;
    QPointer<QQuickItem> m_target;
    QPointer<QQuickItem> m_currentTarget;
};
