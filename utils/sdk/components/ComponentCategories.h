// Log categories of the component model: "com" for the factory manager and its
// registration; the factories' interface lists report under the library's "utils"
// (UtilsLog.h).
#pragma once

#include "UtilsLog.h"
#include "zutils/LogSite.h"

namespace ZUtils {

inline LogCategory gComCategory("com");

} // namespace ZUtils
