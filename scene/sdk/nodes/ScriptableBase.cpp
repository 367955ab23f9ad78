/*
 * Keeps a script source, the class compiled from it and the instance the class runs on. Loading
 * stores the source, compiles it and then starts the class, so an instance is held only while the
 * last start succeeded. When an object is read from storage, persistScript restores just the
 * source, and scriptLoaded must follow to compile and start it. Calls from outside go through the
 * held class and instance and fail without them.
 */
#include "ScriptableBase.h"

#include <utility>

#include "zio/Redirector.h"
#include "zio/StoredLinks.h"
#include "zscripting/Interpreter.h"

namespace ZScene {

namespace {

constexpr ZUtils::UUID kValueClassId = ZUtils::UUID::literal("{4940ACD0-4FF2-11D9-8326-009096F0E24A}");

} // namespace

ZUtils::Ptr<ZScripting::Value> newScriptValue()
{
    ZUtils::Ptr<ZScripting::Value> value;
    if (ZUtils::failed(value.create(kValueClassId)))
        return nullptr;
    return value;
}

ScriptableBase::~ScriptableBase()
{
    unload();
}

ZUtils::Result ScriptableBase::loadScript(ZIO::MediaObject* source)
{
    if (!source)
        return ZUtils::kFailure;
    // A source without a URI does not count as the same one, so it is compiled through
    // compileMedia even when it is handed in twice.
    const bool sameSource = source == mSource.get() && source->uri();
    mSource = source;
    ZUtils::Result result = ZUtils::kFailure;
    if (mInstance && mClass) {
        // A media object may keep what it read before: the same source is read afresh.
        result = sameSource ? mClass->recompile(nullptr) : mClass->compileMedia(source, 0, nullptr);
        if (ZUtils::succeeded(result))
            result = start();
    } else {
        // Without a running instance the old class is dropped first, so a failed compile leaves no
        // class and scriptLoaded can try again.
        mClass = nullptr;
        result = compile(source);
        if (ZUtils::succeeded(result))
            result = start();
    }
    if (ZUtils::failed(result))
        mInstance = nullptr;
    return result;
}

void ScriptableBase::unload()
{
    mInstance = nullptr;
    mClass = nullptr;
    mSource = nullptr;
}

ZUtils::Result ScriptableBase::compile(ZIO::MediaObject* source)
{
    ZUtils::Ptr<ZScripting::Class> loaded;
    if (ZUtils::failed(loaded.create(ZScripting::kProgramClassId)) || !loaded)
        return ZUtils::kFailure;
    ZUtils::Result compiled = loaded->compileMedia(source, 0, nullptr);
    if (ZUtils::failed(compiled))
        return compiled;
    // The class is kept only after it compiled. The old instance belonged to another class, so
    // start makes a new one.
    mClass = loaded;
    mInstance = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result ScriptableBase::start()
{
    if (!mClass)
        return ZUtils::kFailure;
    // A recompiled class is started on the instance already held, so a pointer given out by
    // getScriptInstance still names the current one.
    if (!mInstance && !(mInstance = newScriptValue()))
        return ZUtils::kFailure;
    ZUtils::Result started = mClass->initObject(nullptr, 0, nullptr, mInstance.get());
    if (ZUtils::failed(started))
        mInstance = nullptr;
    return started;
}

ZUtils::Result ScriptableBase::callScript(const char* argument)
{
    // A class whose start failed has no instance to run on.
    if (!mClass || !mInstance)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScripting::Value> result = newScriptValue();
    const char* arguments[] = {argument ? argument : ""};
    return mClass->callMain(mInstance.get(), 1, arguments, result.get());
}

ZUtils::Result ScriptableBase::getScriptInstance(ZScripting::Value** out)
{
    *out = nullptr;
    if (!mInstance)
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<ZScripting::Value>(mInstance).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ScriptableBase::persistScript(ZIO::Codec* codec, const char* name)
{
    // The link replaces only this local pointer, so writing leaves mSource as it was.
    ZUtils::Ptr<ZIO::MediaObject> stored = mSource;
    ZUtils::Ptr<ZIO::Persistent> persistent;
    if (!codec->isReading() && stored && ZUtils::failed(persistent.query(stored.get())) && stored->uri()) {
        // A file or other media object that cannot be stored is kept as a link to its URI.
        ZUtils::Ptr<ZIO::MediaRedirector> link;
        if (ZUtils::succeeded(link.create(ZIO::MediaRedirector::kCLSID)) &&
            ZUtils::succeeded(link->setTarget(stored->uri())))
            stored = std::move(link);
    }
    // Both choices are lvalues of one type, so reading fills mSource itself and not a temporary
    // copy.
    ZUtils::Result coded = ZIO::codeObjectLink(codec, name, codec->isReading() ? mSource : stored, 0);
    return ZUtils::failed(coded) ? coded : ZUtils::kSuccess;
}

ZUtils::Result ScriptableBase::scriptLoaded()
{
    // An object stored without a script is no error, and a class already loaded is not started
    // twice.
    if (!mSource || mClass)
        return ZUtils::kSuccess;
    return loadScript(mSource.get());
}

} // namespace ZScene
