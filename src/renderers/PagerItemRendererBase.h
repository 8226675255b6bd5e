#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class Page;
Q_MOC_INCLUDE("views/Page.h")

// What the pagers hand every page renderer: its record (`record`, because
// QQuickItem owns `data`), its index, whether it is selected, and the screen
// the pager belongs to. A renderer may be given one record after another.
class PagerItemRendererBase : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A base of the pagers' page renderers.")
    Q_PROPERTY(QVariant record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(Page *hostPage READ hostPage WRITE setHostPage NOTIFY hostPageChanged)

public:
    explicit PagerItemRendererBase(QQuickItem *parent = nullptr);

    // A column of a record or a navigation record, as text; none when the
    // value is not present.
    static QString textOf(const QVariant &record, const QString &column);

    QVariant record() const { return m_record; }
    void setRecord(const QVariant &record);
    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    Page *hostPage() const;
    void setHostPage(Page *page);

signals:
    void recordChanged();
    void itemIndexChanged();
    void selectedChanged();
    void hostPageChanged();

protected:
    // Stores value in stored; true when it changed (none and empty alike).
    static bool storeDisplay(QString &stored, const QString &value);
    virtual void recordSet() = 0;
    virtual void selectionSet() { }
    virtual void hostSet() { }

private:
    QVariant m_record;
    int m_itemIndex = -1;
    bool m_selected = false;
    QPointer<Page> m_hostPage;
};
