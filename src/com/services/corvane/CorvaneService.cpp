#include "com/services/corvane/CorvaneService.h"

#include <QVariantMap>

#include "com/services/ServiceRequest.h"
#include "com/services/corvane/CorvaneResultEvent.h"
#include "core/AppContext.h"

CorvaneService::CorvaneService(QObject *parent)
    : ServiceClient(parent), m_apiUrl(AppContext::instance()->configText(QStringLiteral("apiUrl")))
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
         {{QStringLiteral("page_id"), pageId},
          {QStringLiteral("id"), id},
          {QStringLiteral("name"), name},
          {QStringLiteral("inc"), inc}},
         page, rpp);
}

void CorvaneService::getImages(const QString &pageId, const QString &id, const QString &name,
                               const QString &inc, int page, int rpp)
{
    send(QStringLiteral("image.cfc"), CorvaneResultEvent::IMAGES_RESULT,
         {{QStringLiteral("page_id"), pageId},
          {QStringLiteral("id"), id},
          {QStringLiteral("name"), name},
          {QStringLiteral("inc"), inc}},
         page, rpp);
}

void CorvaneService::getLabels(const QString &typeId, const QString &pageId, const QString &type,
                               const QString &id, const QString &name, const QString &inc, int page,
                               int rpp)
{
    send(QStringLiteral("label.cfc"), CorvaneResultEvent::LABELS_RESULT,
         {{QStringLiteral("type_id"), typeId},
          {QStringLiteral("page_id"), pageId},
          {QStringLiteral("type"), type},
          {QStringLiteral("id"), id},
          {QStringLiteral("name"), name},
          {QStringLiteral("inc"), inc}},
         page, rpp);
}

void CorvaneService::getPages(const QString &parentId, const QString &id, const QString &name,
                              const QString &type, const QString &inc, int page, int rpp)
{
    send(QStringLiteral("page.cfc"), CorvaneResultEvent::PAGES_RESULT,
         {{QStringLiteral("parent_id"), parentId},
          {QStringLiteral("id"), id},
          {QStringLiteral("name"), name},
          {QStringLiteral("type"), type},
          {QStringLiteral("inc"), inc}},
         page, rpp);
}

void CorvaneService::getPagePostTypes(const QString &id, const QString &name, const QString &title,
                                      int page, int rpp)
{
    send(QStringLiteral("page_post_type.cfc"), CorvaneResultEvent::PAGE_POST_TYPES_RESULT,
         {{QStringLiteral("id"), id},
          {QStringLiteral("name"), name},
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
         {{QStringLiteral("type_id"), typeId},
          {QStringLiteral("label_id"), labelId},
          {QStringLiteral("id"), id},
          {QStringLiteral("name"), name},
          {QStringLiteral("inc"), inc}},
         page, rpp, after);
}

void CorvaneService::getTeachers(const QString &id, const QString &name, const QString &inc,
                                 int page, int rpp)
{
    send(QStringLiteral("teacher.cfc"), CorvaneResultEvent::TEACHERS_RESULT,
         {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("inc"), inc}},
         page, rpp);
}

void CorvaneService::getTypes(const QString &app, const QString &id, const QString &name,
                              const QString &inc, int page, int rpp)
{
    send(QStringLiteral("type.cfc"), CorvaneResultEvent::TYPES_RESULT,
         {{QStringLiteral("app"), app},
          {QStringLiteral("id"), id},
          {QStringLiteral("name"), name},
          {QStringLiteral("inc"), inc}},
         page, rpp);
}

void CorvaneService::send(const QString &file, const QString &resultType, const Query &selectors,
                          int page, int rpp, const Query &after)
{
    // Every request: method first, the endpoint's selectors, then the page.
    const Query query = Query{{QStringLiteral("method"), QStringLiteral("get")}} + selectors
                        + Query{{QStringLiteral("page"), QString::number(page)},
                                {QStringLiteral("rpp"), QString::number(qMin(rpp, MAX_PER_PAGE))}}
                        + after;

    ServiceClient::send(endpoint(file), query, resultType, &CorvaneService::decode);
}

QVariant CorvaneService::decode(const QByteArray &body)
{
    // Unlike the feeds, a body that is not JSON still makes an event.
    return ServiceRequest::decode(body).value_or(QVariant(QVariantMap()));
}
