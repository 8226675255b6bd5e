#pragma once

#include "../navigators/QuickShell.h"
#include "TestStorage.h"

#include "Wendrel.h"
#include "core/RowCollection.h"
#include "models/Node.h"
#include "navigators/MenuNavigator.h"
#include "navigators/PageNavigator.h"

#include <QTimer>
#include <memory>

// Both navigators in an offscreen window over fresh storage, handed to the
// application object as its shell, for the screen tests.
class ScreenShell
{
public:
    ScreenShell()
        : m_storage(std::make_unique<TestStorage>()),
          m_shell(std::make_unique<QuickShell>(
              "MenuNavigator { objectName: \"menu\"; anchors.fill: parent }\n"
              "PageNavigator { objectName: \"pages\"; anchors.fill: parent; transitionsEnabled: "
              "false }"))
    {
        pages = m_shell->find<PageNavigator>(QStringLiteral("pages"));
        menu = m_shell->find<MenuNavigator>(QStringLiteral("menu"));
        Wendrel::instance()->setShell(menu, nullptr, pages, nullptr);
        Wendrel::instance()->setMenuEnabled(false);
    }
    ~ScreenShell()
    {
        Wendrel::instance()->setShell(nullptr, nullptr, nullptr, nullptr);
        m_shell.reset();
        m_storage.reset();
    }

    bool ready() const { return pages && menu; }
    QString error() const { return m_shell->error(); }
    QObject *root() const { return m_shell->root(); }

    Node *node(const QVariantMap &init) const { return new Node(init, m_shell->root()); }
    template<typename T>
    T *top() const
    {
        return qobject_cast<T *>(pages->viewAt(pages->length() - 1));
    }

    // Fires the pending navigation timers of one kind.
    void fire(const QString &name) const
    {
        for (QTimer *timer : pages->pendingTimers(name))
            QMetaObject::invokeMethod(timer, "timeout");
    }

    static QStringList titles(RowCollection *rows)
    {
        QStringList out;
        for (const QVariant &row : rows->rows()) {
            const Node *n = Node::fromVariant(row);
            out << (n ? n->title() : row.toMap().value(QStringLiteral("title")).toString());
        }
        return out;
    }

    PageNavigator *pages = nullptr;
    MenuNavigator *menu = nullptr;

private:
    std::unique_ptr<TestStorage> m_storage;
    std::unique_ptr<QuickShell> m_shell;
};
