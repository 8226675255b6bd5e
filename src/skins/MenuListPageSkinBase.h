#pragma once

#include "platform/PropertyWatch.h"
#include "platform/Skin.h"

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class MenuButton;
class Node;
class RowCollection;
Q_MOC_INCLUDE("core/RowCollection.h")

// What the drawer's menu skin does, beside drawing: it builds the row of
// drawer buttons from the menu root once, places or hides that row, darkens
// the row's shadow as the list scrolls under it, refuses the selection of a
// section row, and hands a chosen entry or button to the host with "reset".
class MenuListPageSkinBase : public Skin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *list READ list WRITE setList NOTIFY partsChanged)
    Q_PROPERTY(RowCollection *listCollection READ listCollection WRITE setListCollection NOTIFY
                   partsChanged)
    Q_PROPERTY(QQuickItem *drawerGroup READ drawerGroup WRITE setDrawerGroup NOTIFY partsChanged)
    Q_PROPERTY(QVariantList buttonsCollection READ buttonsCollection NOTIFY drawerChanged)
    Q_PROPERTY(int drawerPadding READ drawerPadding NOTIFY drawerChanged)
    Q_PROPERTY(int drawerWidth READ drawerWidth NOTIFY drawerChanged)
    Q_PROPERTY(bool drawerShown READ drawerShown NOTIFY drawerChanged)
    Q_PROPERTY(qreal drawerPull READ drawerPull NOTIFY shadowChanged)
    Q_PROPERTY(qreal drawerShadowAlpha READ drawerShadowAlpha NOTIFY shadowChanged)
    Q_PROPERTY(bool scrollSubscribed READ scrollSubscribed NOTIFY shadowChanged)

public:
    static inline const QString VERTICAL_SCROLL_POSITION = QStringLiteral("verticalScrollPosition");

    explicit MenuListPageSkinBase(QQuickItem *parent = nullptr);

    // The children of the root's first "buttonDrawer" child, or none.
    static QVariantList buttonNodesOf(const Node *root);
    // The drawer's gap and padding at a density step (320, 240, 160).
    static int drawerPaddingFor(int step);
    // The shadow's alpha at a vertical scroll position.
    static qreal shadowAlphaFor(qreal position);
    // A section row cannot be chosen.
    static bool isSection(const QVariant &row);

    QQuickItem *list() const { return m_list; }
    void setList(QQuickItem *list);
    RowCollection *listCollection() const { return m_listCollection; }
    void setListCollection(RowCollection *collection);
    QQuickItem *drawerGroup() const { return m_drawerGroup; }
    void setDrawerGroup(QQuickItem *group);

    QVariantList buttonsCollection() const { return m_buttonsCollection; }
    QList<MenuButton *> buttons() const;
    int drawerPadding() const { return m_drawerPadding; }
    int drawerWidth() const { return m_drawerWidth; }
    bool drawerShown() const { return m_drawerShown; }
    qreal drawerPull() const { return m_drawerPull; }
    qreal drawerShadowAlpha() const { return m_drawerShadowAlpha; }
    bool scrollSubscribed() const { return m_listScroll.isWatching(); }

    // The list's cancellable selection change: true when it may go ahead.
    Q_INVOKABLE bool listChanging(const QVariant &proposedRow) const;
    // A tap on the row at index: the list's selection rule.
    Q_INVOKABLE void selectRow(int index);
    Q_INVOKABLE void listChange(const QVariant &selectedRow);
    Q_INVOKABLE void drawerButtonClick(MenuButton *button);
    Q_INVOKABLE void viewportPropertyChange(const QString &property, qreal value);
    // The renderer file for a row.
    Q_INVOKABLE QUrl rendererSelect(const QVariant &item) const;

signals:
    void partsChanged();
    void drawerChanged();
    void shadowChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private slots:
    void listScrolled();

private:
    void buttonDrawerInit();
    void creationComplete();
    void removal();
    void hostNav(const QVariant &node);

    QPointer<QQuickItem> m_list;
    QPointer<RowCollection> m_listCollection;
    QPointer<QQuickItem> m_drawerGroup;
    QVariantList m_buttonsCollection;
    QList<QPointer<MenuButton>> m_buttons;
    QList<QMetaObject::Connection> m_buttonConnections;
    PropertyWatch m_listScroll;
    int m_drawerPadding = 0;
    int m_drawerWidth = 0;
    bool m_drawerShown = false;
    qreal m_drawerPull = 0;
    qreal m_drawerShadowAlpha = 0;
    bool m_shownOnce = false;
    bool m_removed = false;
};
