#pragma once

#include <QString>

// The content shipped for reading offline: the content API's items under a
// directory (posts.json, page.json, block.json, label.json, image.json,
// teacher.json, type.json, page_post_type.json), stored through the reader's
// data-access objects into the open content database, with no sync recorded.
// Throws std::runtime_error when a file is missing or unreadable, holds
// anything but a list of items, or a store fails.
class SeedContent
{
public:
    static void add(const QString &directory);
};
