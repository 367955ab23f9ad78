// Names the menu system's own block of command symbols for the symbol manager: row n
// of the table (counting from 1) is the symbol 0x2000000 + n.
#include "menu/MenuSymbols.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// Hands the menu's command names and numbers to a symbol manager: a provider object, reachable
// through the factory registration at the end, walks this table once and maps each name to a
// number taken from its position alone. Inserting, removing or moving a row in the middle
// therefore renumbers the rows after it and breaks their match with the constants the pages use,
// so new names belong at the end. The list holds 126 names, the last being 0x200007E. More names
// than kMenuSymbolCount do not compile; fewer leave null pointers in the last places, which the
// loop would pass on.
constexpr const char* kMenuSymbolNames[kMenuSymbolCount] = {
    // 0x2000001
    "DetailRender",
    "UpscaleHeightSampleNeighbours",
    "EditPlanet",
    // 0x2000004
    "DecrementOceanDeepColourRed",
    "IncrementOceanDeepColourRed",
    "DecrementOceanDeepColourGreen",
    "IncrementOceanDeepColourGreen",
    "DecrementOceanDeepColourBlue",
    "IncrementOceanDeepColourBlue",
    "DecrementOceanShallowColourRed",
    "IncrementOceanShallowColourRed",
    "DecrementOceanShallowColourGreen",
    "IncrementOceanShallowColourGreen",
    "DecrementOceanShallowColourBlue",
    "IncrementOceanShallowColourBlue",
    "DecrementOceanOpacity",
    "IncrementOceanOpacity",
    "DecrementOceanRefractionIndex",
    "IncrementOceanRefractionIndex",
    "DecrementOceanWaveAmplitude",
    "IncrementOceanWaveAmplitude",
    "DecrementOceanWaveAmplitudeDistribution",
    "IncrementOceanWaveAmplitudeDistribution",
    "DecrementOceanWaveLength",
    "IncrementOceanWaveLength",
    // 0x200001A
    "DecrementAtmosphereMieScatteringConstant",
    "IncrementAtmosphereMieScatteringConstant",
    "DecrementAtmosphereMiePhaseConstant",
    "IncrementAtmosphereMiePhaseConstant",
    "DecrementAtmosphereRayleighScatteringConstant",
    "IncrementAtmosphereRayleighScatteringConstant",
    "DecrementAtmosphereColourRed",
    "IncrementAtmosphereColourRed",
    "DecrementAtmosphereColourGreen",
    "IncrementAtmosphereColourGreen",
    "DecrementAtmosphereColourBlue",
    "IncrementAtmosphereColourBlue",
    "DecrementAtmosphereSizeScale",
    "IncrementAtmosphereSizeScale",
    "DecrementAtmosphereSunIllumination",
    "IncrementAtmosphereSunIllumination",
    "DecrementAtmosphereFalloffConstant",
    "IncrementAtmosphereFalloffConstant",
    // 0x200002C
    "TogglePlanetAtmosphere",
    "TogglePlanetHeightDetail",
    "DecrementNoiseHeightDetailFrequency",
    "IncrementNoiseHeightDetailFrequency",
    "DecrementNoiseHeightDetailAmplitude",
    "IncrementNoiseHeightDetailAmplitude",
    "NoiseHeightDetailRebuildPlanet",
    "TogglePlanetOcean",
    "DecrementNoiseHeightDetailRange",
    "IncrementNoiseHeightDetailRange",
    // 0x2000036
    "DeveloperMenu",
    "SetFrameRate30",
    "SetFrameRate60",
    "SetFrameRate0",
    "HDROff",
    "HDRLow",
    "HDRMedium",
    "HDRHigh",
    "StarsOff",
    "StarsLow",
    "StarsHigh",
    "EditStar",
    // 0x2000042
    "IncrementStarSurfaceBrightness",
    "DecrementStarSurfaceBrightness",
    "IncrementStarSurfaceNoiseScale",
    "DecrementStarSurfaceNoiseScale",
    "IncrementStarSurfaceNoiseSpeed",
    "DecrementStarSurfaceNoiseSpeed",
    "IncrementStarSurfaceNoiseMultiplier",
    "DecrementStarSurfaceNoiseMultiplier",
    // 0x200004A
    "SetLODTessellation",
    "LODTessellation",
    "mesh_tessellation_low",
    "mesh_tessellation_high",
    // 0x200004E
    "IncrementFractalNoiseFrequency",
    "DecrementFractalNoiseFrequency",
    "IncrementFractalNoiseAmplitude",
    "DecrementFractalNoiseAmplitude",
    "IncrementFractalNoiseHeightRange",
    "DecrementFractalNoiseHeightRange",
    "IncrementFractalMinimumHeight",
    "DecrementFractalMinimumHeight",
    "IncrementFractalMaximumHeight",
    "DecrementFractalMaximumHeight",
    "IncrementFractalIterations",
    "DecrementFractalIterations",
    "RebuildFractalPlanet",
    "RegenerateFractalSeed",
    // 0x200005C
    "IncrementJovianNoiseFrequency",
    "DecrementJovianNoiseFrequency",
    "IncrementJovianNoiseAmplitude",
    "DecrementJovianNoiseAmplitude",
    "IncrementJovianNoiseSpeed",
    "DecrementJovianNoiseSpeed",
    "IncrementJovianNoiseOctaves",
    "DecrementJovianNoiseOctaves",
    // 0x2000064
    "IncrementCloudsHeight",
    "DecrementCloudsHeight",
    "IncrementCloudsDepth",
    "DecrementCloudsDepth",
    "IncrementCloudsNoiseMinimum",
    "DecrementCloudsNoiseMinimum",
    "IncrementCloudsNoiseFrequency",
    "DecrementCloudsNoiseFrequency",
    "IncrementCloudsNoiseAmplitude",
    "DecrementCloudsNoiseAmplitude",
    "IncrementCloudsNoiseSpeed",
    "DecrementCloudsNoiseSpeed",
    "IncrementCloudsNoiseOctaves",
    "DecrementCloudsNoiseOctaves",
    "IncrementCloudsColourRed",
    "DecrementCloudsColourRed",
    "IncrementCloudsColourGreen",
    "DecrementCloudsColourGreen",
    "IncrementCloudsColourBlue",
    "DecrementCloudsColourBlue",
    "CloudsRebuildBaseMaps",
    // 0x2000079
    "DecrementStarSurfaceNoiseXScale",
    "IncrementStarSurfaceNoiseXScale",
    "DecrementStarSurfaceNoiseYScale",
    "IncrementStarSurfaceNoiseYScale",
    "DecrementStarSurfaceNoiseZScale",
    "IncrementStarSurfaceNoiseZScale",
};

