// The cloud layer's class, installed while the library is loaded (the CLOUD symbol
// mappings install themselves beside their class).
#include "CloudRendererImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<CloudRendererImpl>> sCloudRenderer(
    kCloudRendererClass, "HV::CCloudRenderer", "Cloud Renderer", "clouds");

} // namespace

} // namespace HV
