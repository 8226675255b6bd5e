#include "daos/BookmarkDAO.h"

#include "core/FileSystem.h"
#include "core/RowCollection.h"
#include "models/Node.h"
#include "utils/ValueUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>

namespace {

// The probe's match keys besides pageName and id, in match order.
const QStringList &matchParamKeys()
{
    static const QStringList keys = {
        QStringLiteral("pageId"),  QStringLiteral("parentId"), QStringLiteral("playlistId"),
        QStringLiteral("labelId"), QStringLiteral("typeId"),
    };
    return keys;
}

bool matchesKey(const QVariantMap &record, const QString &key, const QVariant &probeValue)
{
    const auto found = record.constFind(key);
    return found != record.cend() && ValueUtil::sameValue(probeValue, found.value());
}

// Walks the streamed values without building them, so that reading never
// recurses deeper than a record can nest and never sizes a container from a
// count that the remaining bytes cannot hold. Only the plain types a record
// carries are known; anything else makes the file unreadable.
class StreamCheck
{
public:
    explicit StreamCheck(const QByteArray &bytes) : m_data(bytes.constData()), m_left(bytes.size())
    {
    }

    bool variant(int depth)
    {
        quint32 type = 0;
        qint8 isNull = 0;
        if (depth > kMaxDepth || !number(type) || !number(isNull))
            return false;
        switch (type) {
        case QMetaType::UnknownType:
            return true;
        case QMetaType::Bool:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return skip(1);
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::QChar:
            return skip(2);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::QTime:
            return skip(4);
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float: // streamed at double precision
        case QMetaType::QDate:
            return skip(8);
        case QMetaType::QDateTime:
            return dateTime();
        case QMetaType::QString:
            return text();
        case QMetaType::QByteArray:
        case QMetaType::QUrl: // streamed as its encoded bytes
            return bytes();
        case QMetaType::QStringList:
            return sequence(4, [this] { return text(); });
        case QMetaType::QVariantList:
            return sequence(kVariantSize, [this, depth] { return variant(depth + 1); });
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash:
            return sequence(4 + kVariantSize,
                            [this, depth] { return text() && variant(depth + 1); });
        default:
            return false;
        }
    }

    bool atEnd() const { return m_left == 0; }

private:
    // Records in a list, their parameters and their child records.
    static constexpr int kMaxDepth = 16;
    static constexpr qsizetype kVariantSize = 5;

    bool skip(qsizetype count)
    {
        if (count < 0 || count > m_left)
            return false;
        m_data += count;
        m_left -= count;
        return true;
    }

    template<typename T>
    bool number(T &value)
    {
        if (qsizetype(sizeof(T)) > m_left)
            return false;
        value = qFromBigEndian<T>(m_data);
        return skip(sizeof(T));
    }

    bool bytes()
    {
        quint32 size = 0;
        return number(size) && (size == 0xFFFFFFFFu || skip(size));
    }

    bool text()
    {
        quint32 size = 0;
        return number(size) && (size == 0xFFFFFFFFu || (size % 2 == 0 && skip(size)));
    }

    bool dateTime()
    {
        qint8 spec = 0;
        if (!skip(8 + 4) || !number(spec))
            return false;
        switch (spec) {
        case Qt::LocalTime:
        case Qt::UTC:
            return true;
        case Qt::OffsetFromUTC:
            return skip(4);
        default:
            return false;
        }
    }

    template<typename Item>
    bool sequence(qsizetype itemSize, Item item)
    {
        quint32 count = 0;
        if (!number(count) || qsizetype(count) > m_left / itemSize)
            return false;
        for (quint32 i = 0; i < count; ++i) {
            if (!item())
                return false;
        }
        return true;
    }

    const char *m_data;
    qsizetype m_left;
};

// A stored file holds one list of records and nothing after it, in no more
// bytes than a bookmarks file can take.
bool readRecords(const QString &path, QVariantList &records)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > BookmarkDAO::MAX_FILE_SIZE)
        return false;
    // One byte more than the limit tells a file that grew since, or one
    // that claims no size, from one that fits.
    const QByteArray bytes = file.read(BookmarkDAO::MAX_FILE_SIZE + 1);
    if (bytes.size() > BookmarkDAO::MAX_FILE_SIZE || file.error() != QFileDevice::NoError)
        return false;
    StreamCheck check(bytes);
    if (!check.variant(0) || !check.atEnd())
        return false;
    QDataStream stream(bytes);
    stream.setVersion(BookmarkDAO::STREAM_VERSION);
    // A streamed variant starts with its type and a null flag; checking them
    // first keeps a foreign file from being read as some other type.
    quint32 type = 0;
    qint8 isNull = 1;
    stream >> type >> isNull;
    if (stream.status() != QDataStream::Ok || type != QMetaType::QVariantList || isNull != 0)
        return false;
    QVariantList list;
    stream >> list;
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return false;
    for (const QVariant &record : list) {
        if (record.typeId() != QMetaType::QVariantMap)
            return false;
    }
    records = list;
    return true;
}

} // namespace

