#include "CorvaneService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QVariantMap>

#include <memory>

#include "Wendrel.h"
#include "com/services/corvane/CorvaneResultEvent.h"

namespace {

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

CorvaneService::CorvaneService(QObject *parent)
    : QObject(parent)
    , m_apiUrl(Wendrel::instance()->configText(QStringLiteral("apiUrl")))
    , m_network(new QNetworkAccessManager(this))
{
}

QUrl CorvaneService::endpoint(const QString &file) const
{
    return QUrl(m_apiUrl + file);
}

void CorvaneService::getBlocks(const QString &pageId, const QString &id, const QString &name,
                               const QString &inc, int page, int rpp)
{
    send(QStringLiteral("block.cfc"), CorvaneResultEvent::BLOCKS_RESULT,
         {{QStringLiteral("page_id"), pageId}, {QStringLiteral("id"), id},
          {QStringLiteral("name"), name}, {QStringLiteral("inc"), inc}},
         page, rpp);
}

void CorvaneService::getImages(const QString &pageId, const QString &id, const QString &name,
                               const QString &inc, int page, int rpp)
{
    send(QStringLiteral("image.cfc"), CorvaneResultEvent::IMAGES_RESULT,
         {{QStringLiteral("page_id"), pageId}, {QStringLiteral("id"), id},
          {QStringLiteral("name"), name}, {QStringLiteral("inc"), inc}},
         page, rpp);
}

void CorvaneService::getLabels(const QString &typeId, const QString &pageId, const QString &type,
                               const QString &id, const QString &name, const QString &inc,
                               int page, int rpp)
{
    send(QStringLiteral("label.cfc"), CorvaneResultEvent::LABELS_RESULT,
         {{QStringLiteral("type_id"), typeId}, {QStringLiteral("page_id"), pageId},
          {QStringLiteral("type"), type}, {QStringLiteral("id"), id},
          {QStringLiteral("name"), name}, {QStringLiteral("inc"), inc}},
         page, rpp);
}

void CorvaneService::getPages(const QString &parentId, const QString &id, const QString &name,
                              const QString &type, const QString &inc, int page, int rpp)
{
    send(QStringLiteral("page.cfc"), CorvaneResultEvent::PAGES_RESULT,
         {{QStringLiteral("parent_id"), parentId}, {QStringLiteral("id"), id},
          {QStringLiteral("name"), name}, {QStringLiteral("type"), type},
          {QStringLiteral("inc"), inc}},
         page, rpp);
}

void CorvaneService::getPagePostTypes(const QString &id, const QString &name,
                                      const QString &title, int page, int rpp)
{
    send(QStringLiteral("page_post_type.cfc"), CorvaneResultEvent::PAGE_POST_TYPES_RESULT,
         {{QStringLiteral("id"), id}, {QStringLiteral("name"), name},
          {QStringLiteral("title"), title}},
         page, rpp);
}

void CorvaneService::getPosts(const QString &typeId, const QString &labelId, const QString &id,
                              const QString &name, const QString &inc, int page, int rpp,
                              bool isFeatured, const QString &feature)
{
    Query after{{QStringLiteral("is_featured"),
                 isFeatured ? QStringLiteral("true") : QStringLiteral("false")}};
    if (!feature.isEmpty())
        after.append({QStringLiteral("feature"), feature});
    send(QStringLiteral("post.cfc"), CorvaneResultEvent::POSTS_RESULT,
         {{QStringLiteral("type_id"), typeId}, {QStringLiteral("label_id"), labelId},
          {QStringLiteral("id"), id}, {QStringLiteral("name"), name},
          {QStringLiteral("inc"), inc}},
         page, rpp, after);
}

void CorvaneService::getTeachers(const QString &id, const QString &name, const QString &inc,
                                 int page, int rpp)
{
    send(QStringLiteral("teacher.cfc"), CorvaneResultEvent::TEACHERS_RESULT,
         {{QStringLiteral("id"), id}, {QStringLiteral("name"), name},
          {QStringLiteral("inc"), inc}},
         page, rpp);
}

void CorvaneService::getTypes(const QString &app, const QString &id, const QString &name,
                              const QString &inc, int page, int rpp)
{
    send(QStringLiteral("type.cfc"), CorvaneResultEvent::TYPES_RESULT,
         {{QStringLiteral("app"), app}, {QStringLiteral("id"), id},
          {QStringLiteral("name"), name}, {QStringLiteral("inc"), inc}},
         page, rpp);
}

void CorvaneService::send(const QString &file, const QString &resultType,
                          const Query &selectors, int page, int rpp, const Query &after)
{
    // Every request: method first, the endpoint's selectors, then the page.
    const Query query = Query{{QStringLiteral("method"), QStringLiteral("get")}} + selectors
        + Query{{QStringLiteral("page"), QString::number(page)},
                {QStringLiteral("rpp"), QString::number(qMin(rpp, MAX_PER_PAGE))}}
        + after;

    // Encoded by hand so that "+", "&" and "=" inside a value survive as data.
    QByteArray text;
    for (const auto &[key, value] : query) {
        if (!text.isEmpty())
            text += '&';
        text += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    QUrl url = endpoint(file);
    url.setQuery(QString::fromLatin1(text), QUrl::StrictMode);

    QNetworkReply *reply = m_network->get(QNetworkRequest(url));

    // The record belongs to this request alone; it lives with the reply.
    auto response = std::make_shared<QVariantMap>();

    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, response] {
        QVariantMap headers;
        for (const auto &[name, value] : reply->rawHeaderPairs())
            headers.insert(QString::fromLatin1(name), QString::fromUtf8(value));
        response->insert(QStringLiteral("headers"), headers);
        response->insert(QStringLiteral("status"),
                         reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        response->insert(QStringLiteral("url"), reply->url().toString());
    });

    connect(reply, &QNetworkReply::finished, this, [this, reply, response, resultType] {
        reply->deleteLater();
        if (!isAnswer(reply))
            return;

        const QByteArray body = reply->readAll();
        response->insert(QStringLiteral("bytesLoaded"), qint64(body.size()));

        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
        const QVariant results = parseError.error == QJsonParseError::NoError
            ? document.toVariant()
            : QVariant(QVariantMap());

        emit serviceResult(CorvaneResultEvent(resultType, results, *response,
                                              QString::fromUtf8(body)));
    });
}
