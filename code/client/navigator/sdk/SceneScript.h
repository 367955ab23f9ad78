// The navigator's scene set-up script: its text is the stored clip "navigator", it runs
// on an instance of its own, and the navigator calls its "fixScene" with the scene when
// the start-up ends. While it is loaded it listens to the script interpreter and logs
// the scripts' messages and status texts under "navigator".
//
//     auto script = ZUtils::make<HV::SceneScript>();
//     if (ZUtils::succeeded(script->load()))       // kFailure: no stored clip "navigator"
//         script->fixScene(scene);                  // nothing when the script did not compile
#pragma once

#include <stdint.h>

#include "zio/Media.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zscripting/Runtime.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class ShadowCastSetManager;

// What "fixScene" is called with, in its order.
struct SceneScriptScene {
    ZScene::Zone* zone = nullptr;
    ShadowCastSetManager* shadowCastSets = nullptr;
    ZScene::Camera* camera = nullptr;
    ZScene::Transform* cameraTransform = nullptr;
    int32_t era = 0;
    bool developer = false;
};

class SceneScript final : public ZUtils::Implement<ZScripting::Listener, ZScripting::ListenerInterest> {
public:
    // The built-in script: a "fixScene" of the scene's types that does nothing.
    static const char* const kDefaultText;

    ~SceneScript() override;

    // Finds the stored clip "navigator" in the open databases and compiles and starts
    // its text; kFailure (0x80000000) when no database holds it. A text that does not
    // compile logs "Bad script" and leaves no script, which is no failure. Then listens
    // to the interpreter and lets the default binding load its reflection data.
    ZUtils::Result load();
    // Compiles and starts the text of `source`; kFailure when it does not compile.
    ZUtils::Result loadFrom(ZIO::MediaObject* source);
    // Releases the program and its instance: no script is left.
    void unload()
    {
        mProgram = nullptr;
        mInstance = nullptr;
    }
    bool hasScript() const { return mInstance.get() != nullptr; }
    // Calls the script's "fixScene" with the scene wrapped as script values; nothing
    // without script. The call's result is the script's.
    ZUtils::Result fixScene(const SceneScriptScene& scene);
    // Runs the script's "main" with one text argument; kFailure without script.
    ZUtils::Result callMain(const char* argument);
    // The script instance, counted; kFailure without script.
    ZUtils::Result getInstance(ZScripting::Value** out);
    // Runs a script (a documentary's clean-up script) on its own: compiles it, starts
    // it and calls its "main", with this object listening. The first failure.
    ZUtils::Result run(ZIO::MediaObject* source);

    // Listener
    void scriptMessage(const char* message, const char* sourceName, int32_t line) override;
    void scriptStatus(ZScripting::Thread* thread, int32_t event) override;
    // ListenerInterest: only the status texts are logged, so the scripts keep their
    // fast paths while the scene script listens.
    uint32_t wantedEvents() override { return bit(ZScripting::Listener::StatusSet); }

private:
    void listen();
    // A compiled and started program of the source, or a failure.
    static ZUtils::Result start(ZIO::MediaObject* source, ZUtils::Ptr<ZScripting::Class>& program,
                                ZUtils::Ptr<ZScripting::Value>& instance);

    ZUtils::Ptr<ZScripting::Class> mProgram;
    ZUtils::Ptr<ZScripting::Value> mInstance;
    bool mListening = false;
};

} // namespace HV
