#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace simdjson::dom {
class element;
}

// A web answer's JSON body as the values a store reads: records as
// QVariantMap, lists as QVariantList, texts, booleans, whole numbers as
// qlonglong, other numbers as double, null as a null pointer value: the same
// values QJsonDocument::toVariant() gives, parsed with simdjson in a fraction
// of the time (a body simdjson refuses goes to Qt's reader). Nothing when the
// body is not a JSON record or list.
class JsonAnswer
{
public:
    // Bytes the fast parser reads past the end of a body. A body with this
    // much room after it (reserved, not part of its size) is parsed where it
    // is; any other is copied once into a padded buffer first.
    static constexpr qsizetype PADDING = 64;
    // Bodies up to this size share one parser per thread, kept between them.
    static constexpr qsizetype KEPT_PARSER_BYTES = 1 << 20;

    static std::optional<QVariant> decode(const QByteArray &body);
    // Parses the body and hands its root to use, valid only during the call;
    // false when the fast parser refuses the body.
    static bool read(const QByteArray &body,
                     const std::function<void(const simdjson::dom::element &root)> &use);
    // One value of a parsed body, as decode() gives it.
    static QVariant toVariant(const simdjson::dom::element &element);
    // Whether decode() gives the body a value, found without making it.
    static bool readable(const QByteArray &body);
    // The value reached from the answer through records by the keys of path
    // (a key given twice: its later value); the answer itself where a step
    // finds no record or no key.
    static QVariant at(const QVariant &answer, const QStringList &path);
    static simdjson::dom::element at(const simdjson::dom::element &answer, const QStringList &path);
};
