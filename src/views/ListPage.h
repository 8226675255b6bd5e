#pragma once

#include "views/Page.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "core/RowCollection.h"

// The base of every list screen: its skin supplies the list and the rows it
// shows, the screen fills them from find(), the backdrop shows the empty
// state behind an empty list, and the screen stays alive while it is on the
// stack (destruction policy "never"), so coming back does not refill it.
class ListPage : public Page
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *list READ list WRITE setList NOTIFY partsChanged)
    Q_PROPERTY(RowCollection *listCollection READ listCollection WRITE setListCollection NOTIFY
                   partsChanged)
    Q_PROPERTY(
        QQuickItem *footActionBar READ footActionBar WRITE setFootActionBar NOTIFY partsChanged)
    Q_PROPERTY(bool isDetail READ isDetail WRITE setDetail NOTIFY isDetailChanged)

public:
    explicit ListPage(QQuickItem *parent = nullptr);

    QList<SkinPart> skinParts() const override;

    QQuickItem *list() const { return m_list; }
    void setList(QQuickItem *list);
    RowCollection *listCollection() const { return m_listCollection; }
    void setListCollection(RowCollection *collection);
    QQuickItem *footActionBar() const { return m_footActionBar; }
    void setFootActionBar(QQuickItem *bar);

    // The screen shows its records one at a time in a pager.
    bool isDetail() const { return m_isDetail; }
    void setDetail(bool detail);

    void fill() override;

signals:
    void partsChanged();
    void isDetailChanged();

protected:
    void viewActivate() override;
    // Puts the rows fill() found into the list's collection.
    virtual void show(const QVariantList &rows);

private:
    void clearSelection();

    QPointer<QQuickItem> m_list;
    QPointer<RowCollection> m_listCollection;
    QPointer<QQuickItem> m_footActionBar;
    bool m_isDetail = false;
};
