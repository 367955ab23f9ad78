/*
 * Finds the functions a script defines under fixed hook names, keeps a reference to each, and
 * calls them with arguments wrapped as script values. resolve has to run again when the script or
 * its instance changes, since call looks only at the stored functions. The helpers that wrap an
 * object or an update state look up its type through the interpreter's default binding.
 */
#include "ScriptHooks.h"

#include "ScriptableBase.h"
#include "zscripting/Interpreter.h"

namespace ZScene {

namespace {

// The names of the hooks, in the order of ScriptHooks::Hook.
constexpr const char* kHookNames[ScriptHooks::Count] = {"onNodeAdded", "preUpdate",  "postUpdate",
                                                        "onLoaded",    "onActivate", "onDeactivate"};
// The type character of function values.
constexpr int32_t kFunctionType = 'F';

ZUtils::Ptr<ZScripting::Binding> defaultBinding()
{
    ZScripting::CInterpreter interpreter;
    ZUtils::Ptr<ZScripting::Binding> binding;
    if (interpreter)
        interpreter->getDefaultBinding(binding.put());
    return binding;
}

// A value without a class gives 0, which differs from kFunctionType, so resolve takes it for no
// function.
int32_t typeOf(ZScripting::Value* value)
{
    ZUtils::Ptr<ZScripting::Class> type;
    if (ZUtils::failed(value->getClass(type.put())) || !type)
        return 0;
    return type->typeChar();
}

} // namespace

void ScriptHooks::resolve(ZScripting::Class* script, ZScripting::Value* instance)
{
    for (int hook = 0; hook < Count; ++hook) {
        // Cleared before the lookup, so a hook the new script lacks does not keep the old script's
        // function.
        mHooks[hook] = nullptr;
        if (!script || !instance)
            continue;
        ZUtils::Ptr<ZScripting::Value> member = newScriptValue();
        // The data word of a function value is the address of its Function. Storing it in mHooks
        // takes a reference, so the function outlives `member`.
        if (member && ZUtils::succeeded(script->getMember(instance, kHookNames[hook], member.get())) &&
            typeOf(member.get()) == kFunctionType && member->getData())
            mHooks[hook] = reinterpret_cast<ZScripting::Function*>(member->getData());
    }
}

void ScriptHooks::call(Hook hook, std::initializer_list<ZScripting::Value*> arguments)
{
    // Held for the call: the hook may load another script into the container.
    ZUtils::Ptr<ZScripting::Function> function = mHooks[hook];
    if (!function)
        return;
    // Room for eight arguments: of ten given, the first eight are passed on. They are borrowed, so
    // the caller holds its values until the call returns.
    ZScripting::Value* argv[8] = {};
    uint32_t argc = 0;
    for (ZScripting::Value* argument : arguments)
        if (argc < 8)
            argv[argc++] = argument;
    ZUtils::Ptr<ZScripting::Value> result = newScriptValue();
    function->call(0, argc, argv, result.get());
}

ZUtils::Ptr<ZScripting::Value> ScriptHooks::wrap(ZUtils::Unknown* object, const char* typeName)
{
    ZUtils::Ptr<ZScripting::Value> value = newScriptValue();
    ZUtils::Ptr<ZScripting::Binding> binding = defaultBinding();
    if (value && binding)
        binding->wrapObject(object, typeName, value.get());
    return value;
}

ZUtils::Ptr<ZScripting::Value> ScriptHooks::integer(int32_t number)
{
    ZUtils::Ptr<ZScripting::Value> value = newScriptValue();
    if (value)
        value->setInt(number);
    return value;
}

ZUtils::Ptr<ZScripting::Value> ScriptHooks::updateState(void* state)
{
    ZUtils::Ptr<ZScripting::Value> value = newScriptValue();
    ZUtils::Ptr<ZScripting::Binding> binding = defaultBinding();
    ZUtils::Ptr<ZScripting::Class> type;
    // The data word is the address of the state, not a copy: what the script writes lands in the
    // caller's object, which has to outlive each use of the value.
    if (value && binding && ZUtils::succeeded(binding->findProgram("ZScene.UpdateState", type.put())) && type)
        value->set(type.get(), reinterpret_cast<ZScripting::DataWord>(state));
    return value;
}

} // namespace ZScene
