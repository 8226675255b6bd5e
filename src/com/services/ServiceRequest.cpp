#include "com/services/ServiceRequest.h"

#include "com/services/HeaderWatch.h"
#include "com/services/JsonAnswer.h"

#include <QDebug>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <memory>

#include "core/AppContext.h"
#include "utils/Logging.h"

namespace {

// An empty request body that cannot be read a second time. The network stack
// sends a request again on its own when the connection closes before the
// answer, rewinding its body first; this body refuses, so the request fails
// with ContentReSendError and goes out once.
class SingleUseBody : public QIODevice
{
public:
    SingleUseBody() { open(QIODevice::ReadOnly); }

    bool isSequential() const override { return false; }
    qint64 size() const override { return 0; }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }

protected:
    qint64 readData(char *, qint64) override { return 0; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

// Qt reports an HTTP error status as a reply error too; those replies are
// completed answers. Anything else (refused, reset, cut short, too many
// redirects) is an I/O failure.
bool isAnswer(const QNetworkReply *reply)
{
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    const QNetworkReply::NetworkError error = reply->error();
    return error == QNetworkReply::NoError
           || (error >= QNetworkReply::ContentAccessDenied
               && error <= QNetworkReply::UnknownContentError)
           || error == QNetworkReply::ProtocolInvalidOperationError
           || (error >= QNetworkReply::InternalServerError
               && error <= QNetworkReply::UnknownServerError);
}

} // namespace

QUrl ServiceRequest::address(const QString &scheme, const QString &hostSetting, const QString &path)
{
    QUrl url;
    url.setScheme(scheme);
    url.setAuthority(hostSetting);
    // The path may hold percent-encoded segments; keep them as they are.
    url.setPath(path, QUrl::TolerantMode);
    return url;
}

bool ServiceRequest::redirectAllowed(const QUrl &from, const QUrl &to)
{
    if (to.host().compare(from.host(), Qt::CaseInsensitive) != 0 || to.host().isEmpty())
        return false;
    const QString scheme = from.scheme().toLower();
    const QString next = to.scheme().toLower();
    return next == scheme || (scheme == QLatin1String("http") && next == QLatin1String("https"));
}

qint64 ServiceRequest::maxAnswerBytes()
{
    return AppContext::instance()->positiveSetting(QStringLiteral("maxAnswerBytes"));
}

qint64 ServiceRequest::maxHeaderGrowth()
{
    return AppContext::instance()->positiveSetting(QStringLiteral("maxHeaderGrowth"));
}

int ServiceRequest::timeout()
{
    return int(qMin<qint64>(
        AppContext::instance()->positiveSetting(QStringLiteral("requestTimeout")), INT_MAX));
}

int ServiceRequest::deadline()
{
    return int(qMin<qint64>(
        AppContext::instance()->positiveSetting(QStringLiteral("requestDeadline")), INT_MAX));
}

QNetworkRequest ServiceRequest::request(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(timeout());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    return request;
}

void ServiceRequest::send(QNetworkAccessManager *network, QObject *context, QUrl url,
                          const Query &query, Completion done, Failure failed)
{
    // Encoded by hand so that "+", "&" and "=" inside a value stay data.
    QByteArray text;
    for (const auto &[key, value] : query) {
        if (!text.isEmpty())
            text += '&';
        text += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    url.setQuery(QString::fromLatin1(text), QUrl::StrictMode);

    auto *body = new SingleUseBody;
    QNetworkReply *reply = network->sendCustomRequest(request(url), QByteArrayLiteral("GET"), body);
    body->setParent(reply);
    // Another host's answer would be stored as this one's content.
    receive(reply, context, url, {maxAnswerBytes(), &ServiceRequest::redirectAllowed},
            std::move(done), std::move(failed));
}

void ServiceRequest::receive(QNetworkReply *reply, QObject *context, const QUrl &url, Bounds bounds,
                             Completion done, Failure failed)
{
    // The manager is shared and outlives every client: the reply belongs to
    // the client that sent it, so a client that goes ends its requests.
    reply->setParent(context);
    const QString shown = url.toString(QUrl::RemoveQuery);

    QObject::connect(
        reply, &QNetworkReply::redirected, reply,
        [reply, url, shown, allowed = std::move(bounds.redirectAllowed)](const QUrl &to) {
            if (allowed && allowed(url, to)) {
                // The next answer's headers are bounded afresh.
                HeaderWatch::instance()->watch(reply, maxHeaderGrowth());
                emit reply->redirectAllowed();
                return;
            }
            qCWarning(lcNetwork).noquote() << QStringLiteral("Request %1: redirect to %2 refused")
                                                  .arg(shown, to.toString(QUrl::RemoveQuery));
            reply->abort();
        });

    // However steadily the answer trickles in, the request ends by then.
    const int ms = deadline();
    QTimer::singleShot(ms, reply, [reply, shown, ms] {
        if (reply->isFinished())
            return;
        qCWarning(lcNetwork).noquote()
            << QStringLiteral("Request %1: not done within %2 ms, ended").arg(shown).arg(ms);
        reply->abort();
    });
    HeaderWatch::instance()->watch(reply, maxHeaderGrowth());

    // The record and the body belong to this request alone; they live with
    // the reply. The body is taken from the reply as it comes, so it is held
    // once: a body the reply kept whole would be copied again when read out.
    struct Answer
    {
        QVariantMap response;
        QByteArray body;
    };
    auto answer = std::make_shared<Answer>();

    // A body that never ends would grow until the process dies: past the
    // limit the request fails and what came is dropped.
    const qint64 limit = bounds.maxBytes;
    const auto tooLarge = [answer, shown, limit] {
        if (answer->body.size() <= limit)
            return false;
        qCWarning(lcNetwork).noquote()
            << QStringLiteral("Request %1: answer larger than %2 bytes dropped")
                   .arg(shown)
                   .arg(limit);
        answer->body = QByteArray();
        return true;
    };
    const auto take = [reply, answer, limit] {
        QByteArray &body = answer->body;
        const qint64 available = qMin(reply->bytesAvailable(), limit + 1 - body.size());
        if (available <= 0)
            return;
        // Room for what is announced, and for the padding the JSON reader
        // reads past the end, so that neither growing nor reading copies it.
        const qint64 needed = body.size() + available + JsonAnswer::PADDING;
        if (body.capacity() < needed) {
            const qint64 announced =
                reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            body.reserve(qMin(
                std::max({needed, announced + JsonAnswer::PADDING, 2 * qint64(body.capacity())}),
                limit + 1 + JsonAnswer::PADDING));
        }
        const qsizetype at = body.size();
        body.resize(at + available);
        body.resize(at + qMax<qint64>(reply->read(body.data() + at, available), 0));
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, take, tooLarge] {
        take();
        if (tooLarge())
            reply->abort();
    });

    // Rebuilt at each notice, so after a redirect the final answer's facts stand.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, context, [reply, answer] {
        HeaderWatch::instance()->forget(reply);
        QVariantMap headers;
        for (const auto &[name, value] : reply->rawHeaderPairs())
            headers.insert(QString::fromLatin1(name), QString::fromUtf8(value));
        answer->response.insert(QStringLiteral("headers"), headers);
        answer->response.insert(QStringLiteral("status"),
                                reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        answer->response.insert(QStringLiteral("url"), reply->url().toString());
    });

    QObject::connect(
        reply, &QNetworkReply::finished, context,
        [reply, answer, take, tooLarge, done = std::move(done), failed = std::move(failed)] {
            HeaderWatch::instance()->forget(reply);
            reply->deleteLater();
            if (isAnswer(reply))
                take();
            if (!isAnswer(reply) || tooLarge()) {
                failed(answer->response);
                return;
            }
            answer->response.insert(QStringLiteral("bytesLoaded"), qint64(answer->body.size()));
            done(answer->response, std::move(answer->body));
        });
}

std::optional<QVariant> ServiceRequest::decode(const QByteArray &body)
{
    return JsonAnswer::decode(body);
}
