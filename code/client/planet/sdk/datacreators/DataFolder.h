// Files of the data creators under the data folder ("root:/data"): a file named from
// stored data is used only when it exists and stays inside that folder (links
// followed).
#pragma once

#include <string>

#include "zio/URIManager.h"
#include "zutils/Ptr.h"

namespace HV {

inline constexpr const char* kDataFolder = "root:/data";

// The file at the URI when it exists inside the data folder; none otherwise. One that
// lies outside is logged as "<what> <uri> lies outside the data folder".
ZUtils::Ptr<ZIO::MediaObject> findDataFile(ZIO::URIManager* uris, const std::string& uri, const char* what);

} // namespace HV
