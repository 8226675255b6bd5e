#include "com/services/ServiceClient.h"

#include <QNetworkAccessManager>

ServiceClient::ServiceClient(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
}

void ServiceClient::send(const QUrl &url, const ServiceRequest::Query &query,
                         const QString &resultType, Reader read)
{
    ++m_pending;
    ServiceRequest::send(
        m_network, this, url, query,
        [this, resultType, read = std::move(read)](const QVariantMap &response,
                                                    const QByteArray &body) {
            --m_pending;
            const QString raw = QString::fromUtf8(body);
            if (const std::optional<QVariant> results = read(response, body))
                emit serviceResult(ServiceResultEvent(resultType, *results, response, raw));
            else
                emit serviceFailed(ServiceResultEvent(resultType, QVariant(), response, raw));
        },
        [this, resultType](const QVariantMap &response) {
            --m_pending;
            emit serviceFailed(ServiceResultEvent(resultType, QVariant(), response));
        });
}
