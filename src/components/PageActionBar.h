#pragma once

#include "components/ContainerSize.h"
#include "platform/SkinnableComponent.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class TypedButton;
Q_MOC_INCLUDE("components/TypedButton.h")

// The bar on top of the page stack: a title, an optional subtitle, the
// navigation button at the left (always "menu") and the action button at the
// right. Its width follows its container unless it is given one.
class PageActionBar : public SkinnableComponent
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle NOTIFY subtitleChanged)
    Q_PROPERTY(QQuickItem *titleLabel READ titleLabel WRITE setTitleLabel NOTIFY partsChanged)
    Q_PROPERTY(
        QQuickItem *subtitleLabel READ subtitleLabel WRITE setSubtitleLabel NOTIFY partsChanged)
    Q_PROPERTY(TypedButton *navButton READ navButton WRITE setNavButton NOTIFY partsChanged)
    Q_PROPERTY(
        TypedButton *actionButton READ actionButton WRITE setActionButton NOTIFY partsChanged)
    Q_PROPERTY(int barHeight READ barHeight CONSTANT)
    Q_PROPERTY(int buttonSlotWidth READ buttonSlotWidth CONSTANT)

public:
    static inline const QString EVENT_TITLE_CHANGED = QStringLiteral("titleChanged");
    static inline const QString EVENT_SUBTITLE_CHANGED = QStringLiteral("subtitleChanged");

    explicit PageActionBar(QQuickItem *parent = nullptr);

    // None is a null QString, distinct from an empty text.
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString &subtitle);

    QQuickItem *titleLabel() const { return m_titleLabel; }
    void setTitleLabel(QQuickItem *label);
    QQuickItem *subtitleLabel() const { return m_subtitleLabel; }
    void setSubtitleLabel(QQuickItem *label);
    TypedButton *navButton() const { return m_navButton; }
    void setNavButton(TypedButton *button);
    TypedButton *actionButton() const { return m_actionButton; }
    void setActionButton(TypedButton *button);

    // The action button back to its resting form: not busy, flag off, no
    // type, in that order.
    Q_INVOKABLE void reset();

    // Bar height: vertical padding, grid content, vertical padding.
    static int barHeight();
    // Width of each button's slot: horizontal padding, button, padding.
    static int buttonSlotWidth();

    QList<SkinPart> skinParts() const override;
    // "disabled", "subtitle" or "normal".
    QString getCurrentSkinState() const override;

signals:
    void titleChanged();
    void subtitleChanged();
    void partsChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void partAdded(const QString &name, QObject *instance) override;

private:
    void showText(QQuickItem *label, const QString &text);
    void followContainerWidth();

    QString m_title;
    QString m_subtitle;
    QPointer<QQuickItem> m_titleLabel;
    QPointer<QQuickItem> m_subtitleLabel;
    QPointer<TypedButton> m_navButton;
    QPointer<TypedButton> m_actionButton;
    ContainerSize m_containerWidth;
    bool m_followsContainer = false;
};
