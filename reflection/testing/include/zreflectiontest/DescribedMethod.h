// Methods added to an interface description, each type given as a TypeSpec.
//
//     const ZReflectionTest::TypeSpec i32{ZReflection::kKindInt}, f64{ZReflection::kKindDouble};
//     ZReflectionTest::describe(calculator.get(), "scale", f64, {f64, i32});
#pragma once

#include <stdint.h>

#include <vector>

#include "zreflection/Reflection.h"

namespace ZReflectionTest {

// One described type: its kind, flags and count of '*', then what names it (an interface
// description or a type name, when set) and its array size.
struct TypeSpec {
    uint32_t kind;
    uint32_t flags = ZReflection::kTypeSigned;
    uint32_t pointers = 0;
    ZReflection::Interface* interface = nullptr;
    const char* typeName = nullptr;
    uint32_t arraySize = 0;
};

// Adds the method `name` with the method flags, returning `result` and taking one argument
// of each of `arguments`, in order; a failure to add it fails the test.
void describe(ZReflection::Interface* description, const char* name, const TypeSpec& result,
              const std::vector<TypeSpec>& arguments, uint32_t flags = 0);

} // namespace ZReflectionTest
