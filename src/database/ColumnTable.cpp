#include "database/ColumnTable.h"

#include "com/services/JsonAnswer.h"
#include "utils/ValueUtil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <simdjson.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace {

const QString kFirst = QStringLiteral("[0]");

// The value as Qt's compact JSON writer puts it: written inside an array,
// then unwrapped, so a lone value works too.
QString qtJsonText(const QVariant &value)
{
    const QByteArray wrapped =
        QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

void appendJsonString(QString &out, const QString &text)
{
    static const char kHex[] = "0123456789abcdef";
    out += QLatin1Char('"');
    const QChar *data = text.constData();
    const qsizetype size = text.size();
    qsizetype copied = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = data[i].unicode();
        if (u >= 0x20 && u != u'"' && u != u'\\' && !QChar::isSurrogate(u))
            continue;
        if (QChar::isHighSurrogate(u) && i + 1 < size
            && QChar::isLowSurrogate(data[i + 1].unicode())) {
            ++i;
            continue;
        }
        out.append(data + copied, i - copied);
        copied = i + 1;
        out += QLatin1Char('\\');
        switch (u) {
        case u'"':
        case u'\\':
            out += QChar(u);
            break;
        case 0x08:
            out += QLatin1Char('b');
            break;
        case 0x0c:
            out += QLatin1Char('f');
            break;
        case 0x0a:
            out += QLatin1Char('n');
            break;
        case 0x0d:
            out += QLatin1Char('r');
            break;
        case 0x09:
            out += QLatin1Char('t');
            break;
        default:
            // Other control characters and unpaired surrogates.
            out += QLatin1Char('u');
            for (int shift = 12; shift >= 0; shift -= 4)
                out += QLatin1Char(kHex[(u >> shift) & 0xf]);
        }
    }
    out.append(data + copied, size - copied);
    out += QLatin1Char('"');
}

// Appends the value as compact JSON text, exactly as Qt's writer gives it
// (keys in order, its escapes), without building a JSON document first; kinds
// the content API does not send go through Qt's writer.
void appendJson(QString &out, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        out += QLatin1String("null");
        return;
    case QMetaType::Bool:
        out += value.toBool() ? QLatin1String("true") : QLatin1String("false");
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        out += QString::number(value.toLongLong());
        return;
    case QMetaType::QString:
        appendJsonString(out, value.toString());
        return;
    case QMetaType::QVariantList: {
        out += QLatin1Char('[');
        bool first = true;
        for (const QVariant &element : value.toList()) {
            if (!first)
                out += QLatin1Char(',');
            first = false;
            appendJson(out, element);
        }
        out += QLatin1Char(']');
        return;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap record = value.toMap();
        // Qt orders keys by code point; the map orders them by UTF-16 unit,
        // which differs only for keys beyond the surrogates.
        for (auto it = record.cbegin(); it != record.cend(); ++it) {
            if (std::any_of(it.key().cbegin(), it.key().cend(),
                            [](QChar c) { return c.unicode() >= 0xd800; })) {
                out += qtJsonText(value);
                return;
            }
        }
        out += QLatin1Char('{');
        for (auto it = record.cbegin(); it != record.cend(); ++it) {
            if (it != record.cbegin())
                out += QLatin1Char(',');
            appendJsonString(out, it.key());
            out += QLatin1Char(':');
            appendJson(out, it.value());
        }
        out += QLatin1Char('}');
        return;
    }
    default:
        out += qtJsonText(value);
    }
}

QString jsonText(const QVariant &value)
{
    QString text;
    appendJson(text, value);
    return text;
}

} // namespace

QVariant ColumnTable::plain(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QString:
        return value;
    default:
        return QVariant();
    }
}

struct ColumnTable::Step
{
    QString key;
    bool first = false;
};

// One place in an item that some source reads: the item itself (node 0), or
// a key of a record, or the first entry of a list, below its parent.
struct ColumnTable::Node
{
    std::string key;
    bool first = false;
    int parent = -1;
    std::vector<int> children;
};

struct ColumnTable::Compiled
{
    struct Read
    {
        const Source *source = nullptr;
        QList<Step> steps;
        int node = 0;
    };
    std::vector<Node> nodes;
    // Per column, its sources in order.
    std::vector<std::vector<Read>> columns;

