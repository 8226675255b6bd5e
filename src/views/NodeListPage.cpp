#include "views/NodeListPage.h"

#include "models/Node.h"

NodeListPage::NodeListPage(QQuickItem *parent) : ListPage(parent) { }

QVariantList NodeListPage::find()
{
    Node *own = node();
    if (!own || !own->children())
        return {};
    return own->children()->rows();
}

void NodeListPage::listChange(const QVariant &selectedRow)
{
    if (Node *child = Node::fromVariant(selectedRow))
        nav(child);
}
