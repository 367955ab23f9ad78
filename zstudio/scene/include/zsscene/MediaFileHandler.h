// The editor host's handler of media files (ZStudio::MediaFileHandler, one per
// process): its file types are the extensions the clip media handler imports, each
// described as "<EXTENSION> file" with flags 6; importing or opening a file imports it
// as clips of the open database through that media handler (an empty path lets the
// person choose the files). Exporting is not implemented.
//
//     ZUtils::Ptr<ZStudio::MediaFileHandler> files(ZStudio::kMediaFileHandlerClass);
//     files->importFile("/home/me/sky.png", nullptr, nullptr, 0, nullptr);
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr ZUtils::UUID kMediaFileHandlerClass = ZUtils::UUID::literal("{38F7A8E7-342B-11DA-8002-000EA6B57523}");

} // namespace ZStudio
