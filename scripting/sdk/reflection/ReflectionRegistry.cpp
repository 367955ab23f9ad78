// What is where: names and type texts of reflected types, namespaces as modules,
// interface programs (constants, properties, methods with their alternatives, the fixed
// and index members), component programs, the lookups and clearing.
#include "reflection/ReflectionRegistry.h"

#include <string.h>

#include <algorithm>

#include "ScriptingLog.h"
#include "reflection/ReflectedMembers.h"
#include "runtime/BindingImpl.h"
#include "zio/Persistent.h"
#include "zio/URIManager.h"
#include "zstore/DatabaseManager.h"
#include "zutils/EnumWalk.h"
#include "zutils/LogSite.h"

namespace ZScripting {

namespace {

// A null text answers false here, so names from reflection can be passed without a check; the
// prefix must not be null, since its length is taken.
bool startsWith(const char* text, const char* prefix)
{
    return text && strncmp(text, prefix, strlen(prefix)) == 0;
}

// Compares the whole declared name in its "::" form, so "ZUtils::Result" matches but
// "ZUtils.Result" does not. A type without a name matches nothing.
bool declaredAs(ZReflection::Type* type, const char* name)
{
    const char* declared = type->getTypeName();
    return declared && strcmp(declared, name) == 0;
}

// The answer of getInterface is not looked at: an empty pointer is how callers learn that a type
// is no interface, be it a number or a named value such as a vector.
ZUtils::Ptr<ZReflection::Interface> interfaceOf(ZReflection::Type* type)
{
    ZUtils::Ptr<ZReflection::Interface> interface;
    if (type->getKind() == ZReflection::kKindNamed)
        type->getInterface(interface.put());
    return interface;
}

ZUtils::Ptr<ZReflection::Type> resultTypeOf(ZReflection::Method* method)
{
    ZUtils::Ptr<ZReflection::Type> type;
    method->getReturnType(type.put());
    return type;
}

ZUtils::Ptr<ZReflection::Type> argumentTypeOf(ZReflection::Method* method, uint32_t index)
{
    ZUtils::Ptr<ZReflection::Type> type;
    const char* name = nullptr;
    method->getArgument(index, &name, type.put());
    return type;
}

// A void result or the engine's result code.
bool answersResult(ZReflection::Type* type)
{
    // The pointer count matters for void: a method returning `void*` hands back a value and is not
    // counted here.
    return (type->getKind() == ZReflection::kKindVoid && type->getPointerCount() == 0) ||
           declaredAs(type, "ZUtils::Result");
}

// Interface and component programs have a fixed member "create" of their own, so a reflected
// method or constant of that name moves to "_create" instead of clashing with it.
std::string memberNameOf(const char* name)
{
    return strcmp(name, "create") == 0 ? "_create" : name;
}

// Changes a lower case ASCII letter at the front and leaves an empty name or another first
// character alone. Together with withLowerFirst it takes a getter's name to its setter's: "getURL"
// gives the property "uRL", whose setter is looked up as "setURL".
std::string withUpperFirst(std::string name)
{
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

std::string withLowerFirst(std::string name)
{
    if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z')
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return name;
}

// A property that a method reads: its name, type and kind.
struct PropertyOfMethod {
    std::string name;
    ZUtils::Ptr<ZReflection::Type> type;
    // The pointer count that an out parameter for the value has. `int width()` returns with count
    // 0 and stores 1, and `getWidth(int*)` also stores 1, so isSetterOf can treat both getter
    // forms alike.
    uint32_t kind = 0;
};

// Recognises two getter forms: a method without arguments that returns the value itself, and a
// "get" method that writes it through its single parameter. `out` is filled only when the answer
// is true.
bool propertyOfMethod(ZReflection::Method* method, PropertyOfMethod& out)
{
    ZUtils::Ptr<ZReflection::Type> result = resultTypeOf(method);
    if (!result)
        return false;
    const std::string name = method->getName();
    const bool voidResult = result->getKind() == ZReflection::kKindVoid && result->getPointerCount() == 0;
    // The value form also needs the lowest method flag bit. A plain void or a result code is no
    // value to read, so such methods stay ordinary calls.
    if (method->getArgumentCount() == 0 && !voidResult && !declaredAs(result.get(), "ZUtils::Result") &&
        (method->getFlags() & 1)) {
        out = {name, result, result->getPointerCount() + 1};
        return true;
    }
    // The length test keeps a method named just "get" from giving a property with an empty name.
    if (name.size() > 3 && name.compare(0, 3, "get") == 0 && method->getArgumentCount() == 1 &&
        answersResult(result.get())) {
        ZUtils::Ptr<ZReflection::Type> parameter = argumentTypeOf(method, 0);
        // A getter of this form writes through its parameter, so a parameter passed by value rules
        // it out.
        if (!parameter || parameter->getPointerCount() == 0)
            return false;
        out = {withLowerFirst(name.substr(3)), parameter, parameter->getPointerCount()};
        return true;
    }
    return false;
}

bool sameInterface(ZReflection::Type* a, ZReflection::Type* b)
{
    // Interfaces are compared by object identity, the same identity that keys the table of
    // interface programs.
    return interfaceOf(a).get() == interfaceOf(b).get();
}

// Checks the signature only; defineMethods has already matched the name "set" plus the property
// name.
bool isSetterOf(ZReflection::Method* method, const PropertyOfMethod& property)
{
    if (method->getArgumentCount() != 1 || !answersResult(resultTypeOf(method).get()))
        return false;
    ZUtils::Ptr<ZReflection::Type> parameter = argumentTypeOf(method, 0);
    const uint32_t kind = property.type->getKind();
    if (!parameter || parameter->getKind() != kind)
        return false;
    if (kind == ZReflection::kKindNamed && !sameInterface(parameter.get(), property.type.get()))
        return false;
    const uint32_t indirection = parameter->getPointerCount();
    // The usual setter takes one pointer level less than the getter's out parameter:
    // `getWidth(int*)` has kind 1, so `setWidth(int)` with count 0 fits.
    if (indirection + 1 == property.kind)
        return true;
    // Named values that are not interfaces may also be passed by address, at the getter's own
    // pointer count: `getBox(Box*)` with kind 1 pairs with `setBox(const Box*)` with count 1.
    return kind == ZReflection::kKindNamed && !interfaceOf(parameter.get()) && indirection == property.kind;
}

// Installed as the `release` function of each hook made in this registry. The cast holds because
// both places that install it allocate a ReflectedHook.
void releaseReflectedHook(Class*, ClassHook* hook)
{
    delete static_cast<ReflectedHook*>(hook);
}

// Named value types that keep their own name in script signatures. Entries must be spelled exactly
// as reflection declares them, with "::"; valueTypeName turns the other names into "mixed".
constexpr const char* kValueTypes[] = {
    "ZUtils::Time",   "ZUtils::UUID",    "ZMath::Box2i", "ZMath::Box2ui", "ZMath::Box2f", "ZMath::Box3f",
    "ZMath::Color4b", "ZMath::Matrix4f", "ZMath::Rayf",  "ZMath::Quat4f", "ZMath::Vec2f", "ZMath::Vec2i",
    "ZMath::Vec2ui",  "ZMath::Vec3f",    "ZMath::Vec4f", "ZMath::Vec4b",
};

} // namespace

// Turns "ZMath::Vec3f" into "ZMath.Vec3f"; a null name gives an empty text. Names in the program
// table and in type texts use this form.
std::string dottedName(const char* name)
{
    std::string text = name ? name : "";
    // The search resumes one character on because the two colons have just shrunk to a single dot.
    for (size_t at = text.find("::"); at != std::string::npos; at = text.find("::", at + 1))
        text.replace(at, 2, ".");
    return text;
}

ZUtils::Result findDataFile(const char* name, ZStore::Database** out)
{
    *out = nullptr;
    // Only a bare file name is accepted, so the URI names an entry directly under "root:/data/".
    // The test for ".." looks anywhere in the name, so "a..b" is refused as well.
    if (!name || !*name || strchr(name, '/') || strchr(name, '\\') || strstr(name, ".."))
        return ZUtils::kFailure;
    const std::string uri = std::string("root:/data/") + name;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    {
        // The suppression spans just the lookup, where a missing file is an ordinary answer. It
        // ends with this block, so opening a file that does exist happens outside it.
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        if (!uris || ZUtils::failed(uris->resolve(uri.c_str(), media.put())) || !media || !media->exists())
            return ZUtils::kFailure;
    }
    return ZStore::openDatabase(media.get(), ZStore::ReadOnly, nullptr, out);
}

// Null and unlisted names give "mixed", which lets parameterType pass on a type's declared name
// unchecked.
std::string valueTypeName(const char* declaredName)
{
    for (const char* known : kValueTypes)
        if (declaredName && strcmp(declaredName, known) == 0)
            return dottedName(known);
    return "mixed";
}

// Goes by interface id rather than by name. None stands for a null interface, a failed id query
// and an interface that is no known enumerator, so callers can hand in the result of interfaceOf
// directly.
EnumeratorKind enumeratorKind(ZReflection::Interface* interface)
{
    ZUtils::UUID iid;
    if (!interface || ZUtils::failed(interface->getIID(iid)))
        return EnumeratorKind::None;
    if (iid == ZUtils::EnumUnknown::kIID)
        return EnumeratorKind::Unknown;
    if (iid == ZUtils::EnumString::kIID)
        return EnumeratorKind::String;
    if (iid == ZUtils::EnumUInt32::kIID)
        return EnumeratorKind::UInt32;
    if (iid == ZUtils::EnumUUID::kIID)
        return EnumeratorKind::UUID;
    if (iid == ZUtils::EnumSymbolID::kIID)
        return EnumeratorKind::SymbolID;
    if (iid == ZUtils::EnumSymbolPlusSlot::kIID)
        return EnumeratorKind::SymbolPlusSlot;
    return EnumeratorKind::None;
}

// The fallback lets a signature mention an interface whose program has not been made yet, such as
// one that comes later in the same namespace.
std::string ReflectionRegistry::interfaceScriptName(ZReflection::Interface* interface) const
{
    if (Class* program = findInterfaceProgram(interface))
        return program->getName();
    return dottedName(interface->getFullName());
}

// Appends to `out` rather than replacing it, which lets defineMethods build a whole signature
// piece by piece. The cases split by pointer count first and kind second, and the range tests rely
// on the numeric order of the kind constants. `property` alters only the text for enumerators.
void ReflectionRegistry::parameterType(std::string& out, ZReflection::Type* type, bool property) const
{
    const uint32_t kind = type->getKind();
    const uint32_t indirection = type->getPointerCount();
    const uint32_t flags = type->getFlags();
    const bool array = flags & ZReflection::kTypeArray;
    const bool constant = flags & ZReflection::kTypeConst;
    // Lengths 0 and 1 both count as "maybe a single item", so a script may then pass the value
    // without wrapping it in an array.
    const bool singleOrUnsized = type->getArraySize() < 2;
    ZUtils::Ptr<ZReflection::Interface> interface = interfaceOf(type);
    // An integer declared as ZUtils::SymbolID is shown as a symbol. The remaining kinds fall to
    // "int", but the text is used only where a branch below has established a numeric kind.
    const std::string number = kind == ZReflection::kKindFloat || kind == ZReflection::kKindDouble     ? "float"
                               : kind == ZReflection::kKindInt && declaredAs(type, "ZUtils::SymbolID") ? "symbol"
                                                                                                       : "int";
    // "T|array(T)" for an array (the single T only when the length is below 2), else "out T".
    auto pointerRule = [&](const std::string& name) {
        // For floats: an array of length 16 gives "array(float)", an array of length 0 gives
        // "float|array(float)", and a plain pointer gives "out float".
        if (array) {
            if (singleOrUnsized)
                out += name + "|";
            out += "array(" + name + ")";
        } else {
            out += "out " + name;
        }
    };
    if (indirection == 0) {
        if (kind == ZReflection::kKindVoid)
            out += "void";
        else if (kind <= ZReflection::kKindDouble)
            out += number;
        else
            out += "mixed";
        return;
    }
    // With one pointer level, a char pointer is a string and an interface pointer is the object
    // itself, so neither is an out parameter. A named value is "out" unless it is const or an
    // array: `const ZMath::Vec3f*` gives "ZMath.Vec3f", without const "out ZMath.Vec3f".
    if (indirection == 1) {
        if (kind == ZReflection::kKindChar)
            out += "string";
        else if (kind >= ZReflection::kKindShort && kind <= ZReflection::kKindDouble)
            pointerRule(number);
        else if (kind == ZReflection::kKindNamed && interface)
            out += interfaceScriptName(interface.get());
        else if (kind == ZReflection::kKindNamed)
            out += std::string(array || constant ? "" : "out ") + valueTypeName(type->getTypeName());
        else
            out += "mixed";
        return;
    }
    if (indirection == 2 && kind == ZReflection::kKindChar) {
        out += "string|array(string)";
    } else if (indirection == 2 && kind == ZReflection::kKindNamed && interface) {
        // Two levels on an interface mean that the engine hands an object back. For an enumerator
        // a script may work with an array instead: a `ZUtils::EnumString**` parameter reads "out
        // ZUtils.EnumString|array", and as a property simply "array".
        const std::string name = interfaceScriptName(interface.get());
        if (array)
            pointerRule(name);
        else if (enumeratorKind(interface.get()) != EnumeratorKind::None)
            out += property ? "array" : "out " + name + "|array";
        else
            out += "out " + name;
    } else if (indirection == 2 && kind == ZReflection::kKindNamed) {
        out += valueTypeName(type->getTypeName());
    } else {
        out += "mixed";
    }
}

// Adding a reflection that is already listed succeeds without registering its namespaces again.
// Null is refused as invalid data.
ZUtils::Result ReflectionRegistry::addReflection(ZReflection::Reflection* reflection, const char* prefix)
{
    if (!reflection)
        return ZUtils::kInvalidData;
    for (const auto& known : mReflections)
        if (known.get() == reflection)
            return ZUtils::kSuccess;
    // The list is what findInterface searches later, when component programs look up their parents
    // by id.
    mReflections.emplace_back(reflection);
    ZUtils::Ptr<ZReflection::Namespace> root;
    if (ZUtils::failed(reflection->getRoot(root.put())) || !root)
        return ZUtils::kFailure;
    // Without a prefix the root namespace has the empty name, which moduleProgram maps to
    // "predef".
    registerNamespace(root.get(), prefix ? prefix : "");
    return ZUtils::kSuccess;
}

// Finds the module first and builds it only when missing, so reflections that share a namespace
// add their members to one module.
ZUtils::Ptr<Class> ReflectionRegistry::moduleProgram(const std::string& name)
{
    // The root namespace's members go into predef.
    ZUtils::Ptr<Class> program;
    if (ZUtils::succeeded(mBinding->getProgram(name.empty() ? "predef" : name.c_str(), program.put())) && program)
        return program;
    std::string description = "The " + name + " module";
    ModuleBuilder module(mBinding, name.c_str(), description.c_str(), 0, nullptr, nullptr, nullptr, nullptr);
    return ZUtils::Ptr<Class>(module.program());
}

void ReflectionRegistry::registerNamespace(ZReflection::Namespace* space, const std::string& moduleName)
{
    // A namespace with neither interfaces nor constants gets no module of its own, but its
    // children are still visited below.
    if (space->getInterfaceCount() > 0 || space->getConstantCount() > 0) {
        ZUtils::Ptr<Class> module = moduleProgram(moduleName);
        if (module) {
            if (const char* description = space->getDescription(); description && *description) {
                // Only the description is set in this definition, which adds the text to the
                // module that already exists.
                ClassDefinition definition;
                definition.description = description;
                module->define(&definition);
            }
            ZUtils::Ptr<ZUtils::UnknownCollector> interfaces;
            space->getInterfaces(interfaces.put());
            for (const auto& interface : ZUtils::objectsOf<ZReflection::Interface>(interfaces.get())) {
                // Interfaces whose program could not be made are left out of the module; the
                // others still go in.
                Class* program = interfaceProgram(interface.get(), nullptr);
                if (!program)
                    continue;
                const std::string type = std::string("program(") + program->getName() + ")";
                defineMember(module.get(), interface->getName(), nullptr, type.c_str(),
                             NamespaceModule::interfaceProgram);
            }
            ZUtils::Ptr<ZUtils::UnknownCollector> constants;
            space->getConstants(constants.put());
            for (const auto& constant : ZUtils::objectsOf<ZReflection::Constant>(constants.get())) {
                const char* name = constant->getName();
                // These two families of constants are typed as symbols. The module name must match
                // exactly, so a constant "AttrColor" in "ZScene" is a symbol, while the same name
                // in another module is an int.
                const bool symbol = (moduleName == "ZScene" && startsWith(name, "Attr")) ||
                                    (moduleName == "ZDraw" && startsWith(name, "State"));
                defineMember(module.get(), memberNameOf(name).c_str(), constant->getDescription(),
                             symbol ? "constant symbol" : "constant int",
                             symbol ? NamespaceModule::symbolConstant : NamespaceModule::intConstant);
            }
            // Keyed by the module name, dots included, which is the text findNamespaceConstant is
            // asked with.
            mNamespaces[moduleName] = space;
        }
    }
    ZUtils::Ptr<ZUtils::UnknownCollector> children;
    space->getNamespaces(children.put());
    for (const auto& child : ZUtils::objectsOf<ZReflection::Namespace>(children.get())) {
        const char* shortName = child->getName() ? child->getName() : "";
        // Under the root a child "ZMath" becomes module "ZMath"; a child "Inner" of that would
        // become "ZMath.Inner".
        registerNamespace(child.get(), moduleName.empty() ? shortName : moduleName + "." + shortName);
    }
}

// Makes the program on first request and returns the same one afterwards. The order counts:
// parents first, then the program, then its entries in the tables, and its members last.
Class* ReflectionRegistry::interfaceProgram(ZReflection::Interface* interface, const char* prefix)
{
    if (!interface)
        return nullptr;
    if (Class* known = findInterfaceProgram(interface))
        return known;
    const std::string name = dottedName(interface->getFullName());
    // The program is placed in the module its name starts with, made when missing.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos)
        moduleProgram(name.substr(0, dot));
    // The hook carries the interface to the native member functions. Until createClass succeeds it
    // is owned here and must be deleted on failure; afterwards the program releases it.
    auto* hook = new ReflectedHook;
    hook->release = releaseReflectedHook;
    hook->interface = interface;

    // Parents are made by recursion, so they exist before the program that derives from them. A
    // parent without a program is skipped, and the closing null ends the list.
    std::vector<Class*> parents;
    ZUtils::Ptr<ZUtils::UnknownCollector> parentList;
    interface->getParents(parentList.put());
    for (const auto& parent : ZUtils::objectsOf<ZReflection::Interface>(parentList.get()))
        if (Class* program = interfaceProgram(parent.get(), prefix))
            parents.push_back(program);
    parents.push_back(nullptr);

    static const MemberDefinition kFixedMembers[] = {
        {"__INIT", nullptr, "(:void)", InterfaceProgram::init},
        {"cast", nullptr, "(mixed:mixed)", InterfaceProgram::cast},
        {"IID", nullptr, "constant ZUtils.UUID", InterfaceProgram::iid},
        {"`!", nullptr, "(:int)", InterfaceProgram::isNull},
        {"`==", nullptr, "(mixed:mixed)", InterfaceProgram::equals},
        {"create", nullptr, "(string:void)", InterfaceProgram::create},
        {"_sprintf", nullptr, "(:string)", InterfaceProgram::describe},
        {},
    };
    ClassDefinition definition;
    definition.name = name.c_str();
    definition.description = interface->getDescription();
    definition.parents = parents.data();
    definition.members = kFixedMembers;
    definition.hook = hook;
    ZUtils::Ptr<Class> program = createClass(definition);
    if (!program) {
        delete hook;
        return nullptr;
    }
    // Entered before the members are defined, so a method that takes or returns this same
    // interface finds the program's name in interfaceScriptName. This table keeps a plain pointer;
    // the reference that keeps the program alive is stored by nameProgram.
    mInterfacePrograms[interface] = program.get();
    mInterfaceOrder.push_back(program.get());
    mHooks[program.get()] = hook;
    nameProgram(program);
    defineInterfaceMembers(program.get(), interface);

    ZUtils::UUID iid;
    interface->getIID(iid);
    mBinding->extendInterface(program.get(), iid);
    return program.get();
}

// Constants come first, then properties and methods, and the access operators last. Constants pass
// through memberNameOf too, so one named "create" cannot displace the fixed member.
void ReflectionRegistry::defineInterfaceMembers(Class* program, ZReflection::Interface* interface)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> constants;
    interface->getConstants(constants.put());
    for (const auto& constant : ZUtils::objectsOf<ZReflection::Constant>(constants.get()))
        defineMember(program, memberNameOf(constant->getName()).c_str(), constant->getDescription(), "constant int",
                     InterfaceProgram::constant);

