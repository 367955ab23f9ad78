/*
 * Compiles a script from the stored clip or a given source, keeps the started program and its
 * instance as a pair, and calls into them. load and loadFrom replace that pair through start,
 * while run works on a pair of its own that is dropped when it returns. The interpreter is looked
 * up at each use, and this object registers with it once, staying registered until it is
 * destroyed. Messages and status texts of scripts then arrive in scriptMessage and scriptStatus,
 * which write them to the log.
 */
#include "SceneScript.h"

#include "NavigatorLog.h"
#include "planet/ShadowCastSets.h"
#include "zscripting/Interpreter.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// The scripting runtime's value class.
constexpr ZUtils::UUID kValueClassId = ZUtils::UUID::literal("{4940ACD0-4FF2-11D9-8326-009096F0E24A}");

// The stored clip whose text is the scene set-up script.
constexpr const char* kScriptName = "navigator";

ZUtils::Ptr<ZScripting::Value> newScriptValue()
{
    ZUtils::Ptr<ZScripting::Value> value;
    if (ZUtils::failed(value.create(kValueClassId)))
        return nullptr;
    return value;
}

} // namespace

const char* const SceneScript::kDefaultText =
    "import reflection:halvoran;\nimport halvoran.zcom;\nimport HV;\nvoid fixScene(CInvertibleZone zone, "
    "ShadowMapCastManager shadowMan, SimpleSceneInverter sceneInverter, Camera cam, Transform camTrans, int era, "
    "int developer) {\n\n}";

SceneScript::~SceneScript()
{
    mInstance = nullptr;
    mProgram = nullptr;
    // Unloading a script does not end the listening, so it ends here if it ever began.
    if (!mListening)
        return;
    ZScripting::CInterpreter interpreter;
    if (interpreter)
        interpreter->removeListener(this);
}

ZUtils::Result SceneScript::load()
{
    ZUtils::Ptr<ZIO::MediaObject> source;
    {
        // The inner scope ends the suppression before compiling starts, so it covers only the
        // lookup of a clip that may well be absent.
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        source = ZStore::findNamedObject<ZStore::Clip>(kScriptName);
        if (!source)
            return ZUtils::kFailure;
    }
    if (ZUtils::failed(loadFrom(source.get())))
        Z_LOG_WARNING(kNavigatorCategory, "Bad script");
    // Reached after a bad script too, since messages can also come from other scripts of the
    // interpreter.
    listen();
    return ZUtils::kSuccess;
}

ZUtils::Result SceneScript::loadFrom(ZIO::MediaObject* source)
{
    // The old script goes first, so a source that fails leaves no script rather than the former
    // one.
    unload();
    return start(source, mProgram, mInstance);
}

// Works on local pointers and sets the two outputs together, only after both compiling and
// initObject have succeeded. A caller therefore never holds a program without its instance.
ZUtils::Result SceneScript::start(ZIO::MediaObject* source, ZUtils::Ptr<ZScripting::Class>& program,
                                  ZUtils::Ptr<ZScripting::Value>& instance)
{
    ZUtils::Ptr<ZScripting::Class> compiled;
    ZUtils::Ptr<ZScripting::Value> started = newScriptValue();
    if (!source || !started || ZUtils::failed(compiled.create(ZScripting::kProgramClassId)) || !compiled)
        return ZUtils::kFailure;
    ZUtils::Result result = compiled->compileMedia(source, 0, nullptr);
    if (ZUtils::succeeded(result))
        result = compiled->initObject(nullptr, 0, nullptr, started.get());
    if (ZUtils::failed(result))
        return result;
    program = compiled;
    instance = started;
    return ZUtils::kSuccess;
}

// May be called repeatedly: mListening keeps the registration single, and an initialized binding
// is left alone. Without an interpreter nothing is recorded, so a later call tries again.
void SceneScript::listen()
{
    ZScripting::CInterpreter interpreter;
    if (!interpreter)
        return;
    if (!mListening) {
        interpreter->addListener(this);
        mListening = true;
    }
    ZUtils::Ptr<ZScripting::Binding> binding;
    if (ZUtils::succeeded(interpreter->getDefaultBinding(binding.put())) && binding && !binding->isInitialized())
        binding->initialize();
}

