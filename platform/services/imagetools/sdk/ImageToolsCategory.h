// The log category of the image tools.
#pragma once

#include "zutils/LogSite.h"

namespace ZImageTools {

inline ZUtils::LogCategory gImageToolsCategory("imagetools");

} // namespace ZImageTools
