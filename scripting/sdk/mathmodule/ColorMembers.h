// The member table of the script type ZMath.Color4b.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

void completeColor4b(ClassDefinition* definition);

} // namespace ZScripting
