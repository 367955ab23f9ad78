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
#include "zscenehelp/SceneClassRegistration.h"
#include "zscenerenderables/RenderableClasses.h"

namespace ZScene {

namespace {

// Ties implementation types to a class id, a registered name and a description through one
// namespace-scope constant each, so the work is done by constructing the constants when the
// library's static objects are initialised. The template chosen for a constant states whether the
// class is a singleton, can be aggregated into an outer object, or stands alone.
const SingletonClass<ScreenImpl> sScreen(
    CScreen::kCLSID, "ZScene::CScreen",
    "A singleton object which manages the renderer state and drives the application main loop");
// The aggregatable form fits a type that is constructed with its outer object, as SceneContextImpl
// is.
const AggregatableClass<SceneContextImpl> sSceneContext(CSceneContext::kCLSID, "ZScene::CSceneContext", "SceneContext");
// The id comes from the implementation type itself, while most neighbours take theirs from a
// separate class declaration.
const NonAggregatableClass<RunModeImpl> sRunMode(RunModeImpl::kCLSID, "ZScene::CApplicationModeRun",
                                                 "ApplicationModeRun");
const AggregatableClass<SceneConfigurationImpl> sSceneConfiguration(CSceneConfiguration::kCLSID,
                                                                    "ZScene::CSceneConfiguration",
                                                                    "SceneConfiguration");
const AggregatableClass<SimpleRoot> sRoot(kRootClass, "ZScene::CRoot", "Root node");
const NonAggregatableClass<DBCloneContextImpl> sCloneContext(CDBCloneContext::kCLSID, "ZScene::CDBCloneContext",
                                                             "DBCloneContext");
// IntersectionImpl has no constructor that takes an outer object, so it can't use the aggregatable
// form.
const NonAggregatableClass<IntersectionImpl> sIntersection(CIntersection::kCLSID, "ZScene::CIntersection",
                                                           "Intersection");
// This name and the next have no C before the class part, unlike the others, so a lookup by name
// must use exactly this spelling.
const NonAggregatableClass<AABBTreeImpl> sAABBTree(CAABBTree::kCLSID, "ZScene::AABBTree", "AABBTree");
const NonAggregatableClass<SimpleRenderListImpl> sSimpleRenderList(CSimpleRenderList::kCLSID,
                                                                   "ZScene::SimpleRenderList", "SimpleRenderList");

const AggregatableClass<TransformImpl> sTransform(CTransform::kCLSID, "ZScene::CTransform", "Transform");
const AggregatableClass<ZoneImpl> sZone(CZone::kCLSID, "ZScene::CZone", "Zone");
const AggregatableClass<RenderStatesImpl> sRenderStates(CRenderStates::kCLSID, "ZScene::CRenderStates",
                                                        "StateBlock applying Node");

// The drawable classes' factories come with the renderables archive.
const bool sRenderables = (linkRenderableClasses(), true);

} // namespace

} // namespace ZScene