    int child(int parent, const std::string &key, bool first)
    {
        for (const int index : nodes[std::size_t(parent)].children) {
            const Node &node = nodes[std::size_t(index)];
            if (node.first == first && node.key == key)
                return index;
        }
        nodes.push_back(Node{key, first, parent, {}});
        const int made = int(nodes.size() - 1);
        nodes[std::size_t(parent)].children.push_back(made);
        return made;
    }
};

ColumnTable::ColumnTable(std::vector<Column> columns)
    : m_columns(std::move(columns)), m_compiled(std::make_unique<Compiled>())
{
    Compiled &c = *m_compiled;
    c.nodes.push_back(Node{});
    for (const Column &column : m_columns) {
        std::vector<Compiled::Read> reads;
        for (const Source &source : column.sources) {
            Compiled::Read read;
            read.source = &source;
            for (const QString &key : source.path.split(QLatin1Char('.'))) {
                const bool first = key == kFirst;
                read.steps.append(Step{first ? QString() : key, first});
                read.node = c.child(read.node, first ? std::string() : key.toStdString(), first);
            }
            reads.push_back(std::move(read));
        }
        c.columns.push_back(std::move(reads));
    }
}

ColumnTable::~ColumnTable() = default;

std::vector<ColumnTable::Column> ColumnTable::joined(
    std::initializer_list<std::vector<Column>> parts)
{
    std::vector<Column> all;
    for (const std::vector<Column> &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

QString ColumnTable::columnList() const
{
    QStringList names;
    for (const Column &column : m_columns)
        names.append(column.name);
    return names.join(QStringLiteral(", "));
}

// --- decoded items -----------------------------------------------------------

QVariantList ColumnTable::values(const QVariantMap &item) const
{
    QVariantList row;
    row.reserve(size());
    const QVariant whole(item);
    const auto evaluate = [&whole](const Compiled::Read &read) {
        QVariant value = whole;
        bool absent = false;
        // Whether the record that holds the value is there.
        bool inRecord = false;
        for (const Step &step : read.steps) {
            inRecord = &step == &read.steps.last() && value.typeId() == QMetaType::QVariantMap;
            if (step.first) {
                const QVariantList list =
                    value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
                absent = list.isEmpty();
                value = absent ? QVariant() : list.first();
            } else if (value.typeId() == QMetaType::QVariantMap) {
                const QVariantMap record = value.toMap();
                const auto found = record.constFind(step.key);
                absent = found == record.constEnd();
                value = absent ? QVariant() : *found;
            } else {
                absent = true;
                value = QVariant();
            }
            if (absent)
                break;
        }
        const bool present = !absent && ValueUtil::isPresent(value);
        QVariant result;
        switch (read.source->rule) {
        case Rule::Plain:
            result = plain(value);
            break;
        case Rule::Present:
            result = present ? plain(value) : QVariant();
            break;
        case Rule::PresentOrZero:
            result = present ? plain(value) : inRecord ? QVariant(0) : QVariant();
            break;
        case Rule::OrZero:
            result = present ? plain(value) : QVariant();
            if (result.isNull())
                result = 0;
            break;
        case Rule::PresentOrFalse:
            result = present ? plain(value) : QVariant(false);
            break;
        case Rule::OneWhenAbsent:
            result = absent ? QVariant(1) : plain(value);
            break;
        case Rule::NonEmptyText:
            result = value.typeId() == QMetaType::QString && !value.toString().isEmpty()
                         ? value
                         : QVariant();
            break;
        case Rule::Json:
            result = absent ? QVariant() : QVariant(jsonText(value));
            break;
        }
        if (read.source->shape && result.typeId() == QMetaType::QString)
            result = read.source->shape(result.toString());
        return result;
    };
    for (std::size_t column = 0; column < m_columns.size(); ++column) {
        const Column &declared = m_columns[column];
        QVariant result;
        if (declared.combine) {
            QVariantList inputs;
            for (const Compiled::Read &read : m_compiled->columns[column])
                inputs.append(evaluate(read));
            result = declared.combine(inputs);
        } else {
            for (const Compiled::Read &read : m_compiled->columns[column]) {
                result = evaluate(read);
                if (!result.isNull())
                    break;
            }
        }
        if (declared.cut != Cut::None && result.typeId() == QMetaType::QString)
            result = cut(result.toString(), declared.cut);
        row.append(result);
    }
    return row;
}

qsizetype ColumnTable::maxBytes(Cut cut)
{
    switch (cut) {
    case Cut::None:
        break;
    case Cut::Line:
        return qsizetype(2) * 1024;
    case Cut::Summary:
        return qsizetype(16) * 1024;
    case Cut::Body:
        return qsizetype(256) * 1024;
    }
    return std::numeric_limits<qsizetype>::max();
}

QString ColumnTable::cut(const QString &text, Cut cut)
{
    const qsizetype most = maxBytes(cut);
    // No UTF-16 unit takes more than three bytes.
    if (text.size() <= most / 3)
        return text;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        const bool pair = QChar::isHighSurrogate(u) && i + 1 < text.size()
                          && QChar::isLowSurrogate(text.at(i + 1).unicode());
        // A lone surrogate is written as the replacement character.
        bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : pair ? 4 : 3;
        if (bytes > most)
            return text.left(i);
        if (pair)
            ++i;
    }
    return text;
}

// --- JSON text ---------------------------------------------------------------

namespace {

using Element = simdjson::dom::element;

// Whether UTF-8 text holds a character at or beyond U+D800 (or what decoding
// would replace): the one case where its order or its bytes could differ from
// Qt's writer, which is then left to write it.
bool beyondSurrogates(std::string_view text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0xed; });
}

