/*
 * Screens a content file name in two passes, first each character and then each segment between
 * slashes, and stops at the first one it refuses.
 */
#include "ContentNames.h"

#include <string_view>

namespace HV {

bool isSafeContentName(const char* name)
{
    if (!name || !*name)
        return false;
    std::string_view rest(name);
    for (char c : rest) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '\\' || c == ':' || c == '%')
            return false;
    }
    while (true) {
        const size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        // After "a/" nothing is left, so the next turn finds an empty segment and refuses the
        // name.
        rest.remove_prefix(slash + 1);
    }
}

} // namespace HV
