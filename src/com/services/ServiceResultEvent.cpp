#include "ServiceResultEvent.h"

ServiceResultEvent::ServiceResultEvent(const QString &type, const QVariant &results,
                                       const QVariantMap &response, const QString &raw,
                                       bool bubbles, bool cancelable)
    : m_type(type), m_results(results), m_response(response), m_raw(raw), m_bubbles(bubbles),
      m_cancelable(cancelable)
{
}

int ServiceResultEvent::status() const
{
    return m_response.value(QStringLiteral("status")).toInt();
}

ServiceResultEvent ServiceResultEvent::clone() const
{
    return ServiceResultEvent(m_type, m_results, m_response, m_raw, m_bubbles, m_cancelable);
}
