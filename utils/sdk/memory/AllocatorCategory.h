// The log category of the allocators.
#pragma once

#include "zutils/LogSite.h"

namespace ZUtils {

inline constinit LogCategory gAllocatorCategory("allocator");

} // namespace ZUtils
