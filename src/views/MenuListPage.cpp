#include "views/MenuListPage.h"

#include "models/Node.h"

namespace {

const QString SECTION = QStringLiteral("section");

} // namespace

MenuListPage::MenuListPage(QQuickItem *parent) : ListPage(parent)
{
    setSkinClass(QStringLiteral("MenuListPageSkin"));
}

void MenuListPage::componentComplete()
{
    setSkinClass(QStringLiteral("MenuListPageSkin"));
    ListPage::componentComplete();
}

QVariantList MenuListPage::find()
{
    QVariantList rows;
    Node *root = node();
    if (!root || !root->children())
        return rows;
    for (const QVariant &row : root->children()->rows()) {
        Node *child = Node::fromVariant(row);
        if (!child)
            continue;
        if (child->metaType().isEmpty()) {
            rows << row;
        } else if (child->metaType() == SECTION) {
            rows << row;
            if (child->children())
                rows << child->children()->rows();
        }
    }
    return rows;
}
