// The member tables of the script box types ZMath.Box2i, ZMath.Box2ui, ZMath.Box2f and ZMath.Box3f.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

extern const MemberDefinition kBox2iMembers[];
extern const MemberDefinition kBox2uiMembers[];
extern const MemberDefinition kBox2fMembers[];
extern const MemberDefinition kBox3fMembers[];

} // namespace ZScripting
