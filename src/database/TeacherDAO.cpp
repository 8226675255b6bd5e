#include "TeacherDAO.h"

#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"
#include "database/PostDAO.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const ColumnTable &teacherColumns()
{
    using Rule = ColumnTable::Rule;
    using Cut = ColumnTable::Cut;
    const auto text = [](const QString &name, Cut cut = Cut::None) {
        return ColumnTable::Column{name, {{name, Rule::Present}}, cut};
    };
    static const ColumnTable table(ColumnTable::joined({
        {
            {u"id"_s, {{u"id"_s}}},
            text(u"name"_s, Cut::Line),
            text(u"title"_s, Cut::Line),
            text(u"name_last"_s, Cut::Line),
            text(u"name_first"_s, Cut::Line),
            text(u"name_full"_s, Cut::Line),
            text(u"email"_s),
            text(u"url"_s),
        },
        PostDAO::imageColumns(),
    }));
    return table;
}

} // namespace

TeacherDAO::TeacherDAO(const QString &resource, QObject *parent) : CorvaneDAO(parent)
{
    tableName = QStringLiteral("teachers");
    columnTable = &teacherColumns();
    columns = columnTable->columnList();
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

QVariantList TeacherDAO::find()
{
    if (mode() == RECORD_MODE)
        return isPresent(id()) ? findById() : QVariantList();
    return findAll();
}

void TeacherDAO::sync()
{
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
