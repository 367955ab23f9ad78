/*
 * Finds data files by URI, accepting only those whose resolved path lies under the data folder,
 * and repeats the search up a chunk's ancestors.
 */
#include "DataFolder.h"

#include <algorithm>

#include "FolderPaths.h"
#include "PlanetLog.h"
#include "zutils/LogSite.h"

namespace HV {

ZUtils::Ptr<ZIO::MediaObject> findDataFile(ZIO::URIManager* uris, const std::string& uri, const char* what)
{
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (ZUtils::failed(uris->resolve(uri.c_str(), media.put())) || !media || !media->exists())
        return {};
    ZUtils::Ptr<ZIO::MediaObject> folder;
    // Compares resolved paths, not the URI text, so a name that leads elsewhere is caught. A
    // missing path on either side counts as outside.
    if (ZUtils::failed(uris->resolve(kDataFolder, folder.put())) || !folder || !folder->path() || !media->path() ||
        !liesUnder(media->path(), folder->path())) {
        Z_LOG_WARNING(kPlanetCategory, "%s %s lies outside the data folder", what, uri.c_str());
        return {};
    }
    return media;
}

ZUtils::Ptr<ZIO::MediaObject> findNearestDataFile(ChunkKey& key, float rect[4],
                                                  const std::function<std::string(const ChunkKey&)>& uriOf,
                                                  const char* what)
{
    ZIO::CURIManager uris;
    // Level 0 is never tried; when nothing is found, `key` and `rect` are left where the climb
    // stopped.
    while (key.level > 0 && key.level != 0xFFFFFFFFu && uris) {
        const std::string uri = uriOf(key);
        if (!uri.empty())
            if (ZUtils::Ptr<ZIO::MediaObject> media = findDataFile(uris.get(), uri, what))
                return media;
        float parent[4];
        // Maps through a second array while `key` is still the child, then moves both up together.
        ChunkKey::mapRectToAncestor(key, 1, rect, parent);
        std::copy(parent, parent + 4, rect);
        key = key.parent();
    }
    return {};
}

} // namespace HV
