// The member table of the script type ZMath.Rayf.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

extern const MemberDefinition kRayMembers[];

} // namespace ZScripting
