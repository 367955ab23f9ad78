// The scene library's streaming, query and input nodes: levels, level-of-detail groups,
// ray testers, regions and input holders (library "zscene", priority 0).
#include "InputHolderImpl.h"
#include "LODHolderImpl.h"
#include "LevelImpl.h"
#include "RayTesterImpl.h"
#include "RegionImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZScene {

namespace {

constexpr const char* kLibrary = "zscene";

template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

const Aggregatable<LevelImpl> sLevel(CLevel::kCLSID, "ZScene::CLevel", "Level", kLibrary);
const Aggregatable<LODHolderImpl> sLODHolder(CLODHolder::kCLSID, "ZScene::CLODHolder", "Level of Detail Group",
                                             kLibrary);
const Aggregatable<RayTesterImpl> sRayTester(CRayTester::kCLSID, "ZScene::CRayTester", "RayTester", kLibrary);
const Aggregatable<RegionImpl> sRegion(CRegion::kCLSID, "ZScene::CRegion", "Cuboid region of space", kLibrary);
const Aggregatable<InputHolderImpl> sInputHolder(CInputHolder::kCLSID, "ZScene::CInputHolder", "Input mapping node",
                                                 kLibrary);

} // namespace

} // namespace ZScene
