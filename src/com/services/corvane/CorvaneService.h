#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include "com/services/ServiceClient.h"
#include "com/services/ServiceRequest.h"

// Client of the content-management web API: one getter per kind of content,
// each sending one GET to its endpoint and reporting the answer later through
// serviceResult() as a CorvaneResultEvent whose type names the getter.
//
// Every completed answer is dispatched whatever its status; a body that is not
// JSON arrives as an empty object. A request that fails with an I/O error
// (refused, dropped, no network) or times out is told through
// serviceFailed() instead. No retry.
class CorvaneService : public ServiceClient
{
    Q_OBJECT

public:
    // The largest page the client ever asks for; a larger rpp is sent as this.
    static constexpr int MAX_PER_PAGE = 500;
    // The heavy text fields a request names in its "inc" for the answer to
    // carry them; an answer leaves out those its request did not name.
    static inline const QStringList INC_FIELDS{QStringLiteral("abstract"), QStringLiteral("byline"),
                                               QStringLiteral("content")};

    // Endpoint addresses are the configured "apiUrl" plus each endpoint's file
    // name, fixed here; a later change of the configuration does not reach
    // this client.
    explicit CorvaneService(QObject *parent = nullptr);

    void getBlocks(const QString &pageId = QString(), const QString &id = QString(),
                   const QString &name = QString(), const QString &inc = QString(), int page = 1,
                   int rpp = MAX_PER_PAGE);
    void getImages(const QString &pageId = QString(), const QString &id = QString(),
                   const QString &name = QString(), const QString &inc = QString(), int page = 1,
                   int rpp = MAX_PER_PAGE);
    void getLabels(const QString &typeId = QString(), const QString &pageId = QString(),
                   const QString &type = QString(), const QString &id = QString(),
                   const QString &name = QString(), const QString &inc = QString(), int page = 1,
                   int rpp = MAX_PER_PAGE);
    void getPages(const QString &parentId = QString(), const QString &id = QString(),
                  const QString &name = QString(), const QString &type = QString(),
                  const QString &inc = QString(), int page = 1, int rpp = MAX_PER_PAGE);
    void getPagePostTypes(const QString &id = QString(), const QString &name = QString(),
                          const QString &title = QString(), int page = 1, int rpp = MAX_PER_PAGE);
    // feature is sent only when non-empty.
    void getPosts(const QString &typeId = QString(), const QString &labelId = QString(),
                  const QString &id = QString(), const QString &name = QString(),
                  const QString &inc = QString(), int page = 1, int rpp = MAX_PER_PAGE,
                  bool isFeatured = false, const QString &feature = QString());
    void getTeachers(const QString &id = QString(), const QString &name = QString(),
                     const QString &inc = QString(), int page = 1, int rpp = MAX_PER_PAGE);
    void getTypes(const QString &app = QString(), const QString &id = QString(),
                  const QString &name = QString(), const QString &inc = QString(), int page = 1,
                  int rpp = MAX_PER_PAGE);

    // An answer's results as this client's events give them.
    static QVariant decode(const QByteArray &body);

private:
    using Query = ServiceRequest::Query;

    QUrl endpoint(const QString &file) const;
    void send(const QString &file, const QString &resultType, const Query &selectors, int page,
              int rpp, const Query &after = Query());

    QString m_apiUrl;
};
