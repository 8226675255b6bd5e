#pragma once

#include "components/ContainerSize.h"
#include "platform/SkinnableComponent.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class BookmarkButton;
class TypedButton;
Q_MOC_INCLUDE("components/BookmarkButton.h")
Q_MOC_INCLUDE("components/TypedButton.h")

// The bar at the foot of a screen: back at the left, the bookmark toggle in
// the middle, an (always idle) action button at the right. It sits at the
// bottom of its container, footHeight high and as wide as the container, and
// shows only while enabled.
class PageFootBar : public SkinnableComponent
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TypedButton *navButton READ navButton WRITE setNavButton NOTIFY partsChanged)
    Q_PROPERTY(BookmarkButton *bookmarkButton READ bookmarkButton WRITE setBookmarkButton NOTIFY
                   partsChanged)
    Q_PROPERTY(
        TypedButton *actionButton READ actionButton WRITE setActionButton NOTIFY partsChanged)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(int paddingTop READ paddingTop CONSTANT)
    Q_PROPERTY(int radiusSize READ radiusSize CONSTANT)
    Q_PROPERTY(int buttonSlotWidth READ buttonSlotWidth CONSTANT)
    Q_PROPERTY(int buttonSlotHeight READ buttonSlotHeight CONSTANT)

public:
    // A bar inside a list row: only the bookmark button.
    static inline const QString MODE_RENDERER = QStringLiteral("renderer");
    // The bar of a screen whose rows carry bars of their own: only back.
    static inline const QString MODE_RENDERER_LIST = QStringLiteral("rendererList");

    explicit PageFootBar(QQuickItem *parent = nullptr);

    TypedButton *navButton() const { return m_navButton; }
    void setNavButton(TypedButton *button);
    BookmarkButton *bookmarkButton() const { return m_bookmarkButton; }
    void setBookmarkButton(BookmarkButton *button);
    TypedButton *actionButton() const { return m_actionButton; }
    void setActionButton(TypedButton *button);

    // Read once, when the skin is attached.
    QString mode() const { return m_mode; }
    void setMode(const QString &mode);

    // Gap between the bar's top edge and its background, by density step.
    static int paddingTop();
    static int radiusSize();
    // The side buttons' extent: their drawing plus the grid padding around it.
    static int buttonSlotWidth();
    static int buttonSlotHeight();

    QList<SkinPart> skinParts() const override;

signals:
    void partsChanged();
    void modeChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void partAdded(const QString &name, QObject *instance) override;
    void skinAttached() override;

private:
    void followContainer();
    void applyMode();

    QPointer<TypedButton> m_navButton;
    QPointer<BookmarkButton> m_bookmarkButton;
    QPointer<TypedButton> m_actionButton;
    QString m_mode;
    ContainerSize m_containerWidth;
    QMetaObject::Connection m_containerHeight;
};
