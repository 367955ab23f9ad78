// The script of a scriptable scene object: the compiled script class loaded from the
// object's script source, and the script instance that binds the running script to the
// object.
#pragma once

#include "zio/Media.h"
#include "zio/Persistent.h"
#include "zscripting/Runtime.h"
#include "zutils/Ptr.h"

namespace ZScene {

class ScriptableBase {
public:
    ScriptableBase() = default;
    ~ScriptableBase();
    ScriptableBase(const ScriptableBase&) = delete;
    ScriptableBase& operator=(const ScriptableBase&) = delete;

    // Compiles the source (again, into the loaded class, when a script runs already) and
    // starts the class on the instance. A failure leaves no instance; kFailure for a
    // null source, which changes nothing.
    ZUtils::Result loadScript(ZIO::MediaObject* source);
    // Releases the instance, the class and the source.
    void unload();
    // Runs the script's "main" with one text argument; kFailure without script class.
    ZUtils::Result callScript(const char* argument);
    ZUtils::Result getScriptInstance(ZScripting::Value** out);

    ZScripting::Class* scriptClass() const { return mClass.get(); }
    ZScripting::Value* scriptInstance() const { return mInstance.get(); }

    // Codes the script's source as the object field `name`.
    ZUtils::Result persistScript(ZIO::Codec* codec, const char* name);
    // After loading: starts the script of the loaded source.
    ZUtils::Result scriptLoaded();

private:
    ZUtils::Result compile(ZIO::MediaObject* source);
    ZUtils::Result start();

    ZUtils::Ptr<ZIO::MediaObject> mSource;
    ZUtils::Ptr<ZScripting::Class> mClass;
    ZUtils::Ptr<ZScripting::Value> mInstance;
};

// A new empty script value (the runtime's value class), or null.
ZUtils::Ptr<ZScripting::Value> newScriptValue();

} // namespace ZScene
