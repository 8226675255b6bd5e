#pragma once

#include "platform/SkinnableComponent.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PageBgIcon;

// The layer behind the page stack's screens: the section picture with a
// filling loading bar while a section loads, the picture with the empty text
// behind an empty list, nothing otherwise. It fills its parent.
//
// Its enabled flag is the item's own; turning it off also hides it.
class PageBackdrop : public SkinnableComponent
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *iconImage READ iconImage WRITE setIconImage NOTIFY iconImageChanged)
    Q_PROPERTY(bool empty READ empty WRITE setEmpty NOTIFY emptyChanged)
    Q_PROPERTY(bool loading READ loading WRITE setLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged)
    Q_PROPERTY(QUrl iconSource READ iconSource NOTIFY iconChanged)
    Q_PROPERTY(int loadingBarHeight READ loadingBarHeight CONSTANT)

public:
    static inline const QString EMPTY_TEXT = QStringLiteral("There are No Items to Display");

    explicit PageBackdrop(QQuickItem *parent = nullptr);

    QList<SkinPart> skinParts() const override;
    QString getCurrentSkinState() const override;

    QQuickItem *iconImage() const { return m_iconImage; }
    void setIconImage(QQuickItem *image);

    bool empty() const { return m_empty; }
    void setEmpty(bool empty);
    bool loading() const { return m_loading; }
    void setLoading(bool loading);

    // Each new name points the picture at that section's art.
    QString icon() const { return m_icon; }
    void setIcon(const QString &icon);
    // The art the picture shows: the default picture until an icon is given.
    QUrl iconSource() const;

    // Height of the loading bar, also its distance from the bottom edge:
    // 16 on a high-resolution screen, else 8 at 160 dpi, 12 at 240, 16 above.
    static int loadingBarHeight();

    // Clears empty and loading.
    Q_INVOKABLE void reset();

signals:
    void iconImageChanged();
    void emptyChanged();
    void loadingChanged();
    void iconChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void showIcon();

    QPointer<QQuickItem> m_iconImage;
    PageBgIcon *m_bgIcon;
    bool m_empty = false;
    bool m_loading = false;
    QString m_icon;
};
