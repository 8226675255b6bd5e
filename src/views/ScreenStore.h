#pragma once

#include <QString>

class PostDAO;
class QObject;

// Makes a screen's post store. Without a usable content database the store
// cannot read its sync record; the screen then opens empty instead of
// failing inside the navigator.
class ScreenStore
{
public:
    // The store, owned by owner, or nullptr (with a warning) when it fails.
    static PostDAO *open(const QString &resource, QObject *owner);
};
