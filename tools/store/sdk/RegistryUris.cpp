/*
 * Judges a registry URI by its text alone. The ".." test comes before the prefixes, so "root:../x"
 * is refused.
 */
#include "RegistryUris.h"

#include <string.h>

namespace ZStore {

bool isInstalledRegistry(const char* uri)
{
    if (!uri || !*uri || strstr(uri, ".."))
        return false;
    if (strncmp(uri, "root:", 5) == 0 || strncmp(uri, "zsdk:", 5) == 0)
        return true;
    return !strpbrk(uri, "/\\:");
}

} // namespace ZStore
