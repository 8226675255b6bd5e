#include "views/BookmarkListPage.h"

#include "components/BookmarkButton.h"
#include "components/PageFootBar.h"
#include "components/TypedButton.h"
#include "core/RowCollection.h"
#include "daos/BookmarkDAO.h"
#include "models/Node.h"
#include "navigators/PageNavigator.h"

#include <QJSValue>

namespace {

QString text(const QVariantMap &row, const QString &key)
{
    return row.value(key).toString();
}

} // namespace

BookmarkListPage::BookmarkListPage(QQuickItem *parent) : ListPage(parent) { }

void BookmarkListPage::init()
{
    ListPage::init();
    if (auto *bar = qobject_cast<PageFootBar *>(footActionBar())) {
        if (bar->bookmarkButton())
            bar->bookmarkButton()->setEnabled(false);
    }
}

QVariantList BookmarkListPage::find()
{
    QVariantList rows;
    BookmarkDAO *store = pageNavigator() ? pageNavigator()->bookmarkDAO() : nullptr;
    if (!store)
        return rows;
    const QVariantList stored = store->findAll()->rows();
    for (auto it = stored.crbegin(); it != stored.crend(); ++it)
        rows << listedRow(it->toMap());
    return rows;
}

QVariantMap BookmarkListPage::listedRow(const QVariantMap &stored)
{
    if (text(stored, QStringLiteral("title")) != RELATED_NEWS)
        return stored;
    QVariantMap copy = stored;
    copy.insert(QStringLiteral("title"), text(stored, QStringLiteral("pageTitle"))
                                             + QStringLiteral(": ")
                                             + text(stored, QStringLiteral("pageSubtitle")));
    return copy;
}

Node *BookmarkListPage::openedNode(const QVariantMap &row)
{
    static const QStringList fields = {
        QStringLiteral("abstract"),
        QStringLiteral("byline"),
        QStringLiteral("children"),
        QStringLiteral("collection"),
        QStringLiteral("content"),
        QStringLiteral("date_written"),
        QStringLiteral("icon"),
        QStringLiteral("id"),
        QStringLiteral("image_normal_url"),
        QStringLiteral("metaType"),
        QStringLiteral("name"),
        QStringLiteral("pageName"),
        QStringLiteral("pageSubtitle"),
        QStringLiteral("pageTitle"),
        QStringLiteral("params"),
        QStringLiteral("resource"),
        QStringLiteral("subtitle"),
        QStringLiteral("title"),
        QStringLiteral("url"),
        QStringLiteral("url_share"),
    };
    QVariantMap init;
    QVariantMap params;
    for (const QString &field : fields) {
        const QVariant value = row.value(field);
        if (!Node::isPresent(value))
            continue;
        if (field == QLatin1String("params"))
            params = value.toMap();
        else
            init.insert(field, value);
    }
    auto *node = new Node(init);
    node->setParams(params);
    const QString pageTitle = node->pageTitle();
    const bool plainPostList =
        node->pageName() == QLatin1String("PostListPage") && node->pageSubtitle().isEmpty();
    if (plainPostList || pageTitle == QLatin1String("Featured")
        || pageTitle == QLatin1String("Recent"))
        node->setPageTitle(BOOKMARKS_TITLE);
    return node;
}

void BookmarkListPage::listChange(const QVariant &selectedRow)
{
    const QVariant plain = selectedRow.canConvert<QJSValue>()
                                   && selectedRow.metaType() == QMetaType::fromType<QJSValue>()
                               ? selectedRow.value<QJSValue>().toVariant()
                               : selectedRow;
    const QVariantMap row = plain.toMap();
    if (row.isEmpty())
        return;
    nav(openedNode(row));
}

void BookmarkListPage::sync()
{
    if (actionButton())
        actionButton()->setBusy(false);
    fill();
}