ZUtils::Result SceneScript::fixScene(const SceneScriptScene& scene)
{
    ZScripting::CInterpreter interpreter;
    ZUtils::Ptr<ZScripting::Binding> binding;
    // Having no script to call counts as success, because the script is optional.
    if (!mInstance || !interpreter || ZUtils::failed(interpreter->getDefaultBinding(binding.put())) || !binding)
        return ZUtils::kSuccess;
    struct Wrapped {
        ZUtils::Unknown* object;
        const char* typeName;
    };
    const Wrapped objects[] = {
        {scene.zone, "HV.CInvertibleZone"},
        {static_cast<ZUtils::Unknown*>(static_cast<ZScene::Node*>(scene.shadowCastSets)), "HV.ShadowCastSetManager"},
        {scene.camera, "ZScene.Camera"},
        {scene.cameraTransform, "ZScene::CTransform"},
    };
    // `values` owns the six script values and `arguments` holds plain pointers to them for the
    // call, so `values` must live until invoke returns.
    ZUtils::Ptr<ZScripting::Value> values[6];
    ZScripting::Value* arguments[6] = {};
    for (uint32_t i = 0; i < 6; ++i) {
        if (!(values[i] = newScriptValue()))
            return ZUtils::kFailure;
        arguments[i] = values[i].get();
    }
    // A null object leaves its value as created, so the later arguments keep their places: without
    // a camera, the transform is still argument 3.
    for (uint32_t i = 0; i < 4; ++i)
        if (objects[i].object)
            binding->wrapObject(objects[i].object, objects[i].typeName, values[i].get());
    values[4]->setInt(scene.era);
    values[5]->setInt(scene.developer ? 1 : 0);
    ZUtils::Ptr<ZScripting::Value> result = newScriptValue();
    return mProgram->invoke(mInstance.get(), "fixScene", 0, 6, arguments, result.get());
}

ZUtils::Result SceneScript::callMain(const char* argument)
{
    if (!mInstance)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScripting::Value> result = newScriptValue();
    const char* arguments[] = {argument ? argument : ""};
    return mProgram->callMain(mInstance.get(), 1, arguments, result.get());
}

ZUtils::Result SceneScript::getInstance(ZScripting::Value** out)
{
    return ZUtils::handOutOrFail(mInstance, out);
}

ZUtils::Result SceneScript::run(ZIO::MediaObject* source)
{
    // Listening comes before compiling here, so messages raised while the script compiles can be
    // logged. The program kept by load is not touched.
    listen();
    ZUtils::Ptr<ZScripting::Class> program;
    ZUtils::Ptr<ZScripting::Value> instance;
    ZUtils::Result result = start(source, program, instance);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZScripting::Value> value = newScriptValue();
    return program->callMain(instance.get(), 0, nullptr, value.get());
}

void SceneScript::scriptMessage(const char* message, const char*, int32_t line)
{
    ZScripting::CInterpreter interpreter;
    ZUtils::Ptr<ZScripting::Thread> thread;
    if (interpreter && ZUtils::succeeded(interpreter->currentThread(thread.put())) && thread) {
        const int32_t threadLine = thread->currentLine();
        if (threadLine > 0)
            Z_LOG_ERROR(kNavigatorCategory, "Scripting: line %d, %s", threadLine, message ? message : "");
        else
            Z_LOG_ERROR(kNavigatorCategory, "Scripting: %s", message ? message : "");
        return;
    }
    Z_LOG_ERROR(kNavigatorCategory, "Scripting: error %s line %d", message ? message : "", line);
}

void SceneScript::scriptStatus(ZScripting::Thread* thread, int32_t event)
{
    if (event != ZScripting::Listener::StatusSet || !thread)
        return;
    const char* text = thread->status();
    Z_LOG_INFO(kNavigatorCategory, "Scripting: line %d, %s", thread->currentLine(), text ? text : "");
}

} // namespace HV
