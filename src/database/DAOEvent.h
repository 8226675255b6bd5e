#pragma once

#include "database/DAOResult.h"

#include <QMetaType>
#include <QString>

// The event a data-access object sends to its own listeners: a type text and
// the counters of what was done. It neither bubbles nor can be cancelled
// unless made so; a copy carries the same type, result and flags.
class DAOEvent
{
    Q_GADGET
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(DAOResult result READ result CONSTANT)

public:
    // Five types per kind of content: singular + "Create" and "Update",
    // plural + "Delete", "ProcessComplete" and "SyncComplete".
    static inline const QString BLOCK_CREATE = QStringLiteral("blockCreate");
    static inline const QString BLOCK_UPDATE = QStringLiteral("blockUpdate");
    static inline const QString BLOCKS_DELETE = QStringLiteral("blocksDelete");
    static inline const QString BLOCKS_PROCESS_COMPLETE = QStringLiteral("blocksProcessComplete");
    static inline const QString BLOCKS_SYNC_COMPLETE = QStringLiteral("blocksSyncComplete");

    static inline const QString FLICKR_PHOTO_CREATE = QStringLiteral("flickrPhotoCreate");
    static inline const QString FLICKR_PHOTO_UPDATE = QStringLiteral("flickrPhotoUpdate");
    static inline const QString FLICKR_PHOTOS_DELETE = QStringLiteral("flickrPhotosDelete");
    static inline const QString FLICKR_PHOTOS_PROCESS_COMPLETE =
        QStringLiteral("flickrPhotosProcessComplete");
    static inline const QString FLICKR_PHOTOS_SYNC_COMPLETE =
        QStringLiteral("flickrPhotosSyncComplete");

    static inline const QString IMAGE_CREATE = QStringLiteral("imageCreate");
    static inline const QString IMAGE_UPDATE = QStringLiteral("imageUpdate");
    static inline const QString IMAGES_DELETE = QStringLiteral("imagesDelete");
    static inline const QString IMAGES_PROCESS_COMPLETE = QStringLiteral("imagesProcessComplete");
    static inline const QString IMAGES_SYNC_COMPLETE = QStringLiteral("imagesSyncComplete");

    static inline const QString LABEL_CREATE = QStringLiteral("labelCreate");
    static inline const QString LABEL_UPDATE = QStringLiteral("labelUpdate");
    static inline const QString LABELS_DELETE = QStringLiteral("labelsDelete");
    static inline const QString LABELS_PROCESS_COMPLETE = QStringLiteral("labelsProcessComplete");
    static inline const QString LABELS_SYNC_COMPLETE = QStringLiteral("labelsSyncComplete");

    static inline const QString PAGE_CREATE = QStringLiteral("pageCreate");
    static inline const QString PAGE_UPDATE = QStringLiteral("pageUpdate");
    static inline const QString PAGES_DELETE = QStringLiteral("pagesDelete");
    static inline const QString PAGES_PROCESS_COMPLETE = QStringLiteral("pagesProcessComplete");
    static inline const QString PAGES_SYNC_COMPLETE = QStringLiteral("pagesSyncComplete");

    static inline const QString PAGE_POST_TYPE_CREATE = QStringLiteral("pagePostTypeCreate");
    static inline const QString PAGE_POST_TYPE_UPDATE = QStringLiteral("pagePostTypeUpdate");
    static inline const QString PAGE_POST_TYPES_DELETE = QStringLiteral("pagePostTypesDelete");
    static inline const QString PAGE_POST_TYPES_PROCESS_COMPLETE =
        QStringLiteral("pagePostTypesProcessComplete");
    static inline const QString PAGE_POST_TYPES_SYNC_COMPLETE =
        QStringLiteral("pagePostTypesSyncComplete");

    static inline const QString POST_CREATE = QStringLiteral("postCreate");
    static inline const QString POST_UPDATE = QStringLiteral("postUpdate");
    static inline const QString POSTS_DELETE = QStringLiteral("postsDelete");
    static inline const QString POSTS_PROCESS_COMPLETE = QStringLiteral("postsProcessComplete");
    static inline const QString POSTS_SYNC_COMPLETE = QStringLiteral("postsSyncComplete");

    static inline const QString TWEET_CREATE = QStringLiteral("tweetCreate");
    static inline const QString TWEET_UPDATE = QStringLiteral("tweetUpdate");
    static inline const QString TWEETS_DELETE = QStringLiteral("tweetsDelete");
    static inline const QString TWEETS_PROCESS_COMPLETE = QStringLiteral("tweetsProcessComplete");
    static inline const QString TWEETS_SYNC_COMPLETE = QStringLiteral("tweetsSyncComplete");

    static inline const QString TEACHER_CREATE = QStringLiteral("teacherCreate");
    static inline const QString TEACHER_UPDATE = QStringLiteral("teacherUpdate");
    static inline const QString TEACHERS_DELETE = QStringLiteral("teachersDelete");
    static inline const QString TEACHERS_PROCESS_COMPLETE =
        QStringLiteral("teachersProcessComplete");
    static inline const QString TEACHERS_SYNC_COMPLETE = QStringLiteral("teachersSyncComplete");

    static inline const QString TYPE_CREATE = QStringLiteral("typeCreate");
    static inline const QString TYPE_UPDATE = QStringLiteral("typeUpdate");
    static inline const QString TYPES_DELETE = QStringLiteral("typesDelete");
    static inline const QString TYPES_PROCESS_COMPLETE = QStringLiteral("typesProcessComplete");
    static inline const QString TYPES_SYNC_COMPLETE = QStringLiteral("typesSyncComplete");

    DAOEvent() = default;
    DAOEvent(const QString &type, const DAOResult &result, bool bubbles = false,
             bool cancelable = false);

    QString type() const { return m_type; }
    DAOResult result() const { return m_result; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }

private:
    QString m_type;
    DAOResult m_result;
    bool m_bubbles = false;
    bool m_cancelable = false;
};

Q_DECLARE_METATYPE(DAOEvent)
