#pragma once

#include <QSize>
#include <QString>

// Photos for the photo grid's tests, looks and benchmark: pictures drawn
// into a folder as files, and image rows of the content database that show
// them.
class StoredPhotos
{
public:
    // Stores count image rows under pageId, each showing its own picture
    // drawn into dir, in the grid's order (newest group first). The number
    // stored, or -1 when a picture or a row could not be written.
    static int store(const QString &dir, const QString &pageId, int count,
                     const QSize &size = QSize(480, 320));
    // Points every stored image row's display picture at a picture drawn
    // into dir (the shipped addresses are not reachable here).
    static bool drawStored(const QString &dir, const QSize &size = QSize(480, 320));
    // Draws picture number n to path.
    static bool draw(const QString &path, int n, const QSize &size);
};
