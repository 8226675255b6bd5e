#include "SeedContent.h"

void SeedContent::add(const QString &directory)
{
    // The seed ships with empty content tables until items are added here.
    Q_UNUSED(directory);
}
