// The scene library's script classes: the script container and the loader of the
// "ZScene" script module (library "zscene", priority 0).
#include "SceneScriptLoader.h"
#include "ScriptContainerImpl.h"
#include "zscenehelp/SceneClassRegistration.h"

namespace ZScene {

namespace {

const SingletonClass<SceneScriptLoader> sLoader(CSceneLoader::kCLSID, "ZScene::ZSceneLoader", "The ZScene loader");
const AggregatableClass<ScriptContainerImpl> sScriptContainer(CScriptContainer::kCLSID, "ZScene::CScriptContainer",
                                                              "ScriptContainer");

} // namespace

} // namespace ZScene
