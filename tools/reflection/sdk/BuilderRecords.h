// The working records of one reflection build: what the header parser collects about
// namespaces, interfaces, constants, methods and types before the reflection objects
// are made from them.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zreflection/Reflection.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZReflectionTools {

// Type kinds of a record (those of the reflection library).
inline constexpr int kKindVoid = 0;
inline constexpr int kKindChar = 1;
inline constexpr int kKindShort = 2;
inline constexpr int kKindInt = 3;
inline constexpr int kKindLong = 4;
inline constexpr int kKindLongLong = 5;
inline constexpr int kKindBool = 6;
inline constexpr int kKindFloat = 7;
inline constexpr int kKindDouble = 8;
inline constexpr int kKindNamed = 9;
inline constexpr int kKindFunction = 10;

// Flags of a type record.
inline constexpr uint32_t kFlagSigned = 0x1;
inline constexpr uint32_t kFlagStatic = 0x2;
inline constexpr uint32_t kFlagConst = 0x4;
inline constexpr uint32_t kFlagVirtual = 0x8;
inline constexpr uint32_t kFlagFriend = 0x10;
inline constexpr uint32_t kFlagInline = 0x20;
inline constexpr uint32_t kFlagArray = 0x40;
inline constexpr uint32_t kFlagReference = 0x80;
inline constexpr uint32_t kFlagVarArgs = 0x100;

struct ReflectionTypeRecord {
    std::string name;
    int kind = kKindVoid;
    uint32_t flags = kFlagSigned;
    std::vector<ReflectionTypeRecord> entries; // a function: the result, then the parameters
    uint32_t pointerDepth = 0;
    int interface = -1;
    uint32_t arraySize = 0;
    std::string typeName;
    std::string annotation;
};

struct ReflectionNamespaceRecord {
    std::string name;
    std::string fullName;
    std::string documentation;
    std::vector<int> children;
    std::vector<int> interfaces;
    std::vector<int> constants;
};

struct ReflectionInterfaceRecord {
    static constexpr int kInterface = 1;
    static constexpr int kIgnored = 2;

    std::string name;
    std::string fullName;
    std::string documentation;
    std::string sourceName;
    int sourceLine = 0;
    int state = 0;
    ZUtils::UUID iid{};
    bool hasIid = false;
    std::vector<int> parents;
    std::vector<int> constants;
    size_t inheritedConstants = 0;
    std::vector<std::string> typedefs;
    uint32_t methodCount = 0;
    ZUtils::Ptr<ZReflection::Interface> reflected;
    bool external = false;
    bool existed = false;
};

struct ReflectionConstantRecord {
    std::string name;
    std::string fullName;
    std::string documentation;
    std::string enumName;
    int32_t value = 0;
};

struct ReflectionMethodRecord {
    int interface = -1;
    std::string documentation;
    ReflectionTypeRecord function;
    std::string sourceName;
    int sourceLine = 0;
    uint32_t flags = 0;
};

} // namespace ZReflectionTools
