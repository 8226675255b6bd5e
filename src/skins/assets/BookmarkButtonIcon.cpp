#include "skins/assets/BookmarkButtonIcon.h"

BookmarkButtonIcon::BookmarkButtonIcon(bool active, QObject *parent)
    : DensityBitmap(artName(active), parent), m_active(active)
{
}

void BookmarkButtonIcon::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    setName(artName(active));
    emit activeChanged();
}

QString BookmarkButtonIcon::artName(bool active)
{
    return active ? QStringLiteral("bookmark_button_active") : QStringLiteral("bookmark_button");
}