    defineMethods(program, interface);

    // Reading and writing through either operator lead to the same native function; by these types
    // a read brings one argument and a write two.
    static const MemberDefinition kIndexMembers[] = {
        {"`[]", "index", "(string:mixed)", InterfaceProgram::index},
        {"`[]=", "index", "(string,mixed:mixed)", InterfaceProgram::index},
        {"`->", "index", "(string:mixed)", InterfaceProgram::index},
        {"`->=", "index", "(string,mixed:mixed)", InterfaceProgram::index},
        {"_indices", nullptr, "(:array)", InterfaceProgram::indices},
        {},
    };
    ClassDefinition definition;
    definition.members = kIndexMembers;
    program->define(&definition);
}

// Runs over the methods twice: first to derive properties, then to group what is left into
// callable members with alternatives.
void ReflectionRegistry::defineMethods(Class* program, ZReflection::Interface* interface)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> methodList;
    interface->getMethods(methodList.put());
    const std::vector<ZUtils::Ptr<ZReflection::Method>> methods =
        ZUtils::objectsOf<ZReflection::Method>(methodList.get());
    // Marks methods that a property of the same name replaces. `width()` turned into the property
    // "width" is no longer callable as a method, whereas `getWidth(int*)` yields "width" and stays
    // callable too.
    std::vector<bool> used(methods.size(), false);

