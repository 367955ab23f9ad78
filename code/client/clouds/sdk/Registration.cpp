// The cloud layer's and the cloud-map maker's classes, installed while the library is
// loaded (the CLOUD symbol mappings install themselves beside their class).
#include "CloudRendererImpl.h"
#include "GPUCloudMapMaker.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<CloudRendererImpl>> sCloudRenderer(
    kCloudRendererClass, "HV::CCloudRenderer", "Cloud Renderer", "clouds");
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<GPUCloudMapMakerImpl>> sGPUCloudMapMaker(
    kGPUCloudMapMakerClass, "HV::CGPUCloudMapMakerAsset", "GPUCloudMapMakerAsset", "clouds");

} // namespace

} // namespace HV
