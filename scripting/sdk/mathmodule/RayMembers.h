// The member table of the script type ZMath.Rayf.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

void completeRayf(ClassDefinition* definition);

} // namespace ZScripting
