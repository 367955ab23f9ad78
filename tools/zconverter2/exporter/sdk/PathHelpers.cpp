// Paths of the source scene's files: relative and resolved paths, folder and base name,
// and trimmed texts. Backslashes are taken as "/" throughout.
#include <string>
#include <vector>

#include "zexporter/Helpers.h"

namespace ZExport {

namespace {

// Works on a copy, so the caller's path keeps its own slashes.
std::string forwardSlashes(const ZUtils::String& path)
{
    std::string text = path.utf8();
    for (char& c : text)
        if (c == '\\')
            c = '/';
    return text;
}

} // namespace

ZUtils::String relativePath(const ZUtils::String& baseFolder, const ZUtils::String& target)
{
    std::string base = forwardSlashes(baseFolder);
    std::string rest = forwardSlashes(target);
    // The closing slash makes the last folder a whole segment, so that it can match or be counted
    // as one step up.
    if (base.empty() || base.back() != '/')
        base += '/';
    bool shared = false;
    for (;;) {
        const size_t baseEnd = base.find('/');
        const size_t targetEnd = rest.find('/');
        // One folder is compared at a time, slash included, so "ab/" does not match "abc/". The
        // comparison is by exact case, and the file name at the end of the target is never taken
        // off.
        if (baseEnd == std::string::npos || targetEnd == std::string::npos ||
            base.compare(0, baseEnd + 1, rest, 0, targetEnd + 1) != 0)
            break;
        base.erase(0, baseEnd + 1);
        rest.erase(0, targetEnd + 1);
        shared = true;
    }
    // With nothing in common, such as two different drives, no relative path exists and the target
    // goes back exactly as given.
    if (!shared)
        return target;
    std::string relative;
    // Each folder left in the base is one step up. From "C:/a/b" to "C:/a/c/d.png", "b/" and
    // "c/d.png" remain, which gives "../c/d.png".
    for (char c : base)
        if (c == '/')
            relative += "../";
    return (relative + rest).c_str();
}

ZUtils::String resolvePath(const ZUtils::String& baseFolder, const ZUtils::String& path)
{
    // A drive or scheme (a colon) or a path from the root is already whole.
    if (path.contains(':') || path.startsWith("/"))
        return path;
    std::string joined = baseFolder.utf8();
    if (!joined.empty() && joined.back() != '/' && joined.back() != '\\')
        joined += '/';
    joined += path.utf8();
    joined = forwardSlashes(joined.c_str());

    std::vector<std::string> parts;
    size_t start = 0;
    // A leading slash gives an empty first part, which stands for the root. "/a/b" with "../c.png"
    // becomes "", "a", "b", "..", "c.png" and ends as "/a/c.png".
    for (;;) {
        const size_t end = joined.find('/', start);
        parts.push_back(joined.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    std::vector<std::string> kept;
    size_t i = 0;
    for (; i < parts.size(); ++i) {
        if (parts[i] != "..") {
            kept.push_back(parts[i]);
            continue;
        }
        // A "../" with no folder before it ends the resolving: the rest stays as it is.
        if (kept.empty() || kept.back() == ".." || (kept.size() == 1 && kept.back().empty()))
            break;
        kept.pop_back();
    }
    // Only what follows the stop is copied here: "a/../../b" drops "a", stops at the second ".."
    // and gives "../b".
    for (; i < parts.size(); ++i)
        kept.push_back(parts[i]);
    std::string resolved;
    for (size_t k = 0; k < kept.size(); ++k)
        resolved += (k ? "/" : "") + kept[k];
    return resolved.c_str();
}

// A path without a slash lies in the folder ".". Only the last extension is cut, and only within
// the file name: "a.b\wood.v2.png" gives "a.b" and "wood.v2".
void splitPath(const ZUtils::String& path, ZUtils::String* folder, ZUtils::String* baseName)
{
    const std::string text = forwardSlashes(path);
    const size_t slash = text.rfind('/');
    *folder = slash == std::string::npos ? "." : text.substr(0, slash).c_str();
    std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    *baseName = name.c_str();
}

ZUtils::String trimSpaces(const ZUtils::String& text)
{
    ZUtils::String trimmed = text;
    trimmed.stripBoth(" ");
    return trimmed;
}

} // namespace ZExport
