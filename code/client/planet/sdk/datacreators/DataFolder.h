// Files of the data creators under the data folder ("root:/data"): a file named from
// stored data is used only when it exists and stays inside that folder (links
// followed).
#pragma once

#include <functional>
#include <string>

#include "planet/ChunkKey.h"
#include "zio/URIManager.h"
#include "zutils/Ptr.h"

namespace HV {

inline constexpr const char* kDataFolder = "root:/data";

// The file at the URI when it exists inside the data folder; none otherwise. One that
// lies outside is logged as "<what> <uri> lies outside the data folder".
ZUtils::Ptr<ZIO::MediaObject> findDataFile(ZIO::URIManager* uris, const std::string& uri, const char* what);

// The data file of the chunk or of its nearest ancestor above level 0 that has one:
// `uriOf` names a chunk's file (empty when it has none). On return `key` is the chunk
// whose file was found and `rect` the first chunk's square mapped into it.
ZUtils::Ptr<ZIO::MediaObject> findNearestDataFile(ChunkKey& key, float rect[4],
                                                  const std::function<std::string(const ChunkKey&)>& uriOf,
                                                  const char* what);

} // namespace HV
