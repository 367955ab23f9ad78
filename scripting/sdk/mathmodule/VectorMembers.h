// The member tables of the seven script vector types of the ZMath module and of the quaternion.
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
// The quaternion, whose members not listed here are those of its base Vec4f.
void completeQuat4f(ClassDefinition* definition);

} // namespace ZScripting
