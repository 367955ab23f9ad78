// Log categories of the component model: "com" for the factory manager and its
// registration, "utils" for the factories' interface lists.
#pragma once

#include "zutils/LogSite.h"

namespace ZUtils {

inline LogCategory gComCategory("com");
inline LogCategory gUtilsCategory("utils");

} // namespace ZUtils
