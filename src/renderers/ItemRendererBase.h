#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// What a list hands each of its row and page renderers: the row's record
// (`record`, because QQuickItem owns `data`), its index, whether it is
// selected, and the list (or carousel) that owns it. Rows are reused, so a
// renderer may be given one record after another; each subclass works out
// what it shows in the hooks that follow each change. A renderer without
// rules of its own (the photo grid's cell) roots on it in QML.
class ItemRendererBase : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(QQuickItem *owner READ owner WRITE setOwner NOTIFY ownerChanged)

public:
    explicit ItemRendererBase(QQuickItem *parent = nullptr);

    QVariant record() const { return m_record; }
    // Every record given is taken, an equal one too: a row object's fields
    // may have changed in place. A script value is kept as its plain value.
    void setRecord(const QVariant &record);
    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    QQuickItem *owner() const { return m_owner; }
    void setOwner(QQuickItem *owner);

signals:
    void recordChanged();
    void itemIndexChanged();
    void selectedChanged();
    void ownerChanged();

protected:
    // Each runs once the new value is stored and announced.
    virtual void recordSet(const QVariant &previous) { Q_UNUSED(previous) }
    virtual void itemIndexSet() { }
    virtual void selectionSet() { }
    virtual void ownerSet() { }

private:
    QVariant m_record;
    int m_itemIndex = -1;
    bool m_selected = false;
    QPointer<QQuickItem> m_owner;
};
