#include "views/MenuListPage.h"

#include "models/Node.h"

namespace {

const QString SECTION = QStringLiteral("section");

} // namespace

MenuListPage::MenuListPage(QQuickItem *parent)
    : ListPage(parent)
{
    setSkinClass(QStringLiteral("MenuListPlainSkin"));
}

void MenuListPage::componentComplete()
{
    setSkinClass(QStringLiteral("MenuListPlainSkin"));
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

bool MenuListPage::isHeading(const QVariant &row)
{
    const Node *node = Node::fromVariant(row);
    const QString metaType = node ? node->metaType() : row.toMap().value(QStringLiteral("metaType")).toString();
    return metaType == SECTION;
}
