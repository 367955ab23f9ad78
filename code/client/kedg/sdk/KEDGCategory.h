// The log category of the tile image library.
#pragma once

#include "zutils/LogSite.h"

namespace HV {

inline ZUtils::LogCategory gKEDGCategory("kedg");

} // namespace HV
