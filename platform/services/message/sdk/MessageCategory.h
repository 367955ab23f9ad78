// The log category of the engine message service.
#pragma once

#include "zutils/LogSite.h"

namespace ZMessage {

inline ZUtils::LogCategory gMessageCategory("message");

} // namespace ZMessage
