// The member tables of the script box types ZMath.Box2i, ZMath.Box2ui, ZMath.Box2f and ZMath.Box3f.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

void completeBox2i(ClassDefinition* definition);
void completeBox2ui(ClassDefinition* definition);
void completeBox2f(ClassDefinition* definition);
void completeBox3f(ClassDefinition* definition);

} // namespace ZScripting
