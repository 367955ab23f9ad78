// Stored descriptions of the engine's component interfaces: namespaces, interfaces,
// methods with typed results and arguments, and constants, and the bridge that calls
// a described method on a live component.
//
//     ZUtils::Ptr<ZReflection::Method> method;
//     if (ZUtils::succeeded(description->getMethod("add", method.put()))) {
//         int32_t a = 2, b = 3, sum = 0;
//         void* arguments[] = {&a, &b};               // one pointer-sized slot each
//         method->invoke(component, arguments, &sum); // component: the interface pointer
//     }
//
// Texts are zero-terminated UTF-8 owned by the object that returns them, valid until
// its next change or its release. Objects handed out through out addresses carry one
// reference for the caller; collections are new ZUtils::UnknownCollector objects.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zstore/Ref.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZReflection {

class Constant;
class Interface;
class Method;

// Type kinds.
inline constexpr uint32_t kKindVoid = 0;
inline constexpr uint32_t kKindChar = 1;
inline constexpr uint32_t kKindShort = 2;
inline constexpr uint32_t kKindInt = 3;
inline constexpr uint32_t kKindLong = 4; // 32 bits, as the engine's interfaces declare it
inline constexpr uint32_t kKindLongLong = 5;
inline constexpr uint32_t kKindBool = 6;
inline constexpr uint32_t kKindFloat = 7;
inline constexpr uint32_t kKindDouble = 8;
inline constexpr uint32_t kKindNamed = 9;     // an interface, or a value type by typeName
inline constexpr uint32_t kKindFunction = 10; // parameters: result, then arguments

// Type flags.
inline constexpr uint32_t kTypeSigned = 1;
inline constexpr uint32_t kTypeConst = 2;
inline constexpr uint32_t kTypeArray = 4;

// Method flags.
inline constexpr uint32_t kMethodConst = 1;

// One result or argument.
struct TypeRecord {
    std::string name;
    uint32_t kind = kKindVoid;
    uint32_t flags = 0;
    uint32_t pointerCount = 0;
    uint32_t arraySize = 0;
    std::vector<TypeRecord> parameters; // kind 10: entry 0 the result, then the arguments
    ZStore::Ref<Interface> interface;   // kind 9
    std::string typeName;               // kind 9: a value type's name
    std::string extraInfo;
};

// One method of an interface.
struct MethodRecord {
    std::string name;
    std::string description;
    uint32_t flags = 0;
    std::vector<TypeRecord> parameters; // entry 0 the result, then the arguments
    uint32_t index = 0;                 // own position among the methods (not stored)
    uint32_t msvcVTableIndex = 0;       // the stored table order, overloads grouped
    Method* view = nullptr;             // the live view, not counted (not stored)
};

// One constant of an interface or namespace.
struct ConstantRecord {
    std::string name;
    std::string description;
    std::string enumName;
    uint32_t index = 0; // own position (not stored)
    int32_t value = 0;
    Constant* view = nullptr; // the live view, not counted (not stored)
};

// The owner of constants (an interface or a namespace description); handed over
// directly, never asked for.
class Space : public ZUtils::Unknown {
public:
    Z_INTERFACE_WITHOUT_ID(Space, ZUtils::Unknown);

    // The full name; a namespace gives null when it is empty.
    virtual const char* getFullName() = 0;
    // The record at the index, or null when the index is not below the count.
    virtual ConstantRecord* getConstantRecord(uint32_t index) = 0;
};

class Constant : public ZUtils::Unknown {
public:
    Z_INTERFACE(Constant, ZUtils::Unknown, "{76497A70-C15B-11D9-AB36-009096F0E24A}");

    virtual const char* getName() = 0;
    // The owner's full name, "::" when that is not empty, then the name.
    virtual const char* getFullName() = 0;
    virtual const char* getDescription() = 0; // null when empty
    virtual const char* getEnumName() = 0;    // null when empty
    virtual int32_t getValue() = 0;
};

class Type : public ZUtils::Unknown {
public:
    Z_INTERFACE(Type, ZUtils::Unknown, "{482B8FD0-C15B-11D9-AB36-009096F0E24A}");

    virtual uint32_t getKind() = 0;
    virtual ZUtils::Result setKind(uint32_t kind) = 0;
    virtual uint32_t getFlags() = 0;
    virtual ZUtils::Result setFlags(uint32_t flags) = 0;
    // For function types: a view on the result.
    virtual ZUtils::Result getReturnType(Type** out) = 0;
    virtual uint32_t getArgumentCount() = 0;
    // 0x80000004 when the index is not below the argument count.
    virtual ZUtils::Result getArgument(uint32_t index, const char** name, Type** out) = 0;
    // Only for function types; 0x80000003 "Type is not a function" otherwise.
    virtual ZUtils::Result addArgument(const char* name, Type** out) = 0;
    virtual uint32_t getPointerCount() = 0;
    virtual ZUtils::Result setPointerCount(uint32_t count) = 0;
    virtual uint32_t getArraySize() = 0;
    virtual ZUtils::Result setArraySize(uint32_t size) = 0;
    // Bytes of a value of the base type (pointers do not enter).
    virtual uint32_t getSize() = 0;
    virtual ZUtils::Result getInterface(Interface** out) = 0;
    virtual ZUtils::Result setInterface(Interface* description) = 0;
    virtual const char* getTypeName() = 0; // null when empty
    virtual ZUtils::Result setTypeName(const char* name) = 0;
    virtual const char* getExtraInfo() = 0;
    virtual ZUtils::Result setExtraInfo(const char* text) = 0;
};

class Method : public ZUtils::Unknown {
public:
    Z_INTERFACE(Method, ZUtils::Unknown, "{648A8200-C15B-11D9-AB36-009096F0E24A}");

