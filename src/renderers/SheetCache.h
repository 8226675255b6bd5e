#pragma once

#include "platform/StyleManager.h"
#include "skins/SkinDensity.h"

#include <utility>

// What the rows of a list read from the style sheet, read once and again
// only when the sheet or the density step changes, not once for each row or
// record. Keep one as a function-local static beside the read; what is
// added to the values lasts until the next change reads them afresh.
template<typename Values>
class SheetCache
{
public:
    explicit SheetCache(Values (*read)()) : m_read(read) { }

    Values &values()
    {
        const int revision = StyleManager::instance()->revision();
        const qreal scale = SkinDensity::scale();
        if (revision != m_revision || scale != m_scale) {
            m_values = m_read();
            m_revision = revision;
            m_scale = scale;
        }
        return m_values;
    }

private:
    Values (*const m_read)();
    Values m_values{};
    int m_revision = -1;
    qreal m_scale = 0;
};
