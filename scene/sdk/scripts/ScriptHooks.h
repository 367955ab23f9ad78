// The hook functions of a scriptable container's script, looked up by name in the
// script class, and the script values handed to them.
#pragma once

#include <initializer_list>

#include "zscripting/Runtime.h"
#include "zutils/Ptr.h"

namespace ZScene {

class ScriptHooks {
public:
    // In the order they are looked up.
    enum Hook { NodeAdded, PreUpdate, PostUpdate, Loaded, Activate, Deactivate, Count };

    // Takes each hook from the member of its name when that is a function, else none;
    // no hooks without a script.
    void resolve(ZScripting::Class* script, ZScripting::Value* instance);
    bool has(Hook hook) const { return mHooks[hook].get() != nullptr; }
    // Calls the hook when set; its result and failure are ignored.
    void call(Hook hook, std::initializer_list<ZScripting::Value*> arguments);

    // `object` wrapped as a script value of the named type (null when it cannot be made).
    static ZUtils::Ptr<ZScripting::Value> wrap(ZUtils::Unknown* object, const char* typeName);
    static ZUtils::Ptr<ZScripting::Value> integer(int32_t number);
    // A value of the scene module's "UpdateState" type that refers to `state`.
    static ZUtils::Ptr<ZScripting::Value> updateState(void* state);

private:
    ZUtils::Ptr<ZScripting::Function> mHooks[Count];
};

} // namespace ZScene
