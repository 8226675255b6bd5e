#pragma once

#include "platform/Skin.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What MenuButtonSkin draws by, fixed when it initialises: the icon for the
// host node's icon name (none for an unknown name) and the sizes of the
// density step.
class MenuButtonSkinBase : public Skin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl iconSource READ iconSource NOTIFY measuresChanged)
    Q_PROPERTY(int baseSize READ baseSize NOTIFY measuresChanged)
    Q_PROPERTY(int iconSize READ iconSize NOTIFY measuresChanged)

public:
    struct Measures
    {
        int base;
        int icon;
    };

    explicit MenuButtonSkinBase(QQuickItem *parent = nullptr);

    // The art of an icon name at the current density, or an empty address.
    static QUrl iconSourceFor(const QString &icon);
    static Measures measuresFor(int step);

    QUrl iconSource() const { return m_iconSource; }
    int baseSize() const { return m_measures.base; }
    int iconSize() const { return m_measures.icon; }

signals:
    void measuresChanged();

protected:
    void componentComplete() override;

private:
    QUrl m_iconSource;
    Measures m_measures{64, 44};
};