    for (size_t i = 0; i < methods.size(); ++i) {
        PropertyOfMethod property;
        if (!propertyOfMethod(methods[i].get(), property))
            continue;
        bool taken = false;
        // Another method with the property's name wins, since one member cannot be both. Two
        // overloads of a value getter therefore block each other's property, and both remain
        // methods.
        for (size_t j = 0; j < methods.size(); ++j)
            taken = taken || (j != i && property.name == methods[j]->getName());
        if (taken)
            continue;
        if (property.name == methods[i]->getName())
            used[i] = true;
        const std::string setterName = "set" + withUpperFirst(property.name);
        // Searches all methods, because a setter may be listed before its getter and only one of
        // several overloads may fit. The setter also stays available as a method.
        const bool settable = std::any_of(methods.begin(), methods.end(), [&](const auto& method) {
            return setterName == method->getName() && isSetterOf(method.get(), property);
        });
        std::string type = settable ? "" : "readonly ";
        parameterType(type, property.type.get(), true);
        // Symbols and enumerators get their own reader functions, chosen here once from the type;
        // other properties share the general one.
        NativeFunction function = InterfaceProgram::property;
        if (declaredAs(property.type.get(), "ZUtils::SymbolID"))
            function = InterfaceProgram::symbolProperty;
        else if (enumeratorKind(interfaceOf(property.type.get()).get()) != EnumeratorKind::None)
            function = InterfaceProgram::enumerationProperty;
        defineMember(program, property.name.c_str(), nullptr, type.c_str(), function);
    }

