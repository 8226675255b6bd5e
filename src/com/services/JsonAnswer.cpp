#include "com/services/JsonAnswer.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <QJsonDocument>
#include <QJsonParseError>
#include <QScopeGuard>

#include <simdjson.h>

#include <cmath>
#include <optional>
#include <utility>

static_assert(JsonAnswer::PADDING == qsizetype(simdjson::SIMDJSON_PADDING));

QVariant JsonAnswer::toVariant(const simdjson::dom::element &element)
{
    switch (element.type()) {
    case simdjson::dom::element_type::OBJECT: {
        QVariantMap record;
        for (const simdjson::dom::key_value_pair field : simdjson::dom::object(element)) {
            // A key given twice keeps its last value.
            record.insert(QString::fromUtf8(field.key.data(), qsizetype(field.key.size())),
                          toVariant(field.value));
        }
        return record;
    }
    case simdjson::dom::element_type::ARRAY: {
        const simdjson::dom::array array(element);
        QVariantList list;
        list.reserve(qsizetype(array.size()));
        for (const simdjson::dom::element entry : array)
            list.append(toVariant(entry));
        return list;
    }
    case simdjson::dom::element_type::STRING: {
        const std::string_view text(element);
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    case simdjson::dom::element_type::INT64:
        return qlonglong(int64_t(element));
    case simdjson::dom::element_type::UINT64:
        // Beyond the signed range a number is a double, as Qt reads it.
        return double(uint64_t(element));
    case simdjson::dom::element_type::DOUBLE: {
        // Qt keeps a whole number written as 1.0 or 1e2 as a whole number.
        const double number(element);
        if (std::trunc(number) == number && number >= -9223372036854775808.0
            && number < 9223372036854775808.0)
            return qlonglong(number);
        return number;
    }
    case simdjson::dom::element_type::BOOL:
        return bool(element);
    case simdjson::dom::element_type::NULL_VALUE:
        break;
    }
    return QVariant::fromValue(nullptr);
}

bool JsonAnswer::read(const QByteArray &body,
                      const std::function<void(const simdjson::dom::element &root)> &use)
{
    // One parser per thread keeps its buffers from answer to answer. They
    // take some 14 bytes per byte of the largest body it has parsed, so a
    // large body gets a parser of its own, whose buffers go with it; so does
    // a body read while the kept parser's answer is still in use.
    thread_local simdjson::dom::parser kept;
    thread_local bool keptInUse = false;
    std::optional<simdjson::dom::parser> own;
    const bool useKept = body.size() <= KEPT_PARSER_BYTES && !keptInUse;
    simdjson::dom::parser &parser = useKept ? kept : own.emplace();
    simdjson::dom::element root;
    // Reading the room after the body neither detaches nor changes it.
    const bool padded = const_cast<QByteArray &>(body).data_ptr().freeSpaceAtEnd() >= PADDING;
    if (parser.parse(body.constData(), size_t(body.size()), !padded).get(root) != simdjson::SUCCESS)
        return false;
    const bool wasInUse = std::exchange(keptInUse, keptInUse || useKept);
    const auto release = qScopeGuard([wasInUse] { keptInUse = wasInUse; });
    use(root);
    return true;
}

std::optional<QVariant> JsonAnswer::decode(const QByteArray &body)
{
    std::optional<QVariant> decoded;
    if (read(body, [&decoded](const simdjson::dom::element &root) {
            if (root.is_object() || root.is_array())
                decoded = toVariant(root);
        }))
        return decoded;
    // What the fast parser refuses (a byte-order mark, a number beyond 64
    // bits, a broken body) Qt's reader judges, so the outcome stays Qt's.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document.toVariant();
}

bool JsonAnswer::readable(const QByteArray &body)
{
    bool record = false;
    if (read(body, [&record](const simdjson::dom::element &root) {
            record = root.is_object() || root.is_array();
        }))
        return record;
    return decode(body).has_value();
}

QVariant JsonAnswer::at(const QVariant &answer, const QStringList &path)
{
    QVariant value = answer;
    for (const QString &key : path) {
        if (value.typeId() != QMetaType::QVariantMap)
            return answer;
        const QVariantMap record = value.toMap();
        const auto found = record.constFind(key);
        if (found == record.constEnd())
            return answer;
        value = *found;
    }
    return value;
}

simdjson::dom::element JsonAnswer::at(const simdjson::dom::element &answer, const QStringList &path)
{
    simdjson::dom::element value = answer;
    for (const QString &key : path) {
        if (!value.is_object())
            return answer;
        const QByteArray wanted = key.toUtf8();
        const std::string_view name(wanted.constData(), std::size_t(wanted.size()));
        std::optional<simdjson::dom::element> last;
        for (const simdjson::dom::key_value_pair field : simdjson::dom::object(value)) {
            if (field.key == name)
                last = field.value;
        }
        if (!last)
            return answer;
        value = *last;
    }
    return value;
}
