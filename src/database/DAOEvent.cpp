#include "DAOEvent.h"

DAOEvent::DAOEvent(const QString &type, const DAOResult &result, bool bubbles, bool cancelable)
    : m_type(type), m_result(result), m_bubbles(bubbles), m_cancelable(cancelable)
{
}
