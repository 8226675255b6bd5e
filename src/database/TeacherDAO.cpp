#include "TeacherDAO.h"

#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"

TeacherDAO::TeacherDAO(const QString &resource, QObject *parent) : CorvaneDAO(parent)
{
    tableName = QStringLiteral("teachers");
    columns = QStringLiteral(
        "id, name, title, name_last, name_first, name_full, email, url, image_id, "
        "image_abstract, image_content, image_normal_id, image_normal_height, image_normal_url, "
        "image_normal_width, image_thumb_id, image_thumb_height, image_thumb_url, "
        "image_thumb_width");
    columnsList = columns;
    orderBy = QStringLiteral("title, name");

    createEvent = DAOEvent::TEACHER_CREATE;
    updateEvent = DAOEvent::TEACHER_UPDATE;
    deleteEvent = DAOEvent::TEACHERS_DELETE;
    processCompleteEvent = DAOEvent::TEACHERS_PROCESS_COMPLETE;
    syncCompleteEvent = DAOEvent::TEACHERS_SYNC_COMPLETE;

    serviceEventResult = CorvaneResultEvent::TEACHERS_RESULT;

    construct(resource);
}

QVariantList TeacherDAO::columnValues(const QVariantMap &item) const
{
    auto field = [&item](const char *key) { return orNull(item.value(QLatin1String(key))); };
    return {
        asIs(item.value(QStringLiteral("id"))),
        field("name"),
        field("title"),
        field("name_last"),
        field("name_first"),
        field("name_full"),
        field("email"),
        field("url"),
        orNull(valueAt(item, {"image", "id"})),
        orNull(valueAt(item, {"image", "abstract"})),
        orNull(valueAt(item, {"image", "content"})),
        orNull(valueAt(item, {"image", "sizes", "normal", "id"})),
        orNull(valueAt(item, {"image", "sizes", "normal", "height"})),
        orNull(valueAt(item, {"image", "sizes", "normal", "url"})),
        orNull(valueAt(item, {"image", "sizes", "normal", "width"})),
        orNull(valueAt(item, {"image", "sizes", "thumb", "id"})),
        orNull(valueAt(item, {"image", "sizes", "thumb", "height"})),
        orNull(valueAt(item, {"image", "sizes", "thumb", "url"})),
        orNull(valueAt(item, {"image", "sizes", "thumb", "width"})),
    };
}

QVariantList TeacherDAO::find()
{
    if (mode() == RECORD_MODE)
        return isPresent(id()) ? findById() : QVariantList();
    return findAll();
}

void TeacherDAO::sync()
{
    BaseDAO::sync();
    if (mode() == RECORD_MODE)
        serviceRequestById();
    else
        serviceRequestAll();
}

void TeacherDAO::serviceRequestAll()
{
    service()->getTeachers({}, {}, {}, syncPage(), syncCount());
    syncPageStepDown();
}

void TeacherDAO::serviceRequestById()
{
    if (!isPresent(id()))
        return;
    service()->getTeachers(id().toString(), {}, {}, 1, CorvaneService::MAX_PER_PAGE);
}
