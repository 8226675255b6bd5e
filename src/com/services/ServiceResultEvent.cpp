#include "ServiceResultEvent.h"

#include <mutex>
#include <optional>
#include <utility>

// What an event knows of its answer. The body is held in one form, bytes or
// text, whichever was last needed whole, so a large answer is never held
// twice; the results are decoded once, on first read, whichever thread asks.
struct ServiceResultEvent::Answer
{
    std::mutex lock;
    // Set until the results are decoded.
    std::function<QVariant(const QByteArray &)> decode;
    QVariant results;
    std::optional<QByteArray> body;
    std::optional<QString> raw;

    QByteArray bytes() const { return body ? *body : raw.value_or(QString()).toUtf8(); }
};

ServiceResultEvent::ServiceResultEvent(const QString &type, const QVariant &results,
                                       const QVariantMap &response, const QString &raw,
                                       bool bubbles, bool cancelable)
    : m_type(type), m_answer(std::make_shared<Answer>()), m_response(response), m_bubbles(bubbles),
      m_cancelable(cancelable)
{
    m_answer->results = results;
    m_answer->raw = raw;
}

ServiceResultEvent ServiceResultEvent::fromBody(const QString &type, QByteArray body,
                                                std::function<QVariant(const QByteArray &)> decode,
                                                const QVariantMap &response)
{
    ServiceResultEvent event(type, QVariant(), response);
    event.m_answer->raw.reset();
    event.m_answer->body = std::move(body);
    event.m_answer->decode = std::move(decode);
    return event;
}

QVariant ServiceResultEvent::results() const
{
    if (!m_answer)
        return QVariant();
    const std::lock_guard<std::mutex> held(m_answer->lock);
    if (m_answer->decode)
        m_answer->results = std::exchange(m_answer->decode, {})(m_answer->bytes());
    return m_answer->results;
}

QString ServiceResultEvent::raw() const
{
    if (!m_answer)
        return QString();
    const std::lock_guard<std::mutex> held(m_answer->lock);
    if (!m_answer->raw) {
        m_answer->raw = QString::fromUtf8(*m_answer->body);
        // Whoever read the bytes keeps their own copy.
        m_answer->body.reset();
    }
    return *m_answer->raw;
}

QByteArray ServiceResultEvent::body() const
{
    if (!m_answer)
        return QByteArray();
    const std::lock_guard<std::mutex> held(m_answer->lock);
    return m_answer->bytes();
}

bool ServiceResultEvent::holdsReceivedBody() const
{
    if (!m_answer)
        return false;
    const std::lock_guard<std::mutex> held(m_answer->lock);
    return m_answer->body.has_value();
}

int ServiceResultEvent::status() const
{
    return m_response.value(QStringLiteral("status")).toInt();
}

ServiceResultEvent ServiceResultEvent::clone() const
{
    ServiceResultEvent copy(m_type, QVariant(), m_response, QString(), m_bubbles, m_cancelable);
    copy.m_answer = m_answer;
    return copy;
}