    // Overloads share one script member, so their signatures are collected under the script name
    // before anything is defined.
    std::map<std::string, std::vector<std::string>> alternatives;
    for (size_t i = 0; i < methods.size(); ++i) {
        if (used[i])
            continue;
        ZReflection::Method* method = methods[i].get();
        std::string text;
        for (uint32_t a = 0; a < method->getArgumentCount(); ++a) {
            if (a > 0)
                text += ", ";
            parameterType(text, argumentTypeOf(method, a).get(), false);
        }
        text += ":";
        parameterType(text, resultTypeOf(method).get(), false);
        const std::string name = memberNameOf(method->getName());
        std::vector<std::string>& known = alternatives[name];
        // Different engine types can give the same script text: overloads taking a short and an
        // int both read "int:void". A script call could not tell them apart, so the first is kept
        // and later ones are logged and dropped.
        if (std::find(known.begin(), known.end(), text) != known.end()) {
            Z_LOG_ERROR("scripting", "Cannot add method (%s) for '%s', it collides with an existing one", text.c_str(),
                        (std::string(program->getName()) + "." + name).c_str());
            continue;
        }
        known.push_back(text);
    }
    for (const auto& [name, texts] : alternatives) {
        // Joins the alternatives with semicolons: "int:void" and "string:void" become
        // "(int:void;string:void)".
        std::string type = "(";
        for (size_t i = 0; i < texts.size(); ++i)
            type += (i ? ";" : "") + texts[i];
        type += ")";
        defineMember(program, name.c_str(), nullptr, type.c_str(), InterfaceProgram::method);
    }
}

