// The scene library's script classes: the script container and the loader of the
// "ZScene" script module (library "zscene", priority 0).
#include "SceneScriptLoader.h"
#include "ScriptContainerImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZScene {

namespace {

constexpr const char* kLibrary = "zscene";

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<SceneScriptLoader>> sLoader(CSceneLoader::kCLSID,
                                                                                           "ZScene::ZSceneLoader",
                                                                                           "The ZScene loader",
                                                                                           kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ScriptContainerImpl>> sScriptContainer(
    CScriptContainer::kCLSID, "ZScene::CScriptContainer", "ScriptContainer", kLibrary);

} // namespace

} // namespace ZScene
