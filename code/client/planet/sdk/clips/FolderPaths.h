// Whether a path read from data or composed from it stays inside its base folder.
#pragma once

#include <errno.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace HV {

// Whether `path` names something inside `folder` (both made absolute and normal, links
// followed as far as they exist). When given, `missing` tells whether the look found
// that the path names nothing, and `regularFile` whether it found that the path names
// a plain file (each false where it could not tell), so that a caller need not look
// at the path again.
inline bool liesUnder(const std::filesystem::path& path, const std::filesystem::path& folder, bool* missing = nullptr,
                      bool* regularFile = nullptr)
{
    namespace fs = std::filesystem;
    if (missing)
        *missing = false;
    if (regularFile)
        *regularFile = false;
    // The common case, the folder followed by plain names: where no entry below the
    // folder is a link, the path lies inside the folder wherever the folder leads, and a
    // look at each entry that exists answers (rather than resolving every folder above).
    // The texts are compared as they stand; a path spelt otherwise is resolved in full.
    const fs::path base = folder.has_filename() ? folder : folder.parent_path();
    const std::string& whole = path.native();
    const std::string& prefix = base.native();
    bool plain = !prefix.empty() && whole.size() > prefix.size() + 1 && whole[prefix.size()] == '/' &&
                 whole.compare(0, prefix.size(), prefix) == 0;
    for (size_t start = prefix.size() + 1; plain;) {
        size_t end = whole.find('/', start);
        if (end == std::string::npos)
            end = whole.size();
        const std::string_view name(whole.data() + start, end - start);
        plain = !name.empty() && name != "." && name != "..";
        if (!plain)
            break;
        struct stat status;
        if (lstat(whole.substr(0, end).c_str(), &status) != 0) {
            // Nothing further exists, so no link either; any other failure is left to
            // the full resolution.
            if (errno == ENOENT) {
                if (missing)
                    *missing = true;
                return true;
            }
            plain = false;
        } else {
            plain = !S_ISLNK(status.st_mode);
        }
        if (end == whole.size()) {
            if (plain && regularFile)
                *regularFile = S_ISREG(status.st_mode);
            break;
        }
        start = end + 1;
    }
    if (plain)
        return true;
    std::error_code error;
    const fs::path full = fs::weakly_canonical(path, error);
    if (error)
        return false;
    const fs::path resolvedBase = fs::weakly_canonical(folder, error);
    if (error)
        return false;
    auto [end, rest] = std::mismatch(resolvedBase.begin(), resolvedBase.end(), full.begin(), full.end());
    return end == resolvedBase.end() && rest != full.end();
}

} // namespace HV
