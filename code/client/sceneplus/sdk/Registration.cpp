// The classes of the scene additions, installed while the library is loaded (library
// "sceneplus", priority 0).
#include "EnvMapRendererImpl.h"
#include "sceneplus/EnvMapRenderer.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZScenePlus {

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<EnvMapRendererImpl>> sEnvMapRenderer(
    kEnvMapRendererClass, "ZScenePlus::CEnvMapRenderer", "Environment map rendering Node", "sceneplus");

} // namespace

} // namespace ZScenePlus
