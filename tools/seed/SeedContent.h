#pragma once

#include <QString>

// The content shipped for reading offline: items under a directory, stored
// through the reader's data-access objects into the open content database.
class SeedContent
{
public:
    static void add(const QString &directory);
};