    virtual const char* getName() = 0;
    // "int A::B::f(const char* s) const"
    virtual const char* getSignature() = 0;
    virtual const char* getDescription() = 0; // null when empty
    virtual uint32_t getFlags() = 0;
    virtual ZUtils::Result getInterface(Interface** out) = 0;
    virtual ZUtils::Result getReturnType(Type** out) = 0;
    virtual uint32_t getArgumentCount() = 0;
    // 0x80000004 when the index is not below the argument count.
    virtual ZUtils::Result getArgument(uint32_t index, const char** name, Type** out) = 0;
    // Appends an argument of kind int, flags 0.
    virtual ZUtils::Result addArgument(const char* name, Type** out) = 0;
    // Calls the method on `object` (the pointer of the described interface).
    // `arguments` holds one pointer-sized slot per argument: the pointer itself for
    // an argument with pointers, else the address of the value. The result is
    // stored at `result` in its own size (dropped when null).
    virtual ZUtils::Result invoke(void* object, void** arguments, void* result) = 0;
};

class Interface : public ZUtils::Unknown {
public:
    Z_INTERFACE(Interface, ZUtils::Unknown, "{906856F0-C15B-11D9-AB36-009096F0E24A}");

    virtual const char* getName() = 0;
    virtual const char* getFullName() = 0;
    virtual const char* getDescription() = 0; // null when empty
    // 0x80000000 when the description holds no interface id.
    virtual ZUtils::Result getIID(ZUtils::UUID& out) = 0;
    virtual uint32_t getMethodCount() = 0;
    // Methods with that name and argument count; 0x80000000 when none.
    virtual ZUtils::Result getMethods(const char* name, uint32_t argumentCount, ZUtils::UnknownCollector** out) = 0;
    // Methods with that name; 0x80000000 when none.
    virtual ZUtils::Result getMethods(const char* name, ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result getMethods(ZUtils::UnknownCollector** out) = 0;
    // The overload-th method of that name (from 0); 0x80000000 when there are fewer.
    virtual ZUtils::Result getMethod(const char* name, uint32_t overload, Method** out) = 0;
    virtual ZUtils::Result getMethod(const char* name, Method** out) = 0;
    // Appends a method with a void result; `out` may be null.
    virtual ZUtils::Result addMethod(const char* name, const char* description, uint32_t flags, Method** out) = 0;
    virtual uint32_t getConstantCount() = 0;
    virtual ZUtils::Result getConstants(ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result getConstant(const char* name, Constant** out) = 0;
    virtual ZUtils::Result addConstant(const char* name, const char* description, const char* enumName, int32_t value,
                                       Constant** out) = 0;
    virtual uint32_t getParentCount() = 0;
    // The parents whose references resolve, in order.
    virtual ZUtils::Result getParents(ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result addParent(Interface* parent) = 0;
    // Table entries in front of the interface's own methods (Unknown's three included).
    virtual uint32_t getVirtualTableOffset() = 0;
};

class Namespace : public ZUtils::Unknown {
public:
    Z_INTERFACE(Namespace, ZUtils::Unknown, "{A23388E0-C15B-11D9-AB36-009096F0E24A}");

    virtual const char* getName() = 0;        // null for the root namespace
    virtual const char* getFullName() = 0;    // null for the root namespace
    virtual const char* getDescription() = 0; // null when empty
    virtual uint32_t getConstantCount() = 0;
    virtual ZUtils::Result getConstants(ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result getConstant(const char* name, Constant** out) = 0;
    virtual ZUtils::Result addConstant(const char* name, const char* description, const char* enumName, int32_t value,
                                       Constant** out) = 0;
    virtual uint32_t getInterfaceCount() = 0;
    // Those whose entries resolve, in ascending name order.
    virtual ZUtils::Result getInterfaces(ZUtils::UnknownCollector** out) = 0;
    // 0x80000000 when there is no entry or it does not resolve.
    virtual ZUtils::Result getInterface(const char* name, Interface** out) = 0;
    // An existing entry of that name stays unchanged.
    virtual ZUtils::Result addInterface(const char* name, Interface* description) = 0;
    virtual uint32_t getNamespaceCount() = 0;
    virtual ZUtils::Result getNamespaces(ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result getNamespace(const char* name, Namespace** out) = 0;
    virtual ZUtils::Result addNamespace(const char* name, Namespace* child) = 0;
};

// Calls one described method. Made by a method view on its first invoke.
class PlatformInvoke : public ZUtils::Unknown {
public:
    Z_INTERFACE(PlatformInvoke, ZUtils::Unknown, "{DC62FEE0-5E16-11DD-8658-001BFC65C205}");

    // Sets the bridge up for the method (once). 0x80000003 for a result or argument
    // that cannot be passed, or too many arguments.
    virtual ZUtils::Result prepare(const MethodRecord& method, uint32_t virtualTableOffset) = 0;
    // As Method::invoke; the failure of prepare when that failed.
    virtual ZUtils::Result invoke(void* object, void** arguments, void* result) = 0;
};

// The most arguments a described method may have to be called.
inline constexpr uint32_t kMaxInvokeArguments = 32;

class CInterface : public ZUtils::Ptr<Interface> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B6CE9A30-CB86-11D9-AB36-009096F0E24A}");
    CInterface() : Ptr(kCLSID) {}
};

class CNamespace : public ZUtils::Ptr<Namespace> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B74EF5F0-CB86-11D9-AB36-009096F0E24A}");
    CNamespace() : Ptr(kCLSID) {}
};

class CPlatformInvoke : public ZUtils::Ptr<PlatformInvoke> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{A21075B4-5E16-11DD-8658-001BFC65C205}");
    CPlatformInvoke() : Ptr(kCLSID) {}
};

} // namespace ZReflection
