#pragma once

#include "com/services/ServiceResultEvent.h"

// The content API client's result event: the base event plus the type texts
// of the client's eight getters.
class CorvaneResultEvent : public ServiceResultEvent
{
public:
    using ServiceResultEvent::ServiceResultEvent;

    static inline const QString BLOCKS_RESULT = QStringLiteral("blocksResult");
    static inline const QString IMAGES_RESULT = QStringLiteral("imagesResult");
    static inline const QString LABELS_RESULT = QStringLiteral("labelsResult");
    static inline const QString PAGES_RESULT = QStringLiteral("pagesResult");
    static inline const QString PAGE_POST_TYPES_RESULT = QStringLiteral("pagePostTypesResult");
    static inline const QString POSTS_RESULT = QStringLiteral("postsResult");
    static inline const QString TEACHERS_RESULT = QStringLiteral("teachersResult");
    static inline const QString TYPES_RESULT = QStringLiteral("typesResult");
};
