// The CLOUD symbol mappings ("HV::CCLOUDSymbolProvider"): the names of the clouds'
// shader values at their fixed ids.
#include "clouds/CloudRenderer.h"
#include "zutils/SymbolTableProvider.h"

namespace HV {

namespace {

constexpr ZUtils::SymbolBinding kBindings[] = {
    {"CloudColour", kCloudColour},
    {"CloudHeight", kCloudHeight},
    {"CloudMaxHeight", kCloudMaxHeight},
    {"CloudNoiseMinimum", kCloudNoiseMinimum},
    {"CloudCurrentTime", kCloudCurrentTime},
    {"CloudNoiseFrequency", kCloudNoiseFrequency},
    {"CloudNoiseAmplitude", kCloudNoiseAmplitude},
    {"CloudNoiseSpeed", kCloudNoiseSpeed},
    {"CloudPermSampler", kCloudPermSampler},
    {"CloudGradSampler", kCloudGradSampler},
    {"CloudNoiseOctaves", kCloudNoiseOctaves},
    {"CloudsLightViewAdjProjMat", kCloudsLightViewAdjProjMat},
    {"cloudsmap", kCloudsMap},
    {"CloudTransparency", kCloudTransparency},
    {"sourceCloudMap", kSourceCloudMap},
    {"CloudSampleSettings", kCloudSampleSettings},
    {"CloudNoiseLevel", kCloudNoiseLevel},
    {"CloudHeightMap", kCloudHeightMap},
    {"CloudNormalMapUncompressed", kCloudNormalMapUncompressed},
    {"CloudNormalMap", kCloudNormalMap},
    {"CloudDetailScale", kCloudDetailScale},
    {"CloudShadowOffset", kCloudShadowOffset},
};

// The CLOUD symbol provider: maps the table into every symbol manager.
using CLOUDSymbolProvider = ZUtils::SymbolTableProvider<kBindings>;

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<CLOUDSymbolProvider>> sSymbols(
    kCLOUDSymbolProviderClass, "HV::CCLOUDSymbolProvider", "CLOUD symbol mappings", "clouds");

} // namespace

} // namespace HV
