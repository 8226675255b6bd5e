#pragma once

#include "platform/ViewNavigator.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "components/MenuTitleBar.h"

// The drawer stack: its one screen is the menu list over the menu root,
// under a title bar with the configured title, an optional subtitle and the
// logo. The title bar takes the navigator's texts once, when the navigator's
// creation completes (at the first turn of the event loop after it was made,
// so start-up can still give them); later changes do not reach it.
class MenuNavigator : public ViewNavigator
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MenuTitleBar *menuTitleBar READ menuTitleBar WRITE setMenuTitleBar NOTIFY
                   menuTitleBarChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle NOTIFY subtitleChanged)
    Q_PROPERTY(bool creationComplete READ isCreationComplete NOTIFY creationCompleted)

public:
    explicit MenuNavigator(QQuickItem *parent = nullptr);

    QList<SkinPart> skinParts() const override;

    MenuTitleBar *menuTitleBar() const { return m_menuTitleBar; }
    void setMenuTitleBar(MenuTitleBar *bar);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    // A value equal to the current one sends nothing.
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString &subtitle);

    bool isCreationComplete() const { return m_creationComplete; }

signals:
    void menuTitleBarChanged();
    void titleChanged();
    // The property-change notice of subtitle.
    void subtitleChanged();
    void creationCompleted();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void creationCompleteHandler();

    QPointer<MenuTitleBar> m_menuTitleBar;
    QString m_title;
    QString m_subtitle;
    bool m_listening = false;
    bool m_creationComplete = false;
};
