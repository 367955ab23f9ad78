// An object whose behaviour a script extends: the script is compiled from a source,
// started on a script instance that binds it to the object, and called through the
// object. The script container is one; other scene objects may be too.
//
//     ZUtils::Ptr<ZScripting::Scriptable> scriptable;
//     scriptable.query(node);
//     scriptable->loadScript(source);          // compiles and starts the script
//     ZUtils::Ptr<ZScripting::Value> instance;
//     scriptable->getScriptInstance(instance.put());
#pragma once

#include "zio/Media.h"
#include "zscripting/Runtime.h"
#include "zutils/Result.h"
#include "zutils/Unknown.h"

namespace ZScripting {

class Scriptable : public ZUtils::Unknown {
public:
    Z_INTERFACE(Scriptable, ZUtils::Unknown, "{23822090-A4C7-11DC-A3E9-00FFF7E4FA55}");

    // Runs the script's "main" with the argument; kFailure (0x80000000) without script.
    virtual ZUtils::Result callScript(const char* argument) = 0;
    // Compiles the source and starts it on the object (recompiles in place when a script
    // is loaded already); kFailure for a null source.
    virtual ZUtils::Result loadScript(ZIO::MediaObject* source) = 0;
    // The starting script text offered for a new object of the class, or null.
    virtual const char* defaultScript() = 0;
    // The script instance, counted; kFailure when no script runs.
    virtual ZUtils::Result getScriptInstance(Value** out) = 0;
    // Releases the script and forgets its source: the object is left without script,
    // as a new one is (the way back from a first loadScript, which a null source does
    // not give); 0.
    virtual ZUtils::Result unloadScript() = 0;
};

} // namespace ZScripting
