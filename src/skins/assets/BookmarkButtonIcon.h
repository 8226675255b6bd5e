#pragma once

#include "platform/DensityBitmap.h"

#include <QtQml/qqmlregistration.h>

// The bookmark art at three densities: filled while active, plain otherwise.
class BookmarkButtonIcon : public DensityBitmap
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit BookmarkButtonIcon(QObject *parent = nullptr) : BookmarkButtonIcon(false, parent) { }
    explicit BookmarkButtonIcon(bool active, QObject *parent = nullptr);

    bool active() const { return m_active; }
    void setActive(bool active);

    static QString artName(bool active);

signals:
    void activeChanged();

private:
    bool m_active;
};
