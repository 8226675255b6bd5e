#pragma once

#include "PostScreenHarness.h"

// The profile screens' world: the post screens' one and the seed's people
// and pages.
namespace ProfileWorld {

inline const QString MAREN = QStringLiteral("0b8f4a10-1c2d-4e3f-8a0a-000000000001");
inline const QString MAREN_PICTURE =
    QStringLiteral("http://www.example.org/assets/people/maren-oskvald_300x400.jpg");
inline const QString OFFICE_HOURS = QStringLiteral("0b8f4a10-1c2d-4e3f-8a02-000000000016");
inline const QString BUDGET_CLINIC = QStringLiteral("0b8f4a10-1c2d-4e3f-8a02-000000000018");

inline bool run(const QString &sql, const QVariantMap &values = {})
{
    return PostScreenHarness::run(sql, values);
}

inline bool completed(BaseDAO *store, const QString &type)
{
    return PostScreenHarness::syncCompleted(store, type);
}

// The row a list shows at index, once laid out; nullptr while it has none.
inline QQuickItem *rowAt(QQuickItem *list, int index)
{
    QQuickItem *item = nullptr;
    if (list)
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, index));
    return item;
}

// A real tap at the centre of item, through its window.
inline void tap(QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre.toPoint());
}

// Maren's profile node as the person list builds it.
inline QVariantMap marenNode()
{
    return {{"pageName", "TeacherDetailPage"},
            {"id", MAREN},
            {"title", "Maren Oskvald"},
            {"image_normal_url", MAREN_PICTURE},
            {"icon", "people"},
            {"resource", "teacher-detail-" + MAREN}};
}

} // namespace ProfileWorld
