#pragma once

#include "models/Node.h"
#include "platform/SkinnableComponent.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The square picture button of the drawer's button row. It stands for one
// menu node; its skin draws the node's icon. The skin's pointer area reports
// press, hover and click here, and the skin state follows from them.
class MenuButton : public SkinnableComponent
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Node *buttonData READ data WRITE setData NOTIFY dataChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pointerChanged)
    Q_PROPERTY(bool hovered READ hovered NOTIFY pointerChanged)

public:
    explicit MenuButton(QQuickItem *parent = nullptr);

    // Hides QQuickItem::data(): the documented name of the node.
    Node *data() const { return m_data; }
    void setData(Node *node);

    bool pressed() const { return m_pressed; }
    bool hovered() const { return m_hovered; }

    // From the skin's pointer area.
    Q_INVOKABLE void setPointer(bool pressed, bool hovered);
    // A tap: sends clicked() while enabled.
    Q_INVOKABLE void click();

    // "disabled", "down", "over" or "up".
    QString getCurrentSkinState() const override;

signals:
    void dataChanged();
    void pointerChanged();
    void clicked();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    QPointer<Node> m_data;
    bool m_pressed = false;
    bool m_hovered = false;
};