// The counterpart of interfaceProgram for an engine class, keyed by class id. It inherits from the
// programs of the interfaces that the factory lists. A null factory or one without a class id
// gives null.
Class* ReflectionRegistry::componentProgram(ZUtils::ClassFactoryExt* factory, const char* prefix)
{
    ZUtils::UUID classId;
    if (!factory || ZUtils::failed(factory->getCLSID(classId)))
        return nullptr;
    if (Class* known = findComponentProgram(classId))
        return known;
    const std::string fullName = dottedName(factory->className());
    // Splits at the last dot: "A.B.C" is program "C" in module "A.B". A name without a dot has no
    // module.
    const size_t dot = fullName.rfind('.');
    const std::string shortName = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    const std::string moduleName = dot == std::string::npos ? std::string() : fullName.substr(0, dot);
    auto* hook = new ReflectedHook;
    hook->release = releaseReflectedHook;
    hook->classId = classId;

    std::vector<Class*> parents;
    bool persistent = false;
    for (uint32_t i = 0; i < factory->interfaceCount(); ++i) {
        ZUtils::UUID iid;
        if (ZUtils::failed(factory->getInterface(i, iid)))
            continue;
        // Noted before the interface lookup, so a class counts as persistent even when no
        // reflection describes that interface.
        persistent = persistent || iid == ZIO::Persistent::kIID;
        ZUtils::Ptr<ZReflection::Interface> interface;
        // An interface id unknown to the added reflections adds no parent, so reflections need to
        // be added before the components that use them.
        if (ZUtils::succeeded(findInterface(iid, interface.put())) && interface)
            if (Class* program = interfaceProgram(interface.get(), prefix))
                parents.push_back(program);
    }
    parents.push_back(nullptr);

    static const MemberDefinition kPlainMembers[] = {
        {"__INIT", nullptr, "(:void)", ComponentProgram::init},
        {"CLSID", nullptr, "constant ZUtils.UUID", ComponentProgram::clsid},
        {"create", nullptr, "(:void)", InterfaceProgram::create},
        {},
    };
    // For persistent classes `create` also takes a string, alone or after an object or a database;
    // other classes can only be created empty.
    static const MemberDefinition kStoredMembers[] = {
        {"__INIT", nullptr, "(:void)", ComponentProgram::init},
        {"CLSID", nullptr, "constant ZUtils.UUID", ComponentProgram::clsid},
        {"create", nullptr, "(:void; string:void; ZUtils.Unknown, string:void; ZStore.Database, string:void)",
         InterfaceProgram::create},
        {},
    };
    ZUtils::Ptr<Class> module = moduleName.empty() ? nullptr : moduleProgram(moduleName);
    ClassDefinition definition;
    definition.name = shortName.c_str();
    definition.description = factory->classDescription();
    definition.module = module.get();
    definition.parents = parents.data();
    definition.members = persistent ? kStoredMembers : kPlainMembers;
    definition.hook = hook;
    ZUtils::Ptr<Class> program = createClass(definition);
    if (!program) {
        // No program took over the hook, so it is freed here.
        delete hook;
        return nullptr;
    }
    mHooks[program.get()] = hook;
    nameProgram(program);
    mComponentPrograms[classId] = program;
    mBinding->extendInterface(program.get(), classId);
    return program.get();
}

