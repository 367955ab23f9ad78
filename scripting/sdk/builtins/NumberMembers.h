// The operator, comparison, conversion and printing members of the int and float
// primitive types (the wrapping members stay with the type objects).
#pragma once

#include <string>

#include "zscripting/NativeModules.h"

namespace ZScripting {

// The members after the wrapping ones, each table ending with an empty entry.
extern const MemberDefinition kIntOperatorMembers[];
extern const MemberDefinition kFloatOperatorMembers[];

// The printed form of a float: "nan", "inf" or "-inf"; a whole number with ".0"; else "%g".
std::string floatText(float value);

} // namespace ZScripting
