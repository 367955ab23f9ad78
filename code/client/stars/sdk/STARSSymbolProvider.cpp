// The STARS symbol mappings ("HV::CSTARSSymbolProvider"): the names of the star
// surface's shader values at their fixed ids.
#include "stars/StarsSymbols.h"
#include "zutils/SymbolTableProvider.h"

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

// The STARS symbol provider: maps the table into every symbol manager.
using STARSSymbolProvider = ZUtils::SymbolTableProvider<kBindings>;

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<STARSSymbolProvider>> sSymbols(
    kSTARSSymbolProviderClass, "HV::CSTARSSymbolProvider", "STARS symbol mappings", "stars");

} // namespace

} // namespace HV
