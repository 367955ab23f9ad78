/*
 * Matches paths to what is on disk and creates missing parent folders. The matching goes one
 * component at a time, so each lookup runs in a folder whose own name has already been corrected.
 * Once a component has no match, no further lookups are made.
 */
#include "FilePaths.h"

#include <dirent.h>
#include <sys/stat.h>

namespace ZIO {

namespace {

bool pathExists(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0;
}

bool isFolder(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// The entry of `folder` whose name equals `name` ignoring the case of A to Z.
bool findEntryIgnoringCase(const ZUtils::String& folder, const ZUtils::String& name, ZUtils::String& found)
{
    DIR* directory = opendir(folder.empty() ? "." : folder.utf8());
    if (!directory)
        return false;
    bool matched = false;
    while (dirent* entry = readdir(directory)) {
        ZUtils::String candidate(entry->d_name);
        if (candidate.icompare(name) == 0) {
            found = candidate;
            matched = true;
            break;
        }
    }
    closedir(directory);
    return matched;
}

} // namespace

ZUtils::String findExistingPath(const ZUtils::String& path)
{
    // A path that exists as written comes back untouched; folders are scanned only after a miss.
    if (path.empty() || pathExists(path.utf8()))
        return path;

    ZUtils::String result = path.startsWith("/") ? "/" : "";
    ZUtils::StringIterator it = path.begin();
    ZUtils::String component;
    bool searching = true;
    bool first = true;
    while (it.nextToken('/', component)) {
        if (component.empty())
            continue;
        // With /Data/A.txt asked for and only /data/a.txt on disk, the first round scans / and
        // gives /data, the second scans /data and gives /data/a.txt.
        ZUtils::String folder = result;
        if (!first)
            result += "/";
        first = false;
        ZUtils::String candidate = result + component;
        if (searching && !pathExists(candidate.utf8())) {
            ZUtils::String match;
            if (findEntryIgnoringCase(folder, component, match))
                candidate = result + match;
            else
                searching = false;
        }
        result = candidate;
    }
    if (path.endsWith("/") && !result.endsWith("/"))
        result += "/";
    return result;
}

void makeFolders(const ZUtils::String& path)
{
    ZUtils::StringIterator slash = path.findReverse('/');
    if (!slash.valid())
        return;
    ZUtils::String folder = path(path.begin(), slash);
    if (folder.empty() || isFolder(folder.utf8()))
        return;
    // Parents come first, as mkdir makes a single level: for a/b/c.txt this call makes a, then a/b
    // is made below.
    makeFolders(folder);
    mkdir(folder.utf8(), 0777);
}

} // namespace ZIO
