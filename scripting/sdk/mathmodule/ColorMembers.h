// The member table of the script type ZMath.Color4b.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

extern const MemberDefinition kColorMembers[];

} // namespace ZScripting
