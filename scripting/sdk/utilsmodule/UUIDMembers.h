// The members of "ZUtils.UUID": the engine's 128-bit identifiers as script values.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

inline constexpr const char* kUUIDProgram = "ZUtils.UUID";

extern const MemberDefinition kUUIDMembers[];

} // namespace ZScripting
