// The scene's lights, installed while the library is loaded (library "zscene",
// priority 0).
#include "AmbientLightImpl.h"
#include "LightNodes.h"
#include "zscenehelp/SceneClassRegistration.h"

namespace ZScene {

namespace {

const AggregatableClass<AmbientLightImpl> sAmbientLight(CAmbientLight::kCLSID, "ZScene::CAmbientLight",
                                                        "Ambient light");
const AggregatableClass<LightImpl> sLight(CLight::kCLSID, "ZScene::CLight", "Omni-directional light");
const AggregatableClass<SpotLightImpl> sSpotLight(CSpotLight::kCLSID, "ZScene::CSpotLight", "Spot light");

} // namespace

} // namespace ZScene
