#include "FixtureDataSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>

#include <algorithm>

namespace {

QString text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble())
        return value.toVariant().toString();
    return QString();
}

bool isPresent(const QJsonValue &value)
{
    if (value.isString())
        return !value.toString().isEmpty();
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    return value.isArray() || value.isObject();
}

// Every value at the dotted path; an array on the way contributes each element.
void collect(const QJsonValue &value, const QStringList &path, qsizetype at, QList<QJsonValue> &out)
{
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray())
            collect(element, path, at, out);
        return;
    }
    if (at == path.size()) {
        if (!value.isNull() && !value.isUndefined())
            out.append(value);
        return;
    }
    if (value.isObject())
        collect(value.toObject().value(path.at(at)), path, at + 1, out);
}

QSet<QString> wanted(const FixtureServer::Request &request, const QString &key)
{
    QSet<QString> values;
    for (const QString &part : request.value(key).split(QLatin1Char(','))) {
        const QString value = part.trimmed();
        if (!value.isEmpty())
            values.insert(value);
    }
    return values;
}

bool readJson(const QString &file, QJsonDocument &document, QString &error)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1").arg(file);
        return false;
    }
    QJsonParseError parseError;
    document = QJsonDocument::fromJson(in.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("%1: %2").arg(file, parseError.errorString());
        return false;
    }
    return true;
}

} // namespace

FixtureDataSet::FixtureDataSet(const QString &directory) : m_directory(directory) { }

QString FixtureDataSet::fixturesDirectory()
{
    return QStringLiteral(WENDREL_FIXTURE_DIR);
}

bool FixtureDataSet::fail(const QString &message)
{
    m_error = message;
    return false;
}

bool FixtureDataSet::load()
{
    m_routes.clear();
    m_error.clear();
    const QDir root(m_directory);
    if (!root.exists())
        return fail(QStringLiteral("no data folder %1").arg(m_directory));

    QStringList files;
    if (root.exists(QStringLiteral("routes.json")))
        files.append(root.filePath(QStringLiteral("routes.json")));
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &folder : folders) {
        const QString file = root.filePath(folder + QStringLiteral("/routes.json"));
        if (QFileInfo::exists(file))
            files.append(file);
    }
    if (files.isEmpty())
        return fail(QStringLiteral("no routes.json in %1").arg(m_directory));
    for (const QString &file : files) {
        if (!loadRoutesFile(file))
            return false;
    }
    return true;
}

bool FixtureDataSet::loadRoutesFile(const QString &file)
{
    QJsonDocument document;
    QString error;
    if (!readJson(file, document, error))
        return fail(error);
    const QDir folder = QFileInfo(file).dir();

    for (const QJsonValue &value : document.object().value(QStringLiteral("routes")).toArray()) {
        const QJsonObject entry = value.toObject();
        Route route;
        route.path = entry.value(QStringLiteral("path")).toString();
        if (!route.path.startsWith(QLatin1Char('/')))
            return fail(QStringLiteral("%1: a route needs a path starting with /").arg(file));

        if (entry.contains(QStringLiteral("items"))) {
            QJsonDocument items;
            if (!readJson(folder.filePath(entry.value(QStringLiteral("items")).toString()), items,
                          error))
                return fail(error);
            if (!items.isArray())
                return fail(
                    QStringLiteral("%1: items of %2 are not an array").arg(file, route.path));
            route.isList = true;
            route.items = items.array();
            route.rules = entry;
        } else {
            const int status = entry.value(QStringLiteral("status")).toInt(200);
            if (entry.contains(QStringLiteral("file"))) {
                QFile body(folder.filePath(entry.value(QStringLiteral("file")).toString()));
                if (!body.open(QIODevice::ReadOnly))
                    return fail(QStringLiteral("cannot read %1").arg(body.fileName()));
                route.answer = FixtureServer::Answer::json(body.readAll(), status);
            } else if (entry.contains(QStringLiteral("json"))) {
                const QJsonValue json = entry.value(QStringLiteral("json"));
                const QJsonDocument body =
                    json.isArray() ? QJsonDocument(json.toArray()) : QJsonDocument(json.toObject());
                route.answer =
                    FixtureServer::Answer::json(body.toJson(QJsonDocument::Compact), status);
            } else {
                route.answer = FixtureServer::Answer::text(
                    entry.value(QStringLiteral("body")).toString().toUtf8(),
                    QByteArrayLiteral("text/plain;charset=UTF-8"), status);
            }
            if (entry.contains(QStringLiteral("contentType")))
                route.answer.headers[0].second =
                    entry.value(QStringLiteral("contentType")).toString().toUtf8();
            const QJsonObject headers = entry.value(QStringLiteral("headers")).toObject();
            for (auto it = headers.begin(); it != headers.end(); ++it)
                route.answer.withHeader(it.key().toUtf8(), it.value().toString().toUtf8());
        }
        m_routes.append(route);
    }
    return true;
}

