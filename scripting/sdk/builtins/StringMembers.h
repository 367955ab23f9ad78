// The members of string values: operators over characters (code points of the UTF-8
// text), searching, editing and conversion; and the null type's members.
#pragma once

#include <string>

#include "zscripting/NativeModules.h"

namespace ZScripting {

// The members after the wrapping ones, each table ending with an empty entry.
extern const MemberDefinition kStringBuiltIns[];
// The members of the symbol type after its wrapping ones.
extern const MemberDefinition kSymbolBuiltIns[];
extern const MemberDefinition kNullBuiltIns[];

// The longest text a string member builds; longer results are refused.
constexpr size_t kMaxStringBytes = size_t(1) << 26;

// The hash of a string: the sum of the code points of its characters (32-bit, wrapping).
int32_t codePointSum(const char* text);

// `text` with every occurrence of `what` replaced by `with`, left to right (an empty
// `what` changes nothing).
std::string substituted(const char* text, const char* what, const char* with);

} // namespace ZScripting
