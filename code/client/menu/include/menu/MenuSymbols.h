// The symbols of the menu system's pages and commands: a page panel carries its page
// symbol as its command symbol, and the button that opens it carries the same symbol
// as its action.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"

namespace HV {

enum MenuSymbol : uint32_t {
    // "< Main Menu": matches no page, so it closes them all.
    MenuCloseAll = 0,
    MenuPanel = 0x1000007,
    PageMainMenu = 0x10000BD,
    PageView = 0x10000BF,
    PageHelp = 0x10000C0,
    PageDinosaurs = 0x10000C1,
    PageObjectPanel = 0x10000C2,
    SignInWindow = 0x10000C3,
    SignInErrorWindow = 0x10000C4,
    PageTime = 0x10000C5,
    CommandExit = 0x10000C6,
    PageGraphicsSettings = 0x10000C7,
    PageSettings = 0x10000C8,
    PageVideoSettings = 0x10000C9,
    PageAttractModeSettings = 0x10000CA,
    CommandRunBenchmark = 0x10000CE,
    CommandAttractMode = 0x10000CF,
    PageAbout = 0x10000D8,
    PageWhatsCool = 0x10000D9,
    PageWhatsNew = 0x10000DA,
    PageWhatsNext = 0x10000DB,
    PageCredits = 0x10000DC,
    PageDocumentary = 0x10000DD,
    // The time page: "+" for year, month, day, hour, minute, second, then the speed;
    // "-" likewise; the four speeds; "Set to current".
    TimeIncrementYear = 0x10000EA,
    TimeIncrementSpeed = 0x10000F0,
    TimeDecrementYear = 0x10000F1,
    TimeDecrementSpeed = 0x10000F7,
    TimeNormalSpeed = 0x10000F8,
    TimeDaySpeed = 0x10000FB,
    TimeSetToCurrent = 0x10000FC,
    CommandLandscapeLow = 0x10000FD,
    CommandLandscapeMedium = 0x10000FE,
    CommandLandscapeHigh = 0x10000FF,
    // Render switches of the settings pages.
    SwitchAtmosphere = 0x1000029,
    SwitchFreezeOcean = 0x100002C,
    CommandRenderOcean = 0x100002D,
    // The object panel's height scales x 1, x 1.5 and x 2.
    CommandHeightScale1 = 0x10001C7,
    CommandHeightScale2 = 0x10001C9,
    // The sea level: the default, one metre up and down, a hundredth of the
    // displacement span up and down.
    CommandSeaLevelNormal = 0x10001CA,
    CommandSeaLevelUpMetre = 0x10001CB,
    CommandSeaLevelDownMetre = 0x10001CC,
    CommandSeaLevelUpPercent = 0x10001CE,
    CommandSeaLevelDownPercent = 0x10001CF,
    SwitchCompressedMaps = 0x1000187,
    SwitchDebugChunks = 0x10001DA,
    // The supersampling choices "0.5x0.5", "None", "2x2", "3x3".
    CommandSupersamplingHalf = 0x100009C,
    CommandSupersampling3x3 = 0x100009F,
    CommandFilterBilinear = 0x10000E4,
    CommandFilterBicubic = 0x10000E5,
    // The sign-in window's buttons.
    CommandClearSignIn = 0x10000E7,
    CommandSignIn = 0x10000E8,
    CommandShadowsOff = 0x1000100,
    CommandShadowsHigh = 0x1000103,
    CommandAttractProportions = 0x100010A,
    CommandShowcaseMode = 0x100010B,
    CommandWireframe = 0x1000061,
    // The developer page's switches, sliders and readouts.
    CommandLodClampEnable = 0x1000184,
    SliderLodClamp = 0x1000185,
    CommandExtrudeChunkEdges = 0x1000188,
    CommandApplyNoise = 0x10001D9,
    CommandDisplayDetailNoiseGradient = 0x10001FA,
    CommandDisplayDetailNoise = 0x10001FB,
    ReadoutMinimumDistance = 0x100020D,
    SliderMinimumDistance = 0x100020E,
    ReadoutMaxTessellation = 0x100020F,
    SliderMaxTessellation = 0x1000210,
    ReadoutLowLodGradient = 0x1000211,
    SliderLowLodGradient = 0x1000212,
    ReadoutLowLodInflection = 0x1000213,
    SliderLowLodInflection = 0x1000214,
    CommandFunctionFirst = 0x10000E2,
    CommandFunctionSecond = 0x10000E3,
    CommandDetailRender = 0x2000001,
    CommandUpscaleHeightSampleNeighbours = 0x2000002,
    SliderLodTessellation = 0x200004A,
    ReadoutLodTessellation = 0x200004B,
    CommandEditPlanet = 0x2000003,
    CommandEditStar = 0x2000041,
    // The planet editor's height detail switch and rebuild, fractal rebuild and seed.
    TogglePlanetHeightDetail = 0x200002D,
    NoiseHeightDetailRebuildPlanet = 0x2000032,
    RebuildFractalPlanet = 0x200005A,
    RegenerateFractalSeed = 0x200005B,
    // The height detail adjusters of the planet editor ("-" and "+").
    DecrementNoiseHeightDetailFrequency = 0x200002E,
    IncrementNoiseHeightDetailFrequency = 0x200002F,
    DecrementNoiseHeightDetailAmplitude = 0x2000030,
    IncrementNoiseHeightDetailAmplitude = 0x2000031,
    DecrementNoiseHeightDetailRange = 0x2000034,
    IncrementNoiseHeightDetailRange = 0x2000035,
    PageDeveloperSettings = 0x2000036,
    // The atmosphere adjusters of the planet editor ("-" and "+"), and its switch.
    DecrementAtmosphereMieScatteringConstant = 0x200001A,
    IncrementAtmosphereMieScatteringConstant = 0x200001B,
    DecrementAtmosphereMiePhaseConstant = 0x200001C,
    IncrementAtmosphereMiePhaseConstant = 0x200001D,
    DecrementAtmosphereRayleighScatteringConstant = 0x200001E,
    IncrementAtmosphereRayleighScatteringConstant = 0x200001F,
    DecrementAtmosphereColourRed = 0x2000020,
    IncrementAtmosphereColourRed = 0x2000021,
    DecrementAtmosphereColourGreen = 0x2000022,
    IncrementAtmosphereColourGreen = 0x2000023,
    DecrementAtmosphereColourBlue = 0x2000024,
    IncrementAtmosphereColourBlue = 0x2000025,
    DecrementAtmosphereSizeScale = 0x2000026,
    IncrementAtmosphereSizeScale = 0x2000027,
    DecrementAtmosphereSunIllumination = 0x2000028,
    IncrementAtmosphereSunIllumination = 0x2000029,
    DecrementAtmosphereFalloffConstant = 0x200002A,
    IncrementAtmosphereFalloffConstant = 0x200002B,
    TogglePlanetAtmosphere = 0x200002C,
    // The star editor's adjusters ("+" and "-").
    IncrementStarSurfaceBrightness = 0x2000042,
    DecrementStarSurfaceBrightness = 0x2000043,
    IncrementStarSurfaceNoiseScale = 0x2000044,
    DecrementStarSurfaceNoiseScale = 0x2000045,
    IncrementStarSurfaceNoiseSpeed = 0x2000046,
    DecrementStarSurfaceNoiseSpeed = 0x2000047,
    IncrementStarSurfaceNoiseMultiplier = 0x2000048,
    DecrementStarSurfaceNoiseMultiplier = 0x2000049,
    CommandFrameRate30 = 0x2000037,
    CommandFrameRate60 = 0x2000038,
    CommandFrameRate0 = 0x2000039,
    CommandHdrOff = 0x200003A,
    CommandHdrHigh = 0x200003D,
    CommandStarsOff = 0x200003E,
    CommandStarsLow = 0x200003F,
    CommandStarsHigh = 0x2000040,
    CommandTessellationLow = 0x200004C,
    CommandTessellationHigh = 0x200004D,
    // The fractal height adjusters of the planet editor ("-" and "+").
    IncrementFractalNoiseFrequency = 0x200004E,
    DecrementFractalNoiseFrequency = 0x200004F,
    IncrementFractalNoiseAmplitude = 0x2000050,
    DecrementFractalNoiseAmplitude = 0x2000051,
    IncrementFractalNoiseHeightRange = 0x2000052,
    DecrementFractalNoiseHeightRange = 0x2000053,
    IncrementFractalMinimumHeight = 0x2000054,
    DecrementFractalMinimumHeight = 0x2000055,
    IncrementFractalMaximumHeight = 0x2000056,
    DecrementFractalMaximumHeight = 0x2000057,
    IncrementFractalIterations = 0x2000058,
    DecrementFractalIterations = 0x2000059,
};

// The menu system's own block: symbols 0x2000001 to 0x200007E, named by the symbol
// provider ("HV::CHUISymbolProvider") for the symbol manager.
inline constexpr uint32_t kMenuSymbolBlock = 0x2000000;
inline constexpr uint32_t kMenuSymbolCount = 126;
inline constexpr ZUtils::UUID kMenuSymbolProviderClass =
    ZUtils::UUID::literal("{6512B7A6-103F-11E1-B250-90FBA6984601}");

} // namespace HV