QStringList FixtureDataSet::paths() const
{
    QStringList result;
    for (const Route &route : m_routes)
        result.append(route.path);
    return result;
}

void FixtureDataSet::install(FixtureServer &server) const
{
    for (const Route &route : m_routes) {
        if (route.isList) {
            const QJsonArray items = route.items;
            const QJsonObject rules = route.rules;
            server.route(route.path, [items, rules](const FixtureServer::Request &request) {
                return answerList(items, rules, request);
            });
        } else {
            server.route(route.path, route.answer);
        }
    }
}

FixtureServer::Answer FixtureDataSet::answerList(const QJsonArray &items, const QJsonObject &rules,
                                                 const FixtureServer::Request &request)
{
    const QJsonObject select = rules.value(QStringLiteral("select")).toObject();
    const QJsonObject flags = rules.value(QStringLiteral("flags")).toObject();
    const QJsonObject lift = rules.value(QStringLiteral("lift")).toObject();
    QSet<QString> heavy;
    for (const QJsonValue &field : rules.value(QStringLiteral("heavy")).toArray())
        heavy.insert(field.toString());
    const QSet<QString> included = wanted(request, QStringLiteral("inc"));

    QJsonArray matched;
    for (const QJsonValue &value : items) {
        QJsonObject item = value.toObject();
        bool keep = true;
        for (auto it = select.begin(); keep && it != select.end(); ++it) {
            const QSet<QString> values = wanted(request, it.key());
            if (values.isEmpty())
                continue;
            QList<QJsonValue> found;
            collect(item, it.value().toString().split(QLatin1Char('.')), 0, found);
            keep = std::any_of(found.cbegin(), found.cend(),
                               [&values](const QJsonValue &v) { return values.contains(text(v)); });
        }
        for (auto it = flags.begin(); keep && it != flags.end(); ++it) {
            if (request.value(it.key()) != QLatin1String("true"))
                continue;
            QList<QJsonValue> found;
            collect(item, it.value().toString().split(QLatin1Char('.')), 0, found);
            keep = std::any_of(found.cbegin(), found.cend(), isPresent);
        }
        if (!keep)
            continue;

        for (auto it = lift.begin(); it != lift.end(); ++it) {
            const QSet<QString> values = wanted(request, it.key());
            const QStringList path = select.value(it.key()).toString().split(QLatin1Char('.'));
            if (values.isEmpty() || path.size() != 2)
                continue;
            for (const QJsonValue &element : item.value(path.at(0)).toArray()) {
                const QJsonObject record = element.toObject();
                if (!values.contains(text(record.value(path.at(1)))))
                    continue;
                const QJsonObject fields = it.value().toObject();
                for (auto field = fields.begin(); field != fields.end(); ++field)
                    item.insert(field.key(), record.value(field.value().toString()));
                break;
            }
        }
        for (const QString &field : heavy) {
            if (!included.contains(field))
                item.remove(field);
        }
        matched.append(item);
    }

    const int page = qMax(1, request.value(QStringLiteral("page")).toInt());
    const int requestedRpp = request.value(QStringLiteral("rpp")).toInt();
    const int rpp = requestedRpp > 0 ? requestedRpp : 500;
    QJsonArray pageItems;
    const qsizetype first = qsizetype(page - 1) * rpp;
    for (qsizetype i = first; i < matched.size() && i < first + rpp; ++i)
        pageItems.append(matched.at(i));

    return FixtureServer::Answer::json(QJsonDocument(pageItems).toJson(QJsonDocument::Compact))
        .withHeader("X-ApiLimits-Page", QByteArray::number(page))
        .withHeader("X-ApiLimits-Rpp", QByteArray::number(rpp))
        .withHeader("X-ApiLimits-RowTotal", QByteArray::number(matched.size()))
        .withHeader("X-ApiDebug-RecordCount", QByteArray::number(pageItems.size()))
        .withHeader("X-ApiDebug-ProcessingTime", "0");
}
