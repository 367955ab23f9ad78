// The reflection bridge's registry, one per binding: it turns reflected namespaces into
// module programs, reflected interfaces into interface programs and component classes
// into component programs (whose parents are the interface programs of the interfaces
// they implement), and keeps them for the members that call engine objects.
//
//     registry.addReflection(reflection, nullptr);  // modules named after the namespaces
//     Class* program = registry.findProgram("ZStore.Database");
#pragma once

#include <map>
#include <string>
#include <vector>

#include "zreflection/ReflectionManager.h"
#include "zscripting/NativeModules.h"
#include "zstore/Database.h"
#include "zutils/ClassFactory.h"
#include "zutils/Ptr.h"

namespace ZScripting {

class BindingImpl;

// The hook of a generated program: the reflected interface of an interface program,
// the class id of a component program. The program frees it when it lets it go.
struct ReflectedHook : ClassHook {
    ZUtils::Ptr<ZReflection::Interface> interface;
    ZUtils::UUID classId;
};

// The enumerator kinds of the foundation that reflected methods hand out (0: none).
enum class EnumeratorKind { None = 0, Unknown = 1, String = 2, UInt32 = 3, UUID = 4, SymbolID = 5, SymbolPlusSlot = 6 };
EnumeratorKind enumeratorKind(ZReflection::Interface* interface);

// The script name of an engine value type ("ZMath::Vec3f" gives "ZMath.Vec3f"); "mixed"
// for any other or missing name.
std::string valueTypeName(const char* declaredName);

// "A::B::C" with every "::" replaced by ".".
std::string dottedName(const char* name);

// Opens the object database of a data file of the installation ("root:/data/" + name)
// for reading. Only the installation's own data folder is searched, never the current
// folder or the program search path, so no file planted there is picked up.
ZUtils::Result findDataFile(const char* name, ZStore::Database** out);

class ReflectionRegistry {
public:
    explicit ReflectionRegistry(BindingImpl* binding) : mBinding(binding) {}
    ~ReflectionRegistry() { clear(); }
    ReflectionRegistry(const ReflectionRegistry&) = delete;
    ReflectionRegistry& operator=(const ReflectionRegistry&) = delete;

    // Adds the reflection object and registers its namespaces (nothing when it is
    // known already).
    ZUtils::Result addReflection(ZReflection::Reflection* reflection, const char* prefix);
    void registerNamespace(ZReflection::Namespace* space, const std::string& moduleName);
    // The module program of that name, made when the binding has none (one reference).
    ZUtils::Ptr<Class> moduleProgram(const std::string& name);
    // The generated program; the registry keeps the reference.
    Class* interfaceProgram(ZReflection::Interface* interface, const char* prefix);
    Class* componentProgram(ZUtils::ClassFactoryExt* factory, const char* prefix);

    Class* findProgram(const char* fullName) const;
    Class* findComponentProgram(const ZUtils::UUID& classId) const;
    ReflectedHook* findHook(Class* program) const;
    Class* findInterfaceProgram(ZReflection::Interface* interface) const;
    ZUtils::Result findNamespaceConstant(const char* moduleName, const char* name, ZReflection::Constant** out) const;
    // The interface of that id in the first reflection object that knows it.
    ZUtils::Result findInterface(const ZUtils::UUID& iid, ZReflection::Interface** out) const;
    // The interface programs made so far, in order of making, with their interface ids.
    std::vector<std::pair<Class*, ZUtils::UUID>> interfacePrograms() const;

    // The script type text of a reflected parameter or result, appended to `out`;
    // `property` selects the property form of enumerators.
    void parameterType(std::string& out, ZReflection::Type* type, bool property) const;
    // The interface program's name, else the interface's full name with dots.
    std::string interfaceScriptName(ZReflection::Interface* interface) const;

    void clear();

private:
    void defineInterfaceMembers(Class* program, ZReflection::Interface* interface);
    void defineMethods(Class* program, ZReflection::Interface* interface);
    // Names `program`; a program the name gave before stays alive, as the programs and
    // interfaces that another reflection derived from it still refer to it.
    void nameProgram(const ZUtils::Ptr<Class>& program);

    BindingImpl* mBinding; // the owner
    std::map<std::string, ZUtils::Ptr<Class>> mPrograms;
    std::vector<ZUtils::Ptr<Class>> mRenamed;
    std::map<ZReflection::Interface*, Class*> mInterfacePrograms;
    std::vector<Class*> mInterfaceOrder;
    std::map<Class*, ReflectedHook*> mHooks;
    std::map<std::string, ZUtils::Ptr<ZReflection::Namespace>> mNamespaces;
    std::map<ZUtils::UUID, ZUtils::Ptr<Class>> mComponentPrograms;
    std::vector<ZUtils::Ptr<ZReflection::Reflection>> mReflections;
};

} // namespace ZScripting
