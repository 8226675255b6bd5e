/*
 * Keeps one process-wide size; a setter stores and signals a side only when it differs beyond
 * qFuzzyCompare()'s tolerance.
 */
#include "core/AppSize.h"

AppSize *AppSize::instance()
{
    static AppSize *size = new AppSize;
    return size;
}

void AppSize::setWidth(qreal width)
{
    if (qFuzzyCompare(m_width, width))
        return;
    m_width = width;
    emit widthChanged();
}

void AppSize::setHeight(qreal height)
{
    if (qFuzzyCompare(m_height, height))
        return;
    m_height = height;
    emit heightChanged();
}
