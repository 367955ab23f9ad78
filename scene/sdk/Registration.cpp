// The scene library's classes, installed while the library is loaded (library
// "zscene", priority 0).
#include "AABBTreeImpl.h"
#include "DBCloneContextImpl.h"
#include "IntersectionImpl.h"
#include "RenderStatesImpl.h"
#include "RunModeImpl.h"
#include "SceneConfigurationImpl.h"
#include "SceneContextImpl.h"
#include "ScreenImpl.h"
#include "SimpleRenderListImpl.h"
#include "SimpleRoot.h"
#include "TransformImpl.h"
#include "ZoneImpl.h"
#include "zscenerenderables/RenderableClasses.h"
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
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<RunModeImpl>> sRunMode(
    RunModeImpl::kCLSID, "ZScene::CApplicationModeRun", "ApplicationModeRun", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SceneConfigurationImpl>> sSceneConfiguration(
    CSceneConfiguration::kCLSID, "ZScene::CSceneConfiguration", "SceneConfiguration", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SimpleRoot>> sRoot(kRootClass, "ZScene::CRoot",
                                                                                     "Root node", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<DBCloneContextImpl>> sCloneContext(
    CDBCloneContext::kCLSID, "ZScene::CDBCloneContext", "DBCloneContext", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<IntersectionImpl>> sIntersection(
    CIntersection::kCLSID, "ZScene::CIntersection", "Intersection", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<AABBTreeImpl>> sAABBTree(CAABBTree::kCLSID,
                                                                                              "ZScene::AABBTree",
                                                                                              "AABBTree", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<SimpleRenderListImpl>> sSimpleRenderList(
    CSimpleRenderList::kCLSID, "ZScene::SimpleRenderList", "SimpleRenderList", kLibrary);

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<TransformImpl>> sTransform(CTransform::kCLSID,
                                                                                             "ZScene::CTransform",
                                                                                             "Transform", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ZoneImpl>> sZone(CZone::kCLSID, "ZScene::CZone",
                                                                                   "Zone", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<RenderStatesImpl>> sRenderStates(
    CRenderStates::kCLSID, "ZScene::CRenderStates", "StateBlock applying Node", kLibrary);

// The drawable classes' factories come with the renderables archive.
const bool sRenderables = (linkRenderableClasses(), true);

} // namespace

} // namespace ZScene
