// The compile-time type of a script expression, variable, member or parameter: a code,
// flags and sub-types whose meaning depends on the code.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

namespace ZScripting {

// Type codes: printable characters for the built-in types, 256 and up for classes.
enum TypeCode : uint32_t {
    kNullType = '0',
    kIntType = 'i',
    kFloatType = 'f',
    kStringType = 's',
    kSymbolType = 'S',
    kArrayType = 'a',
    kMultisetType = 'u',
    kMappingType = 'm',
    kProgramType = 'p',
    kObjectType = 'o',
    kFunctionType = 'F',
    kClosureType = 'C',
    kMixedType = 'x',
    kVoidType = 'v',
    kUnionType = 'U',
    kVariadicMarker = '*',
    kOverloadMarker = ';',
    kFirstClassCode = 256,
};

struct TypeFlags {
    enum : int32_t {
        Private = 0x1,
        Protected = 0x2,
        Method = 0x4,
        Constant = 0x8,
        ReadOnly = 0x10,
        Local = 0x100,
        TypeName = 0x400,
        Static = 0x800,
        Registry = 0x1000,
        Declared = 0x2000,
        Out = 0x8000,
    };
};

struct TypeDesc {
    uint32_t code = kUnionType;
    int32_t flags = 0;
    std::vector<TypeDesc> subTypes;

    TypeDesc() = default;
    explicit TypeDesc(uint32_t typeCode, int32_t typeFlags = 0) : code(typeCode), flags(typeFlags) {}

    // An int whose values lie in minimum..maximum.
    static TypeDesc intRange(int32_t minimum, int32_t maximum);
    bool hasRange() const { return code == kIntType && subTypes.size() == 2; }
    int32_t minimum() const { return static_cast<int32_t>(subTypes[0].code); }
    int32_t maximum() const { return static_cast<int32_t>(subTypes[1].code); }
    // Null, union and mixed: types that say little about their values.
    bool isLoose() const { return code == kNullType || code == kUnionType || code == kMixedType; }
};

// Structural equality as union building needs it (ranged ints are never equal).
bool sameType(const TypeDesc& a, const TypeDesc& b);
// Merges `type` into `target`, making a union of them unless one covers the other.
void mergeUnion(TypeDesc& target, const TypeDesc& type);
// True unless the type is void or a union with a void member.
bool isValueType(const TypeDesc& type);

} // namespace ZScripting
