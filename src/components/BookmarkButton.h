#pragma once

#include "components/PushPointer.h"
#include "platform/SkinnableComponent.h"

#include <QPointer>
#include <QSizeF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "daos/BookmarkDAO.h"
#include "navigators/PageNavigator.h"
#include "views/Page.h"

// The toggle that keeps one navigation record in the bookmark store. It
// finds the store (the page navigator's) and, outside list rows, the record
// (the enclosing screen's) by itself when it is made; it shows only while it
// has both and is enabled, and reads `active` while the record is stored.
//
// QQuickItem owns the QML name `data`, so the record is `bookmarkData` in
// QML and data()/setData() in C++.
class BookmarkButton : public SkinnableComponent
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(BookmarkDAO *dao READ dao WRITE setDao NOTIFY daoChanged)
    Q_PROPERTY(QVariant bookmarkData READ data WRITE setData NOTIFY dataChanged)
    Q_PROPERTY(PageNavigator *navigator READ navigator NOTIFY navigatorChanged)
    Q_PROPERTY(Page *page READ page NOTIFY pageChanged)
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)

public:
    explicit BookmarkButton(QQuickItem *parent = nullptr);

    bool active() const { return m_active; }
    void setActive(bool active);
    BookmarkDAO *dao() const { return m_dao; }
    void setDao(BookmarkDAO *dao);
    QVariant data() const { return m_data; }
    void setData(const QVariant &data);

    PageNavigator *navigator() const { return m_navigator; }
    Page *page() const { return m_page; }
    bool isInListRow() const { return m_inListRow; }
    bool isPressed() const { return m_pointer.pressed; }

    // What the skin's pointer handlers saw: a press holding the button
    // (captured) with the pointer inside or not; the pointer hovering.
    Q_INVOKABLE void pointerChange(bool captured, bool inside);
    Q_INVOKABLE void hoverChange(bool hovered);

    // Enabled, with a store and a record.
    bool readyAndWilling() const;

    // The button's size by density step (the icon's too; the square behind
    // the icon is as wide as the button).
    static QSizeF buttonSize();

    // "disabled" while not ready, else "down", "over" or "up".
    QString getCurrentSkinState() const override;

    // Stores the record, or drops it while active; nothing unless ready.
    Q_INVOKABLE void tap();

signals:
    void activeChanged();
    void daoChanged();
    void dataChanged();
    void navigatorChanged();
    void pageChanged();
    void pressedChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void findContext();
    void refreshState();
    void setPointer(const PushPointer &pointer);

    bool m_active = false;
    QPointer<BookmarkDAO> m_dao;
    QVariant m_data;
    QPointer<PageNavigator> m_navigator;
    QPointer<Page> m_page;
    bool m_inListRow = false;
    PushPointer m_pointer;
};
