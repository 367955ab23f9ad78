// The member tables of the seven script vector types of the ZMath module and of the quaternion.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

extern const MemberDefinition kVec2iMembers[];
extern const MemberDefinition kVec2uiMembers[];
extern const MemberDefinition kVec2fMembers[];
extern const MemberDefinition kVec3fMembers[];
extern const MemberDefinition kVec4bMembers[];
extern const MemberDefinition kVec4iMembers[];
extern const MemberDefinition kVec4fMembers[];
// The quaternion, whose members not listed here are those of its base Vec4f.
extern const MemberDefinition kQuat4fMembers[];

} // namespace ZScripting
