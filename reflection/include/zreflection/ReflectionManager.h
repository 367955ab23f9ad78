// Reflections: stored trees of descriptions with indexes by interface id, interface
// full name and namespace full name, and the process-wide manager that looks names
// up across the connected reflections in connection order.
//
//     ZReflection::CReflectionManager manager;
//     manager->connect(reflection);
//     ZUtils::Ptr<ZReflection::Method> method;
//     manager->findMethod("Engine::Scene::Node::find", method.put());
#pragma once

#include <stdint.h>

#include "zreflection/Reflection.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZReflection {

class Reflection : public ZUtils::Unknown {
public:
    Z_INTERFACE(Reflection, ZUtils::Unknown, "{1FFA7C30-CB65-11D9-AB36-009096F0E24A}");

    // The root namespace, created ("reflection/root") on the first request; 0.
    virtual ZUtils::Result getRoot(Namespace** out) = 0;
    // Leading ':' are skipped. 0x80000000 without an entry; 0 and null when the
    // entry does not resolve.
    virtual ZUtils::Result findNamespace(const char* fullName, Namespace** out) = 0;
    virtual ZUtils::Result findInterface(const char* fullName, Interface** out) = 0;
    virtual ZUtils::Result findInterface(const ZUtils::UUID& iid, Interface** out) = 0;
    // "Scope::member": the first method of that name of interface Scope.
    virtual ZUtils::Result findMethod(const char* qualifiedName, Method** out) = 0;
    // "Scope::member": namespace Scope's constant, else interface Scope's.
    virtual ZUtils::Result findConstant(const char* qualifiedName, Constant** out) = 0;
    virtual ZUtils::Result createNamespace(Namespace* parent, const char* name, const char* description,
                                           Namespace** out) = 0;
    virtual ZUtils::Result createInterface(Namespace* parent, const char* name, const char* description,
                                           const ZUtils::UUID* iid, uint32_t virtualTableOffset, Interface** out) = 0;
};

class ReflectionManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(ReflectionManager, ZUtils::Unknown, "{3112E530-CB65-11D9-AB36-009096F0E24A}");

    // Appends the reflection (also when it is connected already); 0.
    virtual ZUtils::Result connect(Reflection* reflection) = 0;
    // Removes its first entry; 0 whether or not it was there.
    virtual ZUtils::Result disconnect(Reflection* reflection) = 0;
    virtual ZUtils::Result getReflections(ZUtils::UnknownCollector** out) = 0;
    // Each asks the connected reflections in order and gives the first result that
    // is not a failure; 0x80000000 when none answers.
    virtual ZUtils::Result findInterface(const char* fullName, Interface** out) = 0;
    virtual ZUtils::Result findInterface(const ZUtils::UUID& iid, Interface** out) = 0;
    virtual ZUtils::Result findNamespace(const char* fullName, Namespace** out) = 0;
    virtual ZUtils::Result findMethod(const char* qualifiedName, Method** out) = 0;
    virtual ZUtils::Result findConstant(const char* qualifiedName, Constant** out) = 0;
};

class CReflection : public ZUtils::Ptr<Reflection> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{3E393F40-CB65-11D9-AB36-009096F0E24A}");
    CReflection() : Ptr(kCLSID) {}
};

// The process-wide manager (a singleton).
class CReflectionManager : public ZUtils::Ptr<ReflectionManager> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5383E510-CB65-11D9-AB36-009096F0E24A}");
    CReflectionManager() : Ptr(kCLSID) {}
};

} // namespace ZReflection
