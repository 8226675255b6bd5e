#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>

// A web answer's JSON body as the values a store reads: records as
// QVariantMap, lists as QVariantList, texts, booleans, whole numbers as
// qlonglong, other numbers as double, null as a null pointer value: the same
// values QJsonDocument::toVariant() gives, parsed with simdjson in a fraction
// of the time (a body simdjson refuses goes to Qt's reader). Nothing when the
// body is not a JSON record or list.
class JsonAnswer
{
public:
    static std::optional<QVariant> decode(const QByteArray &body);
};
