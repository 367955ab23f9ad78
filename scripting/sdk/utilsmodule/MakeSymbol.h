// "ZUtils.MakeSymbol": a program derived from the symbol type whose constructor binds a
// name to a symbol identifier of the engine's symbol manager.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

extern const MemberDefinition kMakeSymbolMembers[];

} // namespace ZScripting
