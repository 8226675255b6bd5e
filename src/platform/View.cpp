#include "platform/View.h"

#include "platform/ViewNavigator.h"

#include <QMetaEnum>

View::View(QQuickItem *parent) : SkinnableComponent(parent) { }

View::~View() = default;

void View::setData(const QVariant &data)
{
    if (m_data == data)
        return;
    m_data = data;
    emit dataChanged();
}

void View::setDestructionPolicy(const QString &policy)
{
    if (m_destructionPolicy == policy)
        return;
    m_destructionPolicy = policy;
    emit destructionPolicyChanged();
}

ViewNavigator *View::navigator() const
{
    return m_navigator;
}

void View::addHandler(ViewEvent event, const QObject *owner, Handler handler)
{
    m_handlers.append({m_nextHandlerId++, event, owner, owner != nullptr, std::move(handler)});
}

void View::removeHandlers(ViewEvent event, const QObject *owner)
{
    m_handlers.removeIf([&](const Entry &e) { return e.event == event && e.owner == owner; });
}

void View::removeHandlers(const QObject *owner)
{
    m_handlers.removeIf([&](const Entry &e) { return e.owner == owner; });
}

bool View::hasHandler(ViewEvent event, const QObject *owner) const
{
    return std::any_of(m_handlers.begin(), m_handlers.end(),
                       [&](const Entry &e) { return e.event == event && e.owner == owner; });
}

int View::handlerCount(ViewEvent event) const
{
    return int(std::count_if(m_handlers.begin(), m_handlers.end(),
                             [&](const Entry &e) { return e.event == event; }));
}

QString View::eventName(ViewEvent event)
{
    return QString::fromLatin1(QMetaEnum::fromType<ViewEvent>().valueToKey(event));
}

void View::deliver(ViewEvent event)
{
    QPointer<View> self(this);
    QList<quint64> due;
    for (const Entry &e : std::as_const(m_handlers)) {
        if (e.event == event)
            due << e.id;
    }
    for (quint64 id : std::as_const(due)) {
        auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                               [id](const Entry &e) { return e.id == id; });
        if (it == m_handlers.end())
            continue; // removed by an earlier handler
        if (it->hadOwner && it->owner.isNull()) {
            m_handlers.erase(it);
            continue;
        }
        const Handler handler = it->handler;
        handler(this);
        if (self.isNull())
            return;
    }
    switch (event) {
    case Initialize:
        emit initialized();
        break;
    case Add:
        emit added();
        break;
    case CreationComplete:
        emit creationCompleted();
        break;
    case Removing:
        emit removing();
        break;
    case Remove:
        emit removed();
        break;
    case Activate:
        emit activated();
        break;
    case Deactivate:
        emit deactivated();
        break;
    }
}

void View::setNavigator(ViewNavigator *navigator)
{
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    emit navigatorChanged();
}

void View::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit isActiveChanged();
}
