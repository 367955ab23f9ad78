/*
 * Builds the ZUtils module inside a binding and supplies its functions. ZUtilsLoader::install
 * creates the module program from a member table, adds the Symbol member, then defines the nested
 * programs from a second table. The module functions are mostly thin: they check the argument
 * count, convert between script values and engine types, and pass the call on. Creating a
 * component takes more work, since its class id and optional outer object must first be unpacked
 * from script values and the new object wrapped again for the script.
 */
#include "ModuleLoader.h"

#include "ScriptingLog.h"
#include "builtins/NativeCall.h"
#include "mathmodule/MathCall.h"
#include "utilsmodule/AttributeMembers.h"
#include "utilsmodule/MakeSymbol.h"
#include "utilsmodule/TimeMembers.h"
#include "utilsmodule/UUIDMembers.h"
#include "zscripting/NativeModules.h"
#include "zshell/Attribute.h"
#include "zutils/Assert.h"
#include "zutils/FactoryManager.h"
#include "zutils/Random.h"

namespace ZScripting {

namespace {

// The members below read only the arguments they are given: a call with too few
// (through a function value) gets the count message.
void succeededMember(Frame* frame)
{
    MathCall call(frame);
    if (call.needs(1))
        call.result()->setInt(ZUtils::succeeded(call.argument(0)->toInt()) ? 1 : 0);
}

void failedMember(Frame* frame)
{
    MathCall call(frame);
    if (call.needs(1))
        call.result()->setInt(ZUtils::failed(call.argument(0)->toInt()) ? 1 : 0);
}

// The error is raised under the scripting category's id, and whatever raiseError returns is
// answered to the script.
void raiseErrorMember(Frame* frame)
{
    MathCall call(frame);
    if (call.needs(1))
        call.result()->setInt(ZUtils::raiseError(call.argument(0)->toInt(), nullptr, scriptingCategory().id()));
}

void lastErrorMember(Frame* frame)
{
    MathCall(frame).result()->setInt(ZUtils::lastError());
}

void clearErrorMember(Frame*)
{
    ZUtils::clearError();
}

void setErrorSuppressedMember(Frame* frame)
{
    MathCall call(frame);
    if (call.needs(1))
        ZUtils::setErrorSuppressed(call.argument(0)->toInt());
}

void clearErrorSuppressedMember(Frame* frame)
{
    MathCall call(frame);
    if (call.needs(1))
        ZUtils::clearErrorSuppressed(call.argument(0)->toInt());
}

void resultToStringMember(Frame* frame)
{
    MathCall call(frame);
    if (call.needs(1))
        call.result()->setString(ZUtils::resultToString(call.argument(0)->toInt()));
}

// Either string may come back null from toString, and an empty string then takes its place, so
// Assert__ is given valid pointers.
void assertMember(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(3))
        return;
    const char* expression = call.argument(0)->toString();
    const char* file = call.argument(1)->toString();
    ZUtils::Assert__(expression ? expression : "", file ? file : "", call.argument(2)->toInt());
}

// The unsigned number is reinterpreted as an int, so the upper half of the range reads as
// negative: 0xFFFFFFFF becomes -1.
void random32Member(Frame* frame)
{
    MathCall(frame).result()->setInt(static_cast<int32_t>(ZUtils::random32()));
}

// create_instance(class id [, outer]): a new component of the class, wrapped by the
// binding under the component program of its class; null when none could be made.
void createInstance(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(1))
        return;
    // The class id must be a value of the UUID program, looked up by name; its data is read as a
    // UUID only after this check.
    Class* uuidType = call.findProgram(kUUIDProgram);
    if (!Frame::checkArgumentClass(frame, 0, uuidType))
        return;
    const auto* classId = MathCall::recordOf<ZUtils::UUID>(call.argument(0));
    if (!classId)
        return;
    ZUtils::Ptr<ZUtils::Unknown> outer;
    // The outer object is optional. If the second argument is false, or any step below fails,
    // outer stays null and the component is created without one.
    if (call.count() > 1 && !Value::isFalse(call.argument(1)) && call.self()) {
        ZUtils::Ptr<Class> moduleType;
        call.self()->getClass(moduleType.put());
        // The Unknown program is found as a member of the module value the function was called on.
        ZUtils::Ptr<Value> unknown = newValue();
        if (moduleType && ZUtils::succeeded(moduleType->getMember(call.self(), "Unknown", unknown.get())) &&
            typeCharOf(unknown.get()) == 'p') {
            // A value of type 'p' carries its program as a pointer in the data word, the same form
            // that symbolProgram writes.
            auto* unknownProgram = reinterpret_cast<Class*>(unknown->getData());
            // The result serves as scratch space: the cast works in place, and doing it here keeps
            // the caller's argument unchanged.
            Value::assign(call.result(), call.argument(1));
            if (ZUtils::succeeded(unknownProgram->cast(call.result())) && typeCharOf(call.result()) != '0')
                unknownProgram->getInterface(call.result(), ZUtils::Unknown::kIID, outer.putVoid());
        }
    }
    ZUtils::Ptr<ZUtils::Unknown> object;
    ZUtils::CFactoryManager manager;
    // Without a factory manager, object stays empty and the call answers null, the same as when
    // creation fails.
    if (manager)
        manager->createInstance(*classId, outer.get(), ZUtils::Unknown::kIID, object.putVoid());
    if (!object) {
        call.result()->setNull();
        return;
    }
    // The binding turns the engine object into a script value and stores it in the result.
    ZUtils::Ptr<Binding> binding;
    frame->binding(binding.put());
    if (binding)
        binding->wrapObjectAs(object.get(), nullptr, call.result());
}

