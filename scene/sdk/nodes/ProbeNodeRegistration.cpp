// The scene library's streaming, query and input nodes: levels, level-of-detail groups,
// ray testers, regions and input holders (library "zscene", priority 0).
#include "InputHolderImpl.h"
#include "LODHolderImpl.h"
#include "LevelImpl.h"
#include "RayTesterImpl.h"
#include "RegionImpl.h"
#include "zscenehelp/SceneClassRegistration.h"

namespace ZScene {

namespace {

const AggregatableClass<LevelImpl> sLevel(CLevel::kCLSID, "ZScene::CLevel", "Level");
const AggregatableClass<LODHolderImpl> sLODHolder(CLODHolder::kCLSID, "ZScene::CLODHolder", "Level of Detail Group");
const AggregatableClass<RayTesterImpl> sRayTester(CRayTester::kCLSID, "ZScene::CRayTester", "RayTester");
const AggregatableClass<RegionImpl> sRegion(CRegion::kCLSID, "ZScene::CRegion", "Cuboid region of space");
const AggregatableClass<InputHolderImpl> sInputHolder(CInputHolder::kCLSID, "ZScene::CInputHolder",
                                                      "Input mapping node");

} // namespace

} // namespace ZScene
