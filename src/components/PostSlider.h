#pragma once

#include "core/RowCollection.h"
#include "platform/SkinnableComponent.h"

#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The featured-posts carousel: a single-selection list of featured rows, one
// page per row. A tap selects the page's row and sends `change`; setting
// `selectedIndex` from code sends no `change`.
class PostSlider : public SkinnableComponent
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RowCollection *listData READ listData WRITE setListData NOTIFY listDataChanged)
    Q_PROPERTY(
        int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QVariant selectedItem READ selectedItem NOTIFY selectedIndexChanged)
    Q_PROPERTY(QQuickItem *scroller READ scroller WRITE setScroller NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *dataGroup READ dataGroup WRITE setDataGroup NOTIFY partsChanged)
    Q_PROPERTY(
        QQuickItem *dropIndicator READ dropIndicator WRITE setDropIndicator NOTIFY partsChanged)

public:
    explicit PostSlider(QQuickItem *parent = nullptr);

    RowCollection *listData() const { return m_listData; }
    void setListData(RowCollection *rows);

    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    // The selected row, or an invalid value.
    QVariant selectedItem() const;

    // A tap on the page of index: selects its row and sends `change`.
    Q_INVOKABLE void tapItem(int index);

    QQuickItem *scroller() const { return m_scroller; }
    void setScroller(QQuickItem *item);
    QQuickItem *dataGroup() const { return m_dataGroup; }
    void setDataGroup(QQuickItem *item);
    QQuickItem *dropIndicator() const { return m_dropIndicator; }
    void setDropIndicator(QQuickItem *item);

    QList<SkinPart> skinParts() const override;

signals:
    void listDataChanged();
    void selectedIndexChanged();
    void partsChanged();
    // The user chose another row.
    void change(int oldIndex, int newIndex);

private:
    QPointer<RowCollection> m_listData;
    int m_selectedIndex = -1;
    QPointer<QQuickItem> m_scroller;
    QPointer<QQuickItem> m_dataGroup;
    QPointer<QQuickItem> m_dropIndicator;
};
