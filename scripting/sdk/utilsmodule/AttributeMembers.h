// Members that let scripts make engine attributes as values: the constructor of the
// engine's attribute class and its engine-object member.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

// The members the ZUtils loader gives the program of the engine's attribute class.
extern const MemberDefinition kAttributeClassMembers[];

} // namespace ZScripting
