// Where the standard shader's program file "stdshader.hlsl" lies.
#pragma once

#include "zio/Media.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// The program file: by its plain name, then in the kit's folder of the driver (the
// Windows layout, then the Linux build's, where it is installed); null and a warning
// when it lies nowhere.
ZUtils::Ptr<ZIO::MediaObject> findStandardProgramFile();

} // namespace ZDraw
