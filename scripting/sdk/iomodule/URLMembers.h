// The members of "ZIO.URL": a parsed URI whose parts scripts read as attributes.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

// The member table of the URL program.
extern const MemberDefinition kURLMembers[];

} // namespace ZScripting