// Keeps no state of its own, so each instance gives the same mapping. The unnamed namespace hides
// the class from other source files, which reach it through the registered class id instead.
class MenuSymbolProvider final : public ZUtils::Implement<ZUtils::SymbolProvider> {
public:
    // Adds the whole block in one call, in table order. The caller must pass a manager that
    // exists, and gets success as the only result.
    ZUtils::Result addSymbols(ZUtils::SymbolManager* manager) override
    {
        // Rows count from 0 but symbols from 1, hence the + 1: row 0, DetailRender, becomes the
        // first number after kMenuSymbolBlock, and row 3, DecrementOceanDeepColourRed, becomes
        // 0x2000004. The base value itself gets no name here. The names are string literals, so
        // the pointers stay valid as long as this module is loaded.
        for (uint32_t row = 0; row < kMenuSymbolCount; ++row)
            manager->map(kMenuSymbolNames[row], kMenuSymbolBlock + row + 1);
        return ZUtils::kSuccess;
    }
};

// Constructed during static initialisation, which is when the class gets registered; no other code
// here names this object. The registered name is a literal, so renaming the C++ class leaves it as
// it is. When this code is linked from a static library, the linker may leave it out unless
// something refers to a symbol in it.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<MenuSymbolProvider>> sSymbols(
    kMenuSymbolProviderClass, "HV::CHUISymbolProvider", "HUI symbol mappings", "menu");

} // namespace

} // namespace HV