BookmarkDAO::BookmarkDAO(QObject *parent)
    : QObject(parent), m_filePath(FileSystem::localFilePath(FILE_NAME)),
      m_list(new RowCollection(this))
{
    load();
}

void BookmarkDAO::load()
{
    if (!QFileInfo::exists(m_filePath))
        return;
    QVariantList records;
    if (readRecords(m_filePath, records)) {
        m_list->reset(records);
        return;
    }
    // Start empty, but keep what was there: the next save would replace it.
    keepAside();
}

void BookmarkDAO::keepAside() const
{
    FileSystem::keepAside(m_filePath, UNREADABLE_SUFFIX);
}

int BookmarkDAO::exists(const Node *probe) const
{
    if (!probe || !Node::isPresent(probe->pageName()))
        return -1;

    QList<QPair<QString, QVariant>> fieldKeys = {{QStringLiteral("pageName"), probe->pageName()}};
    QList<QPair<QString, QVariant>> paramKeys;
    if (Node::isPresent(probe->id())) {
        fieldKeys.append({QStringLiteral("id"), probe->id()});
    } else {
        for (const QString &key : matchParamKeys()) {
            const QVariant value = probe->param(key);
            if (Node::isPresent(value))
                paramKeys.append({key, value});
        }
        // Otherwise two web pages would share one bookmark: a tap on the
        // second would remove the first's.
        if (paramKeys.isEmpty() && Node::isPresent(probe->url()))
            fieldKeys.append({QStringLiteral("url"), probe->url()});
    }

    const QVariantList records = m_list->rows();
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QVariantMap record = records.at(i).toMap();
        const auto paramsAt = record.constFind(QStringLiteral("params"));
        const QVariantMap params = paramsAt != record.cend() ? paramsAt->toMap() : QVariantMap();
        const bool matches =
            std::all_of(
                fieldKeys.cbegin(), fieldKeys.cend(),
                [&record](const auto &key) { return matchesKey(record, key.first, key.second); })
            && std::all_of(paramKeys.cbegin(), paramKeys.cend(), [&params](const auto &key) {
                   return matchesKey(params, key.first, key.second);
               });
        if (matches)
            return int(i);
    }
    return -1;
}

int BookmarkDAO::exists(const QVariant &probe) const
{
    return exists(Node::fromVariant(probe));
}

void BookmarkDAO::create(const Node *record)
{
    // Plain rows never match, so storing one would add a copy on every call.
    if (!record || !Node::isPresent(record->pageName()) || exists(record) != -1)
        return;
    m_list->append(record->toRecord());
    save();
}

void BookmarkDAO::create(const QVariant &record)
{
    create(Node::fromVariant(record));
}

void BookmarkDAO::remove(const Node *record)
{
    const int index = exists(record);
    if (index != -1)
        removeAt(index);
}

void BookmarkDAO::remove(const QVariant &record)
{
    remove(Node::fromVariant(record));
}

void BookmarkDAO::removeAt(int index)
{
    if (index < 0 || index >= m_list->count())
        return;
    m_list->removeAt(index);
    save();
}

bool BookmarkDAO::save()
{
    if (m_list->count() == 0)
        return !QFileInfo::exists(m_filePath) || QFile::remove(m_filePath);

    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    // Written beside the old file and swapped in, so a crash mid-write
    // leaves the previous list whole.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream stream(&file);
    stream.setVersion(STREAM_VERSION);
    stream << QVariant(m_list->rows());
    // commit() swaps the file in even when the last buffered bytes could not
    // be written (a full disk): every write is checked first, so a failure
    // keeps the old file.
    if (stream.status() != QDataStream::Ok || !file.flush() || file.error() != QFileDevice::NoError
        || file.pos() > MAX_FILE_SIZE) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
