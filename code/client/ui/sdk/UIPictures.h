// The UI's named pictures: clips found by name in the connected databases, wrapped as
// one-level mip-map textures. A missing picture is not an error.
#pragma once

#include "zrender/Texture.h"
#include "zutils/Ptr.h"

namespace HV {

// The picture's texture; null when no connected database holds a clip of that name.
ZUtils::Ptr<ZRender::Texture> loadUIPicture(const char* name);

} // namespace HV
