#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace simdjson::dom {
class element;
}

// How an answer item becomes one row: for each column, where its value sits
// in the item and how it is converted. The same table reads a decoded item
// (a QVariantMap) and an item of the answer's JSON text, and both give the
// same row, so a store declares its columns once.
class ColumnTable
{
public:
    enum class Rule {
        // A text, number or boolean as it is; a record, a list or null is null.
        Plain,
        // Plain when present: not null, false, zero, NaN or an empty text.
        Present,
        // Present, else 0 where the record holding it is there, else null.
        PresentOrZero,
        // Present, else 0 (a record or a list too).
        OrZero,
        // Present, else false.
        PresentOrFalse,
        // Plain, and 1 when the item has no such key.
        OneWhenAbsent,
        // A text that is not empty.
        NonEmptyText,
        // Whatever is there written back as compact JSON text, keys in order
        // (as Qt's writer gives it); null only when absent.
        Json,
    };

    // Where a value comes from. A path steps through records by key ("type.id");
    // "[0]" steps into a list's first entry. A shape turns the text found into
    // the text stored.
    struct Source
    {
        QString path;
        Rule rule = Rule::Plain;
        std::function<QString(const QString &)> shape = {};
    };

    // How long a stored text may be, by what it is; a longer one is cut
    // between two characters to the longest start whose UTF-8 form fits.
    // Texts from the web have no length of their own beyond the answer's
    // cap, and every screen lays out what it is given.
    enum class Cut {
        None,
        // A title, a name, a tweet: 2 KiB, room for any real one (a tweet is
        // at most 280 characters, 1,120 bytes), cheap to lay out in a row.
        Line,
        // An abstract or a caption: 16 KiB, pages of text where rows show
        // three lines.
        Summary,
        // An article's HTML body: 256 KiB, several times the longest real
        // article with its markup, which the rich-text block still lays out
        // at once; more is no article.
        Body,
    };
    static qsizetype maxBytes(Cut cut);
    // The longest start of text whose UTF-8 form takes at most the cut's
    // bytes, cut between characters.
    static QString cut(const QString &text, Cut cut);

    // A column takes its first source that gives a value other than null;
    // with combine, it takes what combine makes of every source's value,
    // in order.
    struct Column
    {
        QString name;
        QList<Source> sources;
        Cut cut = Cut::None;
        std::function<QString(const QVariantList &values)> combine = {};
    };

    ColumnTable(std::initializer_list<Column> columns) : ColumnTable(std::vector<Column>(columns))
    {
    }
    explicit ColumnTable(std::vector<Column> columns);
    ~ColumnTable();
    ColumnTable(const ColumnTable &) = delete;
    ColumnTable &operator=(const ColumnTable &) = delete;

    // Column lists one after the other, for tables put together from parts.
    static std::vector<Column> joined(std::initializer_list<std::vector<Column>> parts);

    // "id, type_id, ..." in column order.
    QString columnList() const;
    qsizetype size() const { return qsizetype(m_columns.size()); }

    // A text, number or boolean as it is, else null (Rule::Plain).
    static QVariant plain(const QVariant &value);

    // A decoded item's values in column order, typed as the item's own values.
    QVariantList values(const QVariantMap &item) const;

    // One item of an answer read straight from its JSON text. Texts stay
    // where the parsed answer holds them, so a row lives no longer than its
    // answer.
    class Row
    {
    public:
        // Whether the value at column is present (see Rule::Present).
        bool isPresent(qsizetype column) const;
        // Binds the value at column to a statement's parameter position.
        void bind(sqlite3_stmt *statement, int position, qsizetype column) const;
        QVariant value(qsizetype column) const;

    private:
        friend class ColumnTable;
        struct Value
        {
            enum Kind { Null, Integer, Boolean, Real, Text } kind = Null;
            qint64 integer = 0;
            double real = 0;
            std::string_view text;
        };
        // The value as the decoded item's would be.
        static QVariant toVariant(const Value &value);

        std::vector<Value> m_values;
        // Texts made for this row (written JSON, shaped texts) in UTF-8.
        std::vector<QByteArray> m_made;
    };

    // Fills row with the values of an item of a parsed answer; false when
    // the item is no record.
    bool read(const simdjson::dom::element &item, Row &row) const;

private:
    struct Step;
    struct Node;
    struct Compiled;
    std::vector<Column> m_columns;
    std::unique_ptr<Compiled> m_compiled;
};
