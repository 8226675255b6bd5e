#include "platform/ViewTransition.h"

ViewTransition::ViewTransition(QObject *parent) : QObject(parent) { }

ViewTransition::ViewTransition(const QString &kind, int duration, QObject *parent)
    : QObject(parent), m_kind(kind), m_duration(duration)
{
}

void ViewTransition::setKind(const QString &kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    emit kindChanged();
}

void ViewTransition::setDuration(int duration)
{
    if (m_duration == duration)
        return;
    m_duration = duration;
    emit durationChanged();
}
