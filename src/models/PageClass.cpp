#include "models/PageClass.h"

PageClass::PageClass(const QString &name, Factory factory)
    : m_name(name), m_factory(std::move(factory))
{
}

QQuickItem *PageClass::create() const
{
    return m_factory ? m_factory() : nullptr;
}
