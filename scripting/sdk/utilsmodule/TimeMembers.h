// The members of "ZUtils.Time": engine times (48.16 fixed-point seconds) as script values.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

extern const MemberDefinition kTimeMembers[];

} // namespace ZScripting
