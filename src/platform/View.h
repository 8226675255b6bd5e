#pragma once

#include "platform/SkinnableComponent.h"

#include <QPointer>
#include <QVariant>
#include <functional>

class ViewNavigator;
Q_MOC_INCLUDE("platform/ViewNavigator.h")

// A screen of a view navigator. The navigator delivers its events, each to
// the handlers in the order they subscribed:
//   Initialize       made, data and navigator set, not yet placed
//   Add              placed in the navigator (again, for a kept view)
//   CreationComplete after the first Add only
//   Removing         about to leave, before the next view is made
//   Deactivate, Remove  once the transition has ended
//   Activate         the view is on top and the transition has ended
// The matching Qt signals are emitted after the handlers, for QML.
//
// `data` is the view's record; QML sees it as viewData, because QQuickItem
// already has a data property.
class View : public SkinnableComponent
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant viewData READ data WRITE setData NOTIFY dataChanged)
    Q_PROPERTY(QString destructionPolicy READ destructionPolicy WRITE setDestructionPolicy NOTIFY
                   destructionPolicyChanged)
    Q_PROPERTY(ViewNavigator *navigator READ navigator NOTIFY navigatorChanged)
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)

public:
    enum ViewEvent { Initialize, Add, CreationComplete, Removing, Remove, Activate, Deactivate };
    Q_ENUM(ViewEvent)

    static inline const QString POLICY_AUTO = QStringLiteral("auto");
    static inline const QString POLICY_NEVER = QStringLiteral("never");

    using Handler = std::function<void(View *)>;

    explicit View(QQuickItem *parent = nullptr);
    ~View() override;

    QVariant data() const { return m_data; }
    void setData(const QVariant &data);

    // "auto": destroyed when covered and made again from its class and data
    // when uncovered; "never": kept alive while covered.
    QString destructionPolicy() const { return m_destructionPolicy; }
    void setDestructionPolicy(const QString &policy);

    ViewNavigator *navigator() const;
    bool isActive() const { return m_active; }

    // Subscribes handler to event on behalf of owner; handlers run in the
    // order they subscribed. A handler added while the event is delivered
    // first runs at the next delivery; one removed meanwhile does not run.
    void addHandler(ViewEvent event, const QObject *owner, Handler handler);
    void removeHandlers(ViewEvent event, const QObject *owner);
    void removeHandlers(const QObject *owner);
    bool hasHandler(ViewEvent event, const QObject *owner) const;
    int handlerCount(ViewEvent event) const;

    static QString eventName(ViewEvent event);

    // Runs event's handlers, then emits its signal. The navigator calls it;
    // nothing else should outside tests.
    void deliver(ViewEvent event);

signals:
    void dataChanged();
    void destructionPolicyChanged();
    void navigatorChanged();
    void isActiveChanged();

    void initialized();
    void added();
    void creationCompleted();
    void removing();
    void removed();
    void activated();
    void deactivated();

private:
    friend class ViewNavigator;

    struct Entry
    {
        quint64 id;
        ViewEvent event;
        QPointer<const QObject> owner;
        bool hadOwner;
        Handler handler;
    };

    void setNavigator(ViewNavigator *navigator);
    void setActive(bool active);

    QVariant m_data;
    QString m_destructionPolicy = POLICY_AUTO;
    QPointer<ViewNavigator> m_navigator;
    bool m_active = false;
    QList<Entry> m_handlers;
    quint64 m_nextHandlerId = 1;
};
