#include "STARSSymbolProvider.h"

#include "stars/StarsSymbols.h"

namespace HV {

namespace {

struct Binding {
    const char* name;
    uint32_t id;
};

constexpr Binding kBindings[] = {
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
    for (const Binding& binding : kBindings)
        manager->map(binding.name, binding.id);
    return ZUtils::kSuccess;
}

} // namespace HV
