#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "FixtureServer.h"

// A folder of canned API data described by routes.json files, served through
// a FixtureServer. The folder's own routes.json and those of its direct
// sub-folders are read; file names in a routes file are relative to it.
//
// A route is either a fixed answer ("file", "json" or "body", with optional
// "status", "contentType" and "headers") or a list route ("items": a JSON
// array file) that answers each request with the items its query selects:
//   "select": query key -> item path ("type.id"; an array on the way matches
//             any element); the key's comma-separated values match any;
//             an empty or absent key selects everything.
//   "flags":  query key -> item path; the value "true" keeps only items with a
//             present value there.
//   "lift":   query key (one of "select", path "array.field") -> fields copied
//             from the matching array element onto the answered item.
//   "heavy":  fields left out unless the request's "inc" names them.
// Then "page" and "rpp" cut the page; paging headers come with it.
class FixtureDataSet
{
public:
    explicit FixtureDataSet(const QString &directory);

    // Reads every routes file; false, with error(), when one cannot be used.
    bool load();
    QString error() const { return m_error; }
    // The paths of the loaded routes, in load order.
    QStringList paths() const;

    void install(FixtureServer &server) const;

    // The answer of a list route for one request.
    static FixtureServer::Answer answerList(const QJsonArray &items, const QJsonObject &rules,
                                            const FixtureServer::Request &request);

    // The repository's fixture folder (tests/fixtures).
    static QString fixturesDirectory();

private:
    struct Route
    {
        QString path;
        FixtureServer::Answer answer; // fixed routes
        bool isList = false;
        QJsonArray items;
        QJsonObject rules;
    };

    bool loadRoutesFile(const QString &file);
    bool fail(const QString &message);

    QString m_directory;
    QString m_error;
    QList<Route> m_routes;
};
