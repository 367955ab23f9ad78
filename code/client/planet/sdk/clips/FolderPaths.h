// Whether a path read from data or composed from it stays inside its base folder.
#pragma once

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace HV {

// Whether `path` names something inside `folder` (both made absolute and normal, links
// followed as far as they exist).
inline bool liesUnder(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::weakly_canonical(path, error);
    if (error)
        return false;
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return false;
    auto [end, rest] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    return end == base.end() && rest != full.end();
}

} // namespace HV
