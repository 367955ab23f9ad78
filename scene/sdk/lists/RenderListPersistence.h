// What the two render lists share of their stored form: version 1 and no fields.
#pragma once

#include <stdint.h>

#include "zutils/Result.h"

namespace ZScene {

inline constexpr uint32_t kRenderListVersion = 1;

// 0 for version 1; any other raises "Version not supported" (category "io").
ZUtils::Result checkRenderListVersion(uint32_t version);

} // namespace ZScene