void appendJsonUtf8String(QByteArray &out, std::string_view text)
{
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text.data() + copied, qsizetype(i - copied));
        copied = i + 1;
        out += '\\';
        switch (c) {
        case '"':
        case '\\':
            out += char(c);
            break;
        case 0x08:
            out += 'b';
            break;
        case 0x0c:
            out += 'f';
            break;
        case 0x0a:
            out += 'n';
            break;
        case 0x0d:
            out += 'r';
            break;
        case 0x09:
            out += 't';
            break;
        default:
            out += "u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    out.append(text.data() + copied, qsizetype(text.size() - copied));
    out += '"';
}

// Appends the value as compact JSON text the way jsonText() writes its
// decoded value, straight from the parsed answer; false (with out left
// partly written) for what only Qt's writer says exactly: numbers that are
// not whole, and texts beyond the surrogates.
bool appendJsonUtf8(QByteArray &out, Element element)
{
    switch (element.type()) {
    case simdjson::dom::element_type::NULL_VALUE:
        out += "null";
        return true;
    case simdjson::dom::element_type::BOOL:
        out += bool(element) ? "true" : "false";
        return true;
    case simdjson::dom::element_type::INT64:
        out += QByteArray::number(qlonglong(int64_t(element)));
        return true;
    case simdjson::dom::element_type::DOUBLE: {
        const double number(element);
        if (std::trunc(number) != number || number < -9223372036854775808.0
            || number >= 9223372036854775808.0)
            return false;
        out += QByteArray::number(qlonglong(number));
        return true;
    }
    case simdjson::dom::element_type::UINT64:
        return false;
    case simdjson::dom::element_type::STRING: {
        const std::string_view text(element);
        if (beyondSurrogates(text))
            return false;
        appendJsonUtf8String(out, text);
        return true;
    }
    case simdjson::dom::element_type::ARRAY: {
        out += '[';
        bool first = true;
        for (const Element entry : simdjson::dom::array(element)) {
            if (!first)
                out += ',';
            first = false;
            if (!appendJsonUtf8(out, entry))
                return false;
        }
        out += ']';
        return true;
    }
    case simdjson::dom::element_type::OBJECT: {
        // Keys in order, a key given twice with its later value, as the
        // decoded record holds them.
        std::vector<std::pair<std::string_view, Element>> fields;
        for (const simdjson::dom::key_value_pair field : simdjson::dom::object(element)) {
            if (beyondSurrogates(field.key))
                return false;
            fields.emplace_back(field.key, field.value);
        }
        std::stable_sort(fields.begin(), fields.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        out += '{';
        bool first = true;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i + 1 < fields.size() && fields[i + 1].first == fields[i].first)
                continue;
            if (!first)
                out += ',';
            first = false;
            appendJsonUtf8String(out, fields[i].first);
            out += ':';
            if (!appendJsonUtf8(out, fields[i].second))
                return false;
        }
        out += '}';
        return true;
    }
    }
    return false;
}

