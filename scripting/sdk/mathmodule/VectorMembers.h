// The member tables of the seven script vector types of the ZMath module.
#pragma once

#include "zscripting/NativeModules.h"

namespace ZScripting {

void completeVec2i(ClassDefinition* definition);
void completeVec2ui(ClassDefinition* definition);
void completeVec2f(ClassDefinition* definition);
void completeVec3f(ClassDefinition* definition);
void completeVec4b(ClassDefinition* definition);
void completeVec4i(ClassDefinition* definition);
void completeVec4f(ClassDefinition* definition);

} // namespace ZScripting
