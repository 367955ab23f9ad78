/*
 * Two text checks on names, neither of which touches the file system.
 */
#include "LocalMedia.h"

#include <string.h>
#include <strings.h>

#include <string>

namespace ZScripting {

bool isLocalUri(const char* uri)
{
    if (!uri)
        return false;
    const char* colon = strchr(uri, ':');
    // Text without a colon has no scheme and counts as a local path.
    if (!colon)
        return true;
    const std::string scheme(uri, static_cast<size_t>(colon - uri));
    for (const char* local : {"file", "root", "zsdk", "std", "localdata"})
        if (strcasecmp(scheme.c_str(), local) == 0)
            return true;
    return false;
}

bool isPlainRegistryName(const char* name)
{
    const size_t length = name ? strlen(name) : 0;
    // Something must precede the extension: "a.zcom" has six characters and goes on, ".zcom" has
    // five and is refused, as is "a..b.zcom" for its double dot.
    if (length <= 5 || strcmp(name + length - 5, ".zcom") != 0 || strstr(name, ".."))
        return false;
    for (const char* c = name; *c; ++c) {
        const bool allowed = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                             *c == '_' || *c == '-' || *c == '.';
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace ZScripting
