#pragma once

#include "platform/BubblingEvent.h"

#include <QEvent>
#include <QList>
#include <QQuickItem>
#include <QStringList>
#include <functional>

// Records every bubbling event that reaches it; accepts them when told to.
class EventCatcher : public QQuickItem
{
public:
    explicit EventCatcher(QQuickItem *parent = nullptr) : QQuickItem(parent) { }

    struct Caught
    {
        QEvent::Type qtType;
        QString typeName;
        QQuickItem *target;
        bool bubbles;
        bool cancelable;
    };
    QList<Caught> caught;
    std::function<void(const QEvent *)> inspect;
    bool accepting = false;

    QStringList names() const
    {
        QStringList out;
        for (const Caught &c : caught)
            out << c.typeName;
        return out;
    }

protected:
    bool event(QEvent *e) override
    {
        if (BubblingEvent::isBubbling(e)) {
            auto *b = static_cast<BubblingEvent *>(e);
            caught << Caught{e->type(), b->typeName(), b->target(), b->bubbles(), b->cancelable()};
            if (inspect)
                inspect(e);
            if (accepting)
                e->accept();
            return true;
        }
        return QQuickItem::event(e);
    }
};