// Where each node was found in the item being read.
struct Found
{
    std::vector<Element> at;
    std::vector<char> present;
};

} // namespace

bool ColumnTable::read(const simdjson::dom::element &item, Row &row) const
{
    if (!item.is_object())
        return false;
    const Compiled &c = *m_compiled;
    thread_local Found found;
    found.at.resize(c.nodes.size());
    found.present.assign(c.nodes.size(), 0);

    // Each record is walked once; a key given twice keeps its later value,
    // as the decoded record does.
    const auto clear = [&c](int node, const auto &self) -> void {
        found.present[std::size_t(node)] = 0;
        for (const int child : c.nodes[std::size_t(node)].children)
            self(child, self);
    };
    const auto walk = [&c, &clear](int node, Element element, const auto &self) -> void {
        found.at[std::size_t(node)] = element;
        found.present[std::size_t(node)] = 1;
        const std::vector<int> &children = c.nodes[std::size_t(node)].children;
        if (children.empty())
            return;
        if (element.is_object()) {
            for (const simdjson::dom::key_value_pair field : simdjson::dom::object(element)) {
                for (const int child : children) {
                    const Node &wanted = c.nodes[std::size_t(child)];
                    if (!wanted.first && wanted.key.size() == field.key.size()
                        && wanted.key == field.key) {
                        clear(child, clear);
                        self(child, field.value, self);
                        break;
                    }
                }
            }
        } else if (element.is_array()) {
            const simdjson::dom::array list(element);
            const auto first = list.begin();
            if (first == list.end())
                return;
            for (const int child : children) {
                if (c.nodes[std::size_t(child)].first)
                    self(child, *first, self);
            }
        }
    };
    walk(0, item, walk);

    using Kind = Row::Value::Kind;
    row.m_values.assign(c.columns.size(), Row::Value());
    row.m_made.clear();
    const auto text = [&row](const QString &made) {
        row.m_made.push_back(made.toUtf8());
        const QByteArray &kept = row.m_made.back();
        return Row::Value{Kind::Text, 0, 0, std::string_view(kept.constData(), kept.size())};
    };
    const auto json = [&row, &text](Element element) {
        QByteArray written;
        if (!appendJsonUtf8(written, element))
            return text(jsonText(JsonAnswer::toVariant(element)));
        row.m_made.push_back(std::move(written));
        const QByteArray &kept = row.m_made.back();
        return Row::Value{Kind::Text, 0, 0, std::string_view(kept.constData(), kept.size())};
    };
    const auto evaluate = [&c, &text, &json](const Compiled::Read &read) {
        const std::size_t node = std::size_t(read.node);
        const bool absent = !found.present[node];
        const int parent = c.nodes[node].parent;
        const bool inRecord = parent >= 0 && found.present[std::size_t(parent)]
                              && found.at[std::size_t(parent)].is_object();
        // The value as decoding gives it: a whole number written as a
        // real is whole, one beyond 64 bits is a real.
        Row::Value value;
        bool isText = false;
        bool present = false;
        if (!absent) {
            const Element element = found.at[node];
            switch (element.type()) {
            case simdjson::dom::element_type::STRING:
                value = {Kind::Text, 0, 0, std::string_view(element)};
                isText = true;
                present = !value.text.empty();
                break;
            case simdjson::dom::element_type::INT64:
                value = {Kind::Integer, int64_t(element), 0, {}};
                present = value.integer != 0;
                break;
            case simdjson::dom::element_type::UINT64:
                value = {Kind::Real, 0, double(uint64_t(element)), {}};
                present = value.real != 0;
                break;
            case simdjson::dom::element_type::DOUBLE: {
                const double number(element);
                if (std::trunc(number) == number && number >= -9223372036854775808.0
                    && number < 9223372036854775808.0)
                    value = {Kind::Integer, qint64(number), 0, {}};
                else
                    value = {Kind::Real, 0, number, {}};
                present = number != 0 && !std::isnan(number);
                break;
            }
            case simdjson::dom::element_type::BOOL:
                value = {Kind::Boolean, bool(element) ? 1 : 0, 0, {}};
                present = bool(element);
                break;
            case simdjson::dom::element_type::OBJECT:
            case simdjson::dom::element_type::ARRAY:
                present = true;
                break;
            case simdjson::dom::element_type::NULL_VALUE:
                break;
            }
        }
        Row::Value result;
        switch (read.source->rule) {
        case Rule::Plain:
            result = value;
            break;
        case Rule::Present:
            result = present ? value : Row::Value();
            break;
        case Rule::PresentOrZero:
            result = present    ? value
                     : inRecord ? Row::Value{Kind::Integer, 0, 0, {}}
                                : Row::Value();
            break;
        case Rule::OrZero:
            result =
                present && value.kind != Kind::Null ? value : Row::Value{Kind::Integer, 0, 0, {}};
            break;
        case Rule::PresentOrFalse:
            result = present ? value : Row::Value{Kind::Boolean, 0, 0, {}};
            break;
        case Rule::OneWhenAbsent:
            result = absent ? Row::Value{Kind::Integer, 1, 0, {}} : value;
            break;
        case Rule::NonEmptyText:
            result = isText && present ? value : Row::Value();
            break;
        case Rule::Json:
            if (!absent)
                result = json(found.at[node]);
            break;
        }
        if (read.source->shape && result.kind == Kind::Text)
            result = text(read.source->shape(
                QString::fromUtf8(result.text.data(), qsizetype(result.text.size()))));
        return result;
    };
    for (std::size_t column = 0; column < c.columns.size(); ++column) {
        const Column &declared = m_columns[column];
        Row::Value result;
        if (declared.combine) {
            QVariantList inputs;
            for (const Compiled::Read &read : c.columns[column])
                inputs.append(Row::toVariant(evaluate(read)));
            result = text(declared.combine(inputs));
        } else {
            for (const Compiled::Read &read : c.columns[column]) {
                result = evaluate(read);
                if (result.kind != Kind::Null)
                    break;
            }
        }
        const auto most = std::size_t(maxBytes(declared.cut));
        if (result.kind == Kind::Text && result.text.size() > most) {
            // Back to the start of the character that would not fit.
            std::size_t end = most;
            while (end > 0 && (static_cast<unsigned char>(result.text[end]) & 0xc0) == 0x80)
                --end;
            result.text = result.text.substr(0, end);
        }
        row.m_values[column] = result;
    }
    return true;
}

