// The text and size of a described type, and the interface a named type names.
#pragma once

#include <stdint.h>

#include <string>

#include "zreflection/Reflection.h"

namespace ZReflection {

// Appends the declaration of the type, with the declarator when it is not empty:
// "const unsigned char* name", "void (* cb)(float x)". Interface references are
// resolved to print the interface's full name.
void appendDeclaration(std::string& text, TypeRecord& type, const char* declarator);

// The interface a named type names, with one reference for the caller, or null. A
// stored interface is linked by its ids only: it is found again on each call and not
// kept by the type, so descriptions that name one another (or themselves) do not
// hold each other alive.
ZUtils::Ptr<Interface> namedInterface(ZStore::Ref<Interface>& link);
// Lets go of a stored interface the link holds, keeping its ids.
void loosenLink(ZStore::Ref<Interface>& link);

// The size in bytes of a value of the type's base type.
uint32_t typeSize(const TypeRecord& type);

} // namespace ZReflection
