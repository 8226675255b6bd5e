#pragma once

#include "core/RowCollection.h"

#include <QDataStream>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class Node;

// The bookmark store: copies of navigation records, oldest first, read whole
// from the bookmarks file when the store is made and written whole after
// every change. The list in memory is the truth; the file follows it and
// exists only while the list holds a record.
class BookmarkDAO : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The page navigator makes the one bookmark store.")

public:
    static inline const QString FILE_NAME = QStringLiteral("bookmarks.file");
    // A file that cannot be read is moved aside under this name (with a
    // number added when one is already there), so nothing is lost.
    static inline const QString UNREADABLE_SUFFIX = QStringLiteral(".unreadable");
    static constexpr QDataStream::Version STREAM_VERSION = QDataStream::Qt_6_4;
    // A file larger than this is refused unread, like an unreadable one, and
    // a list that would stream larger is not saved: hundreds of records take
    // well under a megabyte.
    static constexpr qint64 MAX_FILE_SIZE = qint64(8) << 20;

    explicit BookmarkDAO(QObject *parent = nullptr);

    // The live list of stored records: the same object before and after
    // every change.
    Q_INVOKABLE RowCollection *findAll() const { return m_list; }
    // Index of the first stored record that matches the navigation record,
    // else -1; anything but a Node with a page name gives -1. The keys: the
    // page name, then the id, else the list parameters the probe has (pageId,
    // parentId, playlistId, labelId, typeId), else its address when it has
    // one; a probe with none of them matches the first record of its page.
    int exists(const Node *probe) const;
    Q_INVOKABLE int exists(const QVariant &probe) const;
    // Stores a copy at the end and saves, unless the record is already
    // stored or is not a navigation record with a page name.
    void create(const Node *record);
    Q_INVOKABLE void create(const QVariant &record);
    void remove(const Node *record);
    Q_INVOKABLE void remove(const QVariant &record);
    // Outside the list nothing happens.
    Q_INVOKABLE void removeAt(int index);
    // Replaces the file with the whole list, or removes it when the list is
    // empty. False when the file could not be written or removed, or the
    // list streams past MAX_FILE_SIZE; the old file then stays as it was.
    Q_INVOKABLE bool save();

    QString filePath() const { return m_filePath; }

private:
    void load();
    void keepAside() const;

    QString m_filePath;
    RowCollection *m_list;
};