bool ColumnTable::Row::isPresent(qsizetype column) const
{
    const Value &value = m_values[std::size_t(column)];
    switch (value.kind) {
    case Value::Null:
        return false;
    case Value::Integer:
    case Value::Boolean:
        return value.integer != 0;
    case Value::Real:
        return value.real != 0 && !std::isnan(value.real);
    case Value::Text:
        return !value.text.empty();
    }
    return false;
}

void ColumnTable::Row::bind(sqlite3_stmt *statement, int position, qsizetype column) const
{
    const Value &value = m_values[std::size_t(column)];
    switch (value.kind) {
    case Value::Null:
        sqlite3_bind_null(statement, position);
        return;
    case Value::Integer:
    case Value::Boolean:
        sqlite3_bind_int64(statement, position, value.integer);
        return;
    case Value::Real:
        sqlite3_bind_double(statement, position, value.real);
        return;
    case Value::Text:
        sqlite3_bind_text(statement, position, value.text.data(), int(value.text.size()),
                          SQLITE_STATIC);
        return;
    }
}

QVariant ColumnTable::Row::value(qsizetype column) const
{
    return toVariant(m_values[std::size_t(column)]);
}

QVariant ColumnTable::Row::toVariant(const Value &value)
{
    switch (value.kind) {
    case Value::Null:
        return QVariant();
    case Value::Integer:
        return qlonglong(value.integer);
    case Value::Boolean:
        return value.integer != 0;
    case Value::Real:
        return value.real;
    case Value::Text:
        return QString::fromUtf8(value.text.data(), qsizetype(value.text.size()));
    }
    return QVariant();
}
