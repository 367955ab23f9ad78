// The member table of the script type ZMath.Matrix4f.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

void completeMatrix4f(ClassDefinition* definition);

} // namespace ZScripting