// Expects the dotted name as the program itself reports it. Null is looked up as an empty name.
Class* ReflectionRegistry::findProgram(const char* fullName) const
{
    auto found = mPrograms.find(fullName ? fullName : "");
    return found == mPrograms.end() ? nullptr : found->second.get();
}

Class* ReflectionRegistry::findComponentProgram(const ZUtils::UUID& classId) const
{
    auto found = mComponentPrograms.find(classId);
    return found == mComponentPrograms.end() ? nullptr : found->second.get();
}

// Null means that this registry did not make the program, or that it has been cleared. The hook
// stays owned by the program and must not be deleted by the caller.
ReflectedHook* ReflectionRegistry::findHook(Class* program) const
{
    auto found = mHooks.find(program);
    return found == mHooks.end() ? nullptr : found->second;
}

Class* ReflectionRegistry::findInterfaceProgram(ZReflection::Interface* interface) const
{
    auto found = mInterfacePrograms.find(interface);
    return found == mInterfacePrograms.end() ? nullptr : found->second;
}

ZUtils::Result ReflectionRegistry::findNamespaceConstant(const char* moduleName, const char* name,
                                                         ZReflection::Constant** out) const
{
    *out = nullptr;
    // Only namespaces that had interfaces or constants are listed. For a listed one the
    // namespace's own answer is passed on unchanged.
    auto found = mNamespaces.find(moduleName ? moduleName : "");
    if (found == mNamespaces.end())
        return kNotFound;
    return found->second->getConstant(name, out);
}

