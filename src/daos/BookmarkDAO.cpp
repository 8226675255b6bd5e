#include "daos/BookmarkDAO.h"

#include "models/Node.h"
#include "platform/FileSystem.h"
#include "platform/RowCollection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// The probe's match keys besides pageName and id, in match order.
const QStringList &matchParamKeys()
{
    static const QStringList keys = {
        QStringLiteral("pageId"), QStringLiteral("parentId"), QStringLiteral("playlistId"),
        QStringLiteral("labelId"), QStringLiteral("typeId"),
    };
    return keys;
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool numberEqualsText(const QVariant &number, const QString &text)
{
    bool ok = false;
    const double parsed = text.toDouble(&ok);
    return ok && parsed == number.toDouble();
}

// Values compare by value: a number equals its text form, texts compare
// exactly.
bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool aNumber = isNumber(a);
    const bool bNumber = isNumber(b);
    if (aNumber && bNumber)
        return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
    if (aNumber && b.typeId() == QMetaType::QString)
        return numberEqualsText(a, b.toString());
    if (bNumber && a.typeId() == QMetaType::QString)
        return numberEqualsText(b, a.toString());
    return a == b;
}

bool matchesKey(const QVariantMap &record, const QString &key, const QVariant &probeValue)
{
    const auto found = record.constFind(key);
    return found != record.cend() && sameValue(probeValue, found.value());
}

// A stored file holds one list of records and nothing after it.
bool readRecords(const QString &path, QVariantList &records)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream stream(&file);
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
    : QObject(parent)
    , m_filePath(FileSystem::localFilePath(FILE_NAME))
    , m_list(new RowCollection(this))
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
    QString aside = m_filePath + UNREADABLE_SUFFIX;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = m_filePath + UNREADABLE_SUFFIX + QLatin1Char('.') + QString::number(n);
    if (!QFile::rename(m_filePath, aside))
        QFile::copy(m_filePath, aside);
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
    }

    const QVariantList records = m_list->rows();
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QVariantMap record = records.at(i).toMap();
        const auto paramsAt = record.constFind(QStringLiteral("params"));
        const QVariantMap params = paramsAt != record.cend() ? paramsAt->toMap() : QVariantMap();
        const bool matches =
            std::all_of(fieldKeys.cbegin(), fieldKeys.cend(),
                        [&record](const auto &key) { return matchesKey(record, key.first, key.second); })
            && std::all_of(paramKeys.cbegin(), paramKeys.cend(),
                           [&params](const auto &key) { return matchesKey(params, key.first, key.second); });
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
    if (stream.status() != QDataStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
