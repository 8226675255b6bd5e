#include "platform/Skin.h"

#include "platform/SkinnableComponent.h"

Skin::Skin(QQuickItem *parent) : QQuickItem(parent) { }

void Skin::setHostComponent(SkinnableComponent *host)
{
    if (m_hostComponent == host)
        return;
    m_hostComponent = host;
    emit hostComponentChanged();
}
