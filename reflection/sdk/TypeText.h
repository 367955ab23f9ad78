// The text and size of a described type.
#pragma once

#include <stdint.h>

#include <string>

#include "zreflection/Reflection.h"

namespace ZReflection {

// Appends the declaration of the type, with the declarator when it is not empty:
// "const unsigned char* name", "void (* cb)(float x)". Interface references are
// resolved to print the interface's full name.
void appendDeclaration(std::string& text, TypeRecord& type, const char* declarator);

// The size in bytes of a value of the type's base type.
uint32_t typeSize(const TypeRecord& type);

} // namespace ZReflection
