#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class SkinnableComponent;
Q_MOC_INCLUDE("platform/SkinnableComponent.h")

// Base of the skins: the drawing of a skinnable component, made by the
// component as a child that fills it. Its QQuickItem state is the skin state
// the host works out; its parts are found by property or objectName.
class Skin : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SkinnableComponent *hostComponent READ hostComponent WRITE setHostComponent NOTIFY
                   hostComponentChanged)

public:
    explicit Skin(QQuickItem *parent = nullptr);

    SkinnableComponent *hostComponent() const { return m_hostComponent; }
    void setHostComponent(SkinnableComponent *host);

signals:
    void hostComponentChanged();

private:
    QPointer<SkinnableComponent> m_hostComponent;
};
