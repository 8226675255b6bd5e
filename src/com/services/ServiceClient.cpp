#include "com/services/ServiceClient.h"

#include "core/AppContext.h"
#include "utils/Logging.h"

#include <utility>

ServiceClient::ServiceClient(QObject *parent) : QObject(parent) { }

void ServiceClient::asks(const QString &resultType, const QUrl &url)
{
    ++m_pending;
    // The query stays out of the log: it may carry an API key.
    qCDebug(lcNetwork).noquote() << resultType << "asks"
                                 << url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}

void ServiceClient::answered(const QString &resultType, const QVariantMap &response,
                             qsizetype bytes)
{
    --m_pending;
    qCDebug(lcNetwork).noquote() << resultType << "answered with status"
                                 << response.value(QStringLiteral("status")).toInt() << "and"
                                 << bytes << "bytes";
}

void ServiceClient::send(const QUrl &url, const ServiceRequest::Query &query,
                         const QString &resultType, Reader read)
{
    asks(resultType, url);
    ServiceRequest::send(
        AppContext::instance()->network(), this, url, query,
        [this, resultType, read = std::move(read)](const QVariantMap &response, QByteArray body) {
            answered(resultType, response, body.size());
            const std::optional<QVariant> results = read(response, body);
            // From here the body lives on only as the event's text.
            const QString raw = QString::fromUtf8(std::exchange(body, QByteArray()));
            if (results)
                emit serviceResult(ServiceResultEvent(resultType, *results, response, raw));
            else
                emit serviceFailed(ServiceResultEvent(resultType, QVariant(), response, raw));
        },
        failure(resultType));
}

void ServiceClient::send(const QUrl &url, const ServiceRequest::Query &query,
                         const QString &resultType, Decoder decode)
{
    send(url, query, resultType, Check(), std::move(decode));
}

void ServiceClient::send(const QUrl &url, const ServiceRequest::Query &query,
                         const QString &resultType, Check readable, Decoder decode)
{
    asks(resultType, url);
    ServiceRequest::send(
        AppContext::instance()->network(), this, url, query,
        [this, resultType, readable = std::move(readable),
         decode = std::move(decode)](const QVariantMap &response, QByteArray body) {
            answered(resultType, response, body.size());
            if (readable && !readable(response, body))
                emit serviceFailed(
                    ServiceResultEvent(resultType, QVariant(), response, QString::fromUtf8(body)));
            else
                emit serviceResult(
                    ServiceResultEvent::fromBody(resultType, std::move(body), decode, response));
        },
        failure(resultType));
}

ServiceRequest::Failure ServiceClient::failure(const QString &resultType)
{
    return [this, resultType](const QVariantMap &response) {
        --m_pending;
        qCDebug(lcNetwork).noquote() << resultType << "failed without an answer";
        emit serviceFailed(ServiceResultEvent(resultType, QVariant(), response));
    };
}
