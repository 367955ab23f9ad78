// The log category of the utilities library, for raising its errors.
#pragma once

#include "zutils/LogSite.h"

namespace ZUtils {

inline LogCategory gUtilsCategory("utils");

} // namespace ZUtils
