// The scene library's classes, installed while the library is loaded (library
// "zscene", priority 0).
#include "SceneContextImpl.h"
#include "ScreenImpl.h"
#include "SimpleRoot.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZScene {

namespace {

constexpr const char* kLibrary = "zscene";

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<ScreenImpl>> sScreen(
    CScreen::kCLSID, "ZScene::CScreen",
    "A singleton object which manages the renderer state and drives the application main loop", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SceneContextImpl>> sSceneContext(
    CSceneContext::kCLSID, "ZScene::CSceneContext", "SceneContext", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SimpleRoot>> sRoot(kRootClass, "ZScene::CRoot",
                                                                                   "Root node", kLibrary);

} // namespace

} // namespace ZScene
