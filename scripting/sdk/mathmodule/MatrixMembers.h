// The member table of the script type ZMath.Matrix4f.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

extern const MemberDefinition kMatrixMembers[];

} // namespace ZScripting
