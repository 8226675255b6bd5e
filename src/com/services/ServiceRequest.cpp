#include "com/services/ServiceRequest.h"

#include "com/services/JsonAnswer.h"

#include <QDebug>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>

#include <algorithm>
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
    bool ok = false;
    const qint64 bytes =
        AppContext::instance()->setting(QStringLiteral("maxAnswerBytes")).toLongLong(&ok);
    return ok && bytes > 0 ? bytes : MAX_ANSWER_BYTES_DEFAULT;
}

int ServiceRequest::timeout()
{
    bool ok = false;
    const int ms = AppContext::instance()->setting(QStringLiteral("requestTimeout")).toInt(&ok);
    return ok && ms > 0 ? ms : TIMEOUT_DEFAULT;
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

    QNetworkRequest request(url);
    request.setTransferTimeout(timeout());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    auto *body = new SingleUseBody;
    QNetworkReply *reply = network->sendCustomRequest(request, QByteArrayLiteral("GET"), body);
    body->setParent(reply);
    // The manager is shared and outlives every client: the reply belongs to
    // the client that sent it, so a client that goes ends its requests.
    reply->setParent(context);

    // Another host's answer would be stored as this one's content: such a
    // redirect ends the request as a failure.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, url](const QUrl &to) {
        if (redirectAllowed(url, to)) {
            emit reply->redirectAllowed();
            return;
        }
        qCWarning(lcNetwork).noquote()
            << QStringLiteral("Request %1: redirect to %2 refused")
                   .arg(url.toString(QUrl::RemoveQuery), to.toString(QUrl::RemoveQuery));
        reply->abort();
    });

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
    const qint64 limit = maxAnswerBytes();
    const auto tooLarge = [answer, url, limit] {
        if (answer->body.size() <= limit)
            return false;
        qCWarning(lcNetwork).noquote()
            << QStringLiteral("Request %1: answer larger than %2 bytes dropped")
                   .arg(url.toString(QUrl::RemoveQuery))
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
