// The scene's lights, installed while the library is loaded (library "zscene",
// priority 0).
#include "AmbientLightImpl.h"
#include "LightNodes.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZScene {

namespace {

constexpr const char* kLibrary = "zscene";

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<AmbientLightImpl>> sAmbientLight(
    CAmbientLight::kCLSID, "ZScene::CAmbientLight", "Ambient light", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<LightImpl>> sLight(CLight::kCLSID, "ZScene::CLight",
                                                                                     "Omni-directional light",
                                                                                     kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SpotLightImpl>> sSpotLight(CSpotLight::kCLSID,
                                                                                             "ZScene::CSpotLight",
                                                                                             "Spot light", kLibrary);

} // namespace

} // namespace ZScene
