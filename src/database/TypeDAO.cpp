#include "TypeDAO.h"

#include "com/services/corvane/CorvaneResultEvent.h"
#include "com/services/corvane/CorvaneService.h"

namespace {

struct TypeParent
{
    const char *id;
    const char *name;
    const char *title;
};

// The fixed parent of a type by the application it belongs to; none for any
// other application.
const TypeParent *parentOf(const QVariant &app)
{
    static const TypeParent posts{"00000000-0000-0000-0000-000000000000", "post-types",
                                  "Post Types"};
    static const TypeParent labels{"11111111-1111-1111-1111-111111111111", "label-types",
                                   "Label Types"};
    static const TypeParent links{"22222222-2222-2222-2222-222222222222", "link-types",
                                  "Link Types"};
    if (app.typeId() != QMetaType::QString)
        return nullptr;
    const QString name = app.toString();
    if (name == QLatin1String("ContentRecords") || name == QLatin1String("Posts"))
        return &posts;
    if (name == QLatin1String("Labels"))
        return &labels;
    if (name == QLatin1String("Links"))
        return &links;
    return nullptr;
}

} // namespace

TypeDAO::TypeDAO(const QString &resource, QObject *parent) : CorvaneDAO(parent)
{
    tableName = QStringLiteral("types");
    columns = QStringLiteral("id, name, title, parent_id, parent_name, parent_title, singular, "
                             "plural, content, weight");
    columnsList = QStringLiteral("id, name, title, parent_title, content");
    orderBy = QStringLiteral("parent_title, title");

    createEvent = DAOEvent::TYPE_CREATE;
    updateEvent = DAOEvent::TYPE_UPDATE;
    deleteEvent = DAOEvent::TYPES_DELETE;
    processCompleteEvent = DAOEvent::TYPES_PROCESS_COMPLETE;
    syncCompleteEvent = DAOEvent::TYPES_SYNC_COMPLETE;

    serviceEventResult = CorvaneResultEvent::TYPES_RESULT;

    construct(resource);
}

QVariantList TypeDAO::columnValues(const QVariantMap &item) const
{
    auto field = [&item](const char *key) { return orNull(item.value(QLatin1String(key))); };
    const TypeParent *parent = parentOf(item.value(QStringLiteral("app")));
    auto parentValue = [parent](const char *TypeParent::*member) {
        return parent ? QVariant(QString::fromLatin1(parent->*member)) : QVariant();
    };
    return {
        asIs(item.value(QStringLiteral("id"))),
        asIs(item.value(QStringLiteral("name"))),
        asIs(item.value(QStringLiteral("title"))),
        parentValue(&TypeParent::id),
        parentValue(&TypeParent::name),
        parentValue(&TypeParent::title),
        field("singular"),
        field("plural"),
        field("content"),
        orZero(item.value(QStringLiteral("weight"))),
    };
}

QVariantList TypeDAO::find()
{
    if (mode() == RECORD_MODE)
        return findById();
    return findAll();
}

void TypeDAO::sync()
{
    if (mode() == RECORD_MODE)
        serviceRequestById();
    else
        serviceRequestAll();
}

void TypeDAO::serviceRequestAll()
{
    service()->getTypes({}, {}, {}, {}, syncPage(), syncCount());
    syncPageStepDown();
}

void TypeDAO::serviceRequestById()
{
    // Always sent: an unset id goes as an empty key.
    service()->getTypes({}, isPresent(id()) ? id().toString() : QString(), {}, {}, 1,
                        CorvaneService::MAX_PER_PAGE);
}