// "Symbol": the program of the primitive symbol type.
void symbolProgram(Frame* frame)
{
    // Answers the program itself as a value of type 'p', not a symbol; the result is untouched if
    // the binding has no such type.
    MathCall call(frame);
    ZUtils::Ptr<Binding> binding;
    frame->binding(binding.put());
    ZUtils::Ptr<Class> symbol;
    if (binding && ZUtils::succeeded(binding->getPrimitiveType('S', symbol.put())))
        Value::setTyped(call.result(), 'p', reinterpret_cast<DataWord>(symbol.get()));
}

// In create_instance the second overload takes "mixed", so any value can arrive as outer and the
// function has to sort out its type itself.
const MemberDefinition kModuleMembers[] = {
    {"succeeded", nullptr, "(int:int)", succeededMember},
    {"failed", nullptr, "(int:int)", failedMember},
    {"raiseError", nullptr, "(int:int)", raiseErrorMember},
    {"lastError", nullptr, "(:int)", lastErrorMember},
    {"clearError", nullptr, "(:void)", clearErrorMember},
    {"setErrorSuppressed", nullptr, "(int:void)", setErrorSuppressedMember},
    {"clearErrorSuppressed", nullptr, "(int:void)", clearErrorSuppressedMember},
    {"resultToString", nullptr, "(int:string)", resultToStringMember},
    {"Assert__", nullptr, "(string, string, int:void)", assertMember},
    {"random32", nullptr, "(:int)", random32Member},
    {"create_instance", nullptr, "(UUID:Unknown;UUID, mixed:Unknown)", createInstance},
    {},
};

// The symbol-and-slot pairs have no members of their own here; the work queues and
// handles are engine objects that use the program by name.
const NestedClassDefinition kNestedPrograms[] = {
    {"UUID", nullptr, kUUIDMembers},
    {"MakeSymbol", "Symbol", kMakeSymbolMembers},
    {"Time", nullptr, kTimeMembers},
    {"WorkHandle", nullptr, nullptr},
    {"WorkQueue", nullptr, nullptr},
    {"SymbolPlusSlot", nullptr, nullptr},
    {},
};

} // namespace

// The first parameter is ignored: the module is installed the same way whether or not the binding
// is the default.
ZUtils::Result ZUtilsLoader::install(bool, Binding* binding)
{
    ModuleBuilder module(binding, "ZUtils", nullptr, 0, nullptr, nullptr, kModuleMembers, nullptr);
    if (!module.program())
        return ZUtils::kFailure;
    // Symbol is defined ahead of the nested programs, because the MakeSymbol entry names it as its
    // base.
    defineMember(module.program(), "Symbol", nullptr, "program(symbol)", symbolProgram);
    // The loop stops at the entry with a null name, so the empty last entry of kNestedPrograms
    // must stay.
    for (const NestedClassDefinition* entry = kNestedPrograms; entry->name; ++entry)
        defineNestedClass(*entry, module.program());
    return ZUtils::kSuccess;
}

// The program of the engine's attribute class gets its constructor and engine-object
// member; reading an attribute as a script value ("asValue", "cast") belongs to the value
// marshalling of the reflected programs.
ZUtils::Result ZUtilsLoader::extendInterface(Class* program, const ZUtils::UUID& iid)
{
    // Programs of other classes are not an error: they are left as they are and success is
    // returned.
    if (!program || iid != ZShell::CAttribute::kCLSID)
        return ZUtils::kSuccess;
    return redefineMembers(program, kAttributeClassMembers);
}

} // namespace ZScripting
