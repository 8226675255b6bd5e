#include "views/ClassDetailPage.h"

#include "components/SharingPanel.h"
#include "database/PageDAO.h"
#include "database/PagePostTypeDAO.h"
#include "models/Node.h"

ClassDetailPage::ClassDetailPage(QQuickItem *parent) : ProfilePage(parent)
{
    setSkinClass(QStringLiteral("ClassDetailPageSkin"));
}

void ClassDetailPage::init()
{
    ProfilePage::init();
    const QString resource = resourceFor(node(), RESOURCE_PREFIX);
    // Without a usable content database the screen opens empty.
    // PageDAO's own setName keeps the name for a sync by name.
    m_dao = recordStoreCreate<PageDAO>(resource);
    setMainDAO(m_dao, DAOEvent::PAGES_SYNC_COMPLETE);
    if (m_dao)
        postTypeDAOCreate(resource);
    storesOpen(m_dao);
}

void ClassDetailPage::fill()
{
    const QVariantList rows = find();
    if (!rows.isEmpty()) {
        const QVariantMap record = rows.first().toMap();
        setTitleValue(textOf(record, "title"));
        const QString url = textOf(record, "url");
        if (!url.isEmpty() && sharingPanel())
            sharingPanel()->setUrl(url);
    }
    // The portrait of the person the class was opened from.
    if (const Node *own = node();
        own && Node::isPresent(own->param(QStringLiteral("profile_image_normal_url"))))
        setImageValue(own->param(QStringLiteral("profile_image_normal_url")).toString());
    postTypeFill();
}
