// The factories that the factory manager installs for the foundation's process-wide
// objects when it starts.
#pragma once

#include "zutils/FactoryManager.h"

namespace ZUtils {

// Installs the factories of "ZUtils::CFactoryManager", "ZUtils::CLog",
// "ZUtils::CAllocator" and "ZUtils::CDefaultConfig", in that order.
void installBuiltInFactories(FactoryManager* manager);

} // namespace ZUtils
