#include "com/services/ServiceClient.h"

#include "core/AppContext.h"
#include "utils/Logging.h"

#include <utility>

ServiceClient::ServiceClient(QObject *parent) : QObject(parent) { }

void ServiceClient::send(const QUrl &url, const ServiceRequest::Query &query,
                         const QString &resultType, Reader read)
{
    ++m_pending;
    // The query stays out of the log: it may carry an API key.
    qCDebug(lcNetwork).noquote() << resultType << "asks"
                                 << url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    ServiceRequest::send(
        AppContext::instance()->network(), this, url, query,
        [this, resultType, read = std::move(read)](const QVariantMap &response, QByteArray body) {
            --m_pending;
            qCDebug(lcNetwork).noquote() << resultType << "answered with status"
                                         << response.value(QStringLiteral("status")).toInt()
                                         << "and" << body.size() << "bytes";
            const std::optional<QVariant> results = read(response, body);
            // From here the body lives on only as the event's text.
            const QString raw = QString::fromUtf8(std::exchange(body, QByteArray()));
            if (results)
                emit serviceResult(ServiceResultEvent(resultType, *results, response, raw));
            else
                emit serviceFailed(ServiceResultEvent(resultType, QVariant(), response, raw));
        },
        [this, resultType](const QVariantMap &response) {
            --m_pending;
            qCDebug(lcNetwork).noquote() << resultType << "failed without an answer";
            emit serviceFailed(ServiceResultEvent(resultType, QVariant(), response));
        });
}
