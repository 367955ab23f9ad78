#include "STARSSymbolProvider.h"

#include "stars/StarsSymbols.h"
#include "zutils/SymbolBindings.h"

namespace HV {

namespace {

constexpr ZUtils::SymbolBinding kBindings[] = {
    {"StarSurfaceCurrentTime", kStarSurfaceCurrentTime},
    {"StarSurfaceNoiseSpeed", kStarSurfaceNoiseSpeed},
    {"StarSurfaceNoiseScale", kStarSurfaceNoiseScale},
    {"StarSurfaceNoiseMultiplier", kStarSurfaceNoiseMultiplier},
    {"StarSurfaceBrightness", kStarSurfaceBrightness},
    {"StarSurfaceColour", kStarSurfaceColour},
    {"permsampler", kStarPermSampler},
    {"gradsampler", kStarGradSampler},
    {"StarSurfaceBaseColour", kStarSurfaceBaseColour},
    {"StarSurfaceNoiseOctaves", kStarSurfaceNoiseOctaves},
    {"StarSurfaceDisplacementRange", kStarSurfaceDisplacementRange},
};

} // namespace

ZUtils::Result STARSSymbolProvider::addSymbols(ZUtils::SymbolManager* manager)
{
    return ZUtils::mapSymbols(manager, kBindings);
}

} // namespace HV
