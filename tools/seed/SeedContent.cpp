#include "SeedContent.h"

#include "core/AppContext.h"
#include "database/BlockDAO.h"
#include "database/Database.h"
#include "database/ImageDAO.h"
#include "database/LabelDAO.h"
#include "database/PageDAO.h"
#include "database/PagePostTypeDAO.h"
#include "database/PostDAO.h"
#include "database/TeacherDAO.h"
#include "database/TypeDAO.h"

#include "database/Sqlite.h"
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMap>
#include <QVariantList>
#include <QVariantMap>

#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

QVariantList readItems(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        fail(QStringLiteral("%1 is not a JSON list of items").arg(path));
    const QVariantList items = document.toVariant().toList();
    // A store maps anything else to a row of nulls; shipping that is a mistake.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).typeId() != QMetaType::QVariantMap)
            fail(QStringLiteral("%1: entry %2 is not an item").arg(path).arg(i));
    }
    return items;
}

QVariantList records(const QVariant &value)
{
    QVariantList list;
    for (const QVariant &entry : value.toList()) {
        if (entry.typeId() == QMetaType::QVariantMap)
            list.append(entry);
    }
    return list;
}

// One endpoint's whole answer, stored in list mode: every item inserted by
// its key. Record mode would add no placement of a block, label or image
// that is not stored yet, and would keep only the first of a list of pages.
template<typename Store>
void addList(const QString &path)
{
    Store store;
    store.setMode(BaseDAO::LIST_MODE);
    store.process(readItems(path));
}

void addPosts(const QString &directory)
{
    const QVariantList posts = readItems(directory + QStringLiteral("/posts.json"));

    // The answers the content API gives for each label and each feature, as a
    // sync in those modes would store them: a feature's answer carries the
    // affiliation's name and dates on the item itself.
    QMap<QString, QVariantList> byLabel;
    QMap<QString, QVariantList> byFeature;
    for (const QVariant &entry : posts) {
        const QVariantMap post = entry.toMap();
        for (const QVariant &label : records(post.value(QStringLiteral("labels")))) {
            const QString id = label.toMap().value(QStringLiteral("id")).toString();
            if (!id.isEmpty())
                byLabel[id].append(post);
        }
        for (const QVariant &value : records(post.value(QStringLiteral("features")))) {
            const QVariantMap feature = value.toMap();
            const QString name = feature.value(QStringLiteral("name")).toString();
            if (name.isEmpty())
                continue;
            QVariantMap item = post;
            item.insert(QStringLiteral("feature_name"), name);
            item.insert(QStringLiteral("date_is_featured"),
                        feature.value(QStringLiteral("date_featured")));
            item.insert(QStringLiteral("date_is_featured_to"),
                        feature.value(QStringLiteral("date_featured_to")));
            byFeature[name].append(item);
        }
    }

    for (auto it = byFeature.cbegin(); it != byFeature.cend(); ++it) {
        PostDAO dao;
        dao.setMode(PostDAO::LIST_BY_FEATURE_MODE);
        dao.setFeature(it.key());
        dao.process(it.value());
    }
    for (auto it = byLabel.cbegin(); it != byLabel.cend(); ++it) {
        PostDAO dao;
        dao.setMode(PostDAO::LIST_BY_LABEL_MODE);
        dao.setLabelId(it.key());
        dao.process(it.value());
    }
    // Last, so every post row holds the post's own values.
    PostDAO all;
    all.process(posts);
}

} // namespace

void SeedContent::add(const QString &directory)
{
    addPosts(directory);
    // The page tree with the galleries, the pages' blocks, labels and images,
    // the people, the types and the pages' post types: what the page, gallery
    // and management screens read before their first sync.
    addList<PageDAO>(directory + QStringLiteral("/page.json"));
    addList<BlockDAO>(directory + QStringLiteral("/block.json"));
    addList<LabelDAO>(directory + QStringLiteral("/label.json"));
    addList<ImageDAO>(directory + QStringLiteral("/image.json"));
    addList<TeacherDAO>(directory + QStringLiteral("/teacher.json"));
    addList<TypeDAO>(directory + QStringLiteral("/type.json"));
    addList<PagePostTypeDAO>(directory + QStringLiteral("/page_post_type.json"));

    // A fresh install has synced nothing yet: every resource starts due.
    SqliteStatement clear(AppContext::instance()->db()->conn());
    if (!clear.prepare(QStringLiteral("DELETE FROM main.app_syncs")) || !clear.exec())
        fail(QStringLiteral("Cannot clear the sync records: %1").arg(clear.lastError().text()));
}