ZUtils::Result ReflectionRegistry::findInterface(const ZUtils::UUID& iid, ZReflection::Interface** out) const
{
    *out = nullptr;
    // Reflections are asked in the order they were added and the first match wins. A miss in one
    // of them is expected, hence the suppression around each query.
    for (const auto& reflection : mReflections) {
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        if (ZUtils::succeeded(reflection->findInterface(iid, out)) && *out)
            return ZUtils::kSuccess;
    }
    return kNotFound;
}

std::vector<std::pair<Class*, ZUtils::UUID>> ReflectionRegistry::interfacePrograms() const
{
    std::vector<std::pair<Class*, ZUtils::UUID>> programs;
    // Follows the order of creation, in which a parent always precedes the programs that derive
    // from it.
    for (Class* program : mInterfaceOrder) {
        ZUtils::UUID iid;
        if (ReflectedHook* hook = findHook(program); hook && hook->interface)
            hook->interface->getIID(iid);
        programs.emplace_back(program, iid);
    }
    return programs;
}

void ReflectionRegistry::nameProgram(const ZUtils::Ptr<Class>& program)
{
    ZUtils::Ptr<Class>& named = mPrograms[program->getName()];
    // A second program with the same name takes over the entry. The earlier one is kept alive in
    // mRenamed, because the interface and hook tables still point to it without holding a
    // reference.
    if (named && named.get() != program.get())
        mRenamed.push_back(named);
    named = program;
}

void ReflectionRegistry::clear()
{
    // The hooks belong to their programs, which free them when they go.
    mHooks.clear();
    // The tables of plain pointers are emptied before the references below are dropped, so no
    // lookup table is left pointing to a program that has gone.
    mInterfacePrograms.clear();
    mInterfaceOrder.clear();
    mComponentPrograms.clear();
    mPrograms.clear();
    mRenamed.clear();
    mNamespaces.clear();
    // Released last, after the programs whose hooks refer to interfaces from these reflections.
    mReflections.clear();
}

} // namespace ZScripting
