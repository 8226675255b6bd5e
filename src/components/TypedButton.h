#pragma once

#include "components/PushPointer.h"
#include "platform/SkinnableComponent.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The chrome's bar button: no label, a picture and look that follow `type`,
// colours that follow `scheme`, and a busy spinner. A tap sends a bubbling
// TypedButtonEvent named after the type ("back" whatever the type while
// busy), from the button itself, and raises clicked().
//
// `enabled` reads false while the button has no type. QQuickItem owns the
// QML name `enabled` (the framework flag, still writable there), so QML reads
// the documented getter as `typedEnabled`; C++ calls enabled().
class TypedButton : public SkinnableComponent
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY busyChanged)
    Q_PROPERTY(QString scheme READ scheme WRITE setScheme NOTIFY schemeChanged)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(bool typedEnabled READ enabled NOTIFY typedEnabledChanged)
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    Q_PROPERTY(bool hovered READ isHovered NOTIFY hoveredChanged)

public:
    static inline const QString TYPE_BACK = QStringLiteral("back");
    static inline const QString TYPE_MENU = QStringLiteral("menu");
    static inline const QString TYPE_OVERFLOW = QStringLiteral("overflow");
    static inline const QString TYPE_REFRESH = QStringLiteral("refresh");
    static inline const QString TYPE_SHARE = QStringLiteral("share");
    static inline const QString SCHEME_WHITE = QStringLiteral("white");

    explicit TypedButton(QQuickItem *parent = nullptr);

    bool busy() const { return m_busy; }
    void setBusy(bool busy);

    // None is a null QString; an empty text is taken as none.
    QString scheme() const { return m_scheme; }
    void setScheme(const QString &scheme);
    QString type() const { return m_type; }
    void setType(const QString &type);

    // False while the button has no type, else the framework's flag
    // (QQuickItem::isEnabled; its setter stays QQuickItem::setEnabled).
    bool enabled() const;

    bool isPressed() const { return m_pointer.pressed; }
    bool isHovered() const { return m_pointer.hovered; }

    // What the skin's pointer handlers saw: a press holding the button
    // (captured) with the pointer inside or not; the pointer hovering.
    Q_INVOKABLE void pointerChange(bool captured, bool inside);
    Q_INVOKABLE void hoverChange(bool hovered);

    // "busy", "disabled", "down", "over" or "up".
    QString getCurrentSkinState() const override;

    // What a tap does: nothing unless enabled(); else sends the typed event
    // and raises clicked(). Pointer taps end here.
    Q_INVOKABLE void tap();

    // The type a tap sends now: "back" while busy, else the type's event
    // (none for a text outside the five types).
    QString tapEventType() const;

signals:
    void busyChanged();
    void schemeChanged();
    void typeChanged();
    void typedEnabledChanged();
    void pressedChanged();
    void hoveredChanged();
    // The framework's ordinary click, raised after the typed event.
    void clicked();
    // The typed event as listeners on the button itself hear it, before it
    // bubbles on to the button's ancestors.
    void typedEvent(const QString &type);

protected:
    void componentComplete() override;
    bool event(QEvent *e) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void setPointer(const PushPointer &pointer);
    void noteEnabled();

    bool m_busy = false;
    QString m_scheme;
    QString m_type;
    PushPointer m_pointer;
    bool m_lastEnabled = false;
};
