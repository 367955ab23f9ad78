#include "DataFolder.h"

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
    if (ZUtils::failed(uris->resolve(kDataFolder, folder.put())) || !folder || !folder->path() || !media->path() ||
        !liesUnder(media->path(), folder->path())) {
        Z_LOG_WARNING(kPlanetCategory, "%s %s lies outside the data folder", what, uri.c_str());
        return {};
    }
    return media;
}

} // namespace HV
