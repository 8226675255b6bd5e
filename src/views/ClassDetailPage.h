#pragma once

#include "views/ProfilePage.h"

#include <QtQml/qqmlregistration.h>

class PageDAO;

// One class page: its title and, when opened from a person's profile, that
// person's portrait in the header, then the content types linked to it.
// The page syncs by id, else by name; its completion syncs the content types.
class ClassDetailPage : public ProfilePage
{
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString RESOURCE_PREFIX = QStringLiteral("class-detail-");

    explicit ClassDetailPage(QQuickItem *parent = nullptr);

    PageDAO *dao() const { return m_dao; }

    void fill() override;

protected:
    void init() override;

private:
    PageDAO *m_dao = nullptr;
};
