// The main menu's commands: the page commands, the actions, "< Main Menu" and the
// settings.
#include "HalvoranUIImpl.h"
#include "menu/MenuSymbols.h"

namespace HV {

// Fills the command table in three ways: a list of rows for commands with their own label, loops
// over parallel runs of symbols, and loops over runs where plus and minus take turns. The loops
// depend on the order of the symbols in MenuSymbols.h, so a symbol inserted or moved there can
// shift labels and handlers here. MenuContext::makeButton takes a button's text from the table at
// the moment the button is made, so a command has to be registered before its button.
void HalvoranUIImpl::registerMenuCommands()
{
    // One handler serves the page rows and "< Main Menu"; it is passed the symbol, which tells it
    // what was asked for.
    const MenuCommand::Handler page = &HalvoranUIImpl::openPageCommand;
    // The symbol identifies a row, not the label: "Low" stands for landscape detail, tessellation
    // and stars alike. Two rows with the same symbol would leave only the later one, as
    // MenuContext::addCommand overwrites.
    struct Row {
        const char* label;
        uint32_t symbol;
        MenuCommand::Handler handler;
    };
    // Three rows reach their symbol by an offset: the minute and hour speeds are TimeNormalSpeed +
    // 1 and + 2, and the 1.5 height scale is CommandHeightScale1 + 1. A new symbol placed right
    // behind either base would take over those numbers.
    const Row rows[] = {
        {"Exit", CommandExit, &HalvoranUIImpl::exitCommand},
        {"Main Menu", PageMainMenu, page},
        {"Graphics Settings >", PageGraphicsSettings, page},
        {"Developer Settings >", PageDeveloperSettings, page},
        {"Settings >", PageSettings, page},
        {"Video Settings >", PageVideoSettings, page},
        {"Attract Mode Settings >", PageAttractModeSettings, page},
        {"View >", PageView, page},
        {"Help >", PageHelp, page},
        {"Dinosaurs >", PageDinosaurs, page},
        {"About Halvoran >", PageAbout, page},
        {"Credits >", PageCredits, page},
        {"Documentary >", PageDocumentary, page},
        {"Run benchmark", CommandRunBenchmark, &HalvoranUIImpl::runModeCommand},
        {"Attract mode", CommandAttractMode, &HalvoranUIImpl::runModeCommand},
        {"Time >", PageTime, page},
        {"What's Cool In Halvoran >", PageWhatsCool, page},
        {"What's New In Halvoran >", PageWhatsNew, page},
        {"What's Next In Halvoran >", PageWhatsNext, page},
        {"< Main Menu", MenuCloseAll, page},
        {"Low", CommandLandscapeLow, &HalvoranUIImpl::landscapeDetailCommand},
        {"Medium", CommandLandscapeMedium, &HalvoranUIImpl::landscapeDetailCommand},
        {"High", CommandLandscapeHigh, &HalvoranUIImpl::landscapeDetailCommand},
        {"Edit Planet (experimental)", CommandEditPlanet, &HalvoranUIImpl::editPlanetCommand},
        {"Set to current", TimeSetToCurrent, &HalvoranUIImpl::timeSpeedCommand},
        {"Normal speed", TimeNormalSpeed, &HalvoranUIImpl::timeSpeedCommand},
        {"One minute per second", TimeNormalSpeed + 1, &HalvoranUIImpl::timeSpeedCommand},
        {"One hour per second", TimeNormalSpeed + 2, &HalvoranUIImpl::timeSpeedCommand},
        {"One day per second", TimeDaySpeed, &HalvoranUIImpl::timeSpeedCommand},
        {"Wireframe", CommandWireframe, &HalvoranUIImpl::planetSwitchCommand},
        {"Extrude Chunk Edges", CommandExtrudeChunkEdges, &HalvoranUIImpl::planetSwitchCommand},
        {"DetailRender", CommandDetailRender, &HalvoranUIImpl::planetSwitchCommand},
        {"UpscaleHeightSampleNeighbours", CommandUpscaleHeightSampleNeighbours, &HalvoranUIImpl::planetSwitchCommand},
        {"PlanetApplyNoise", CommandApplyNoise, &HalvoranUIImpl::planetSwitchCommand},
        {"LODClampEnable", CommandLodClampEnable, &HalvoranUIImpl::planetSwitchCommand},
        {"Display Detail Noise Gradient", CommandDisplayDetailNoiseGradient, &HalvoranUIImpl::detailNoiseCommand},
        {"Display Detail Noise", CommandDisplayDetailNoise, &HalvoranUIImpl::detailNoiseCommand},
        {"Tessellation:", SliderLodTessellation, &HalvoranUIImpl::lodSliderCommand},
        {"Minimum Dstance:", SliderMinimumDistance, &HalvoranUIImpl::lodSliderCommand},
        {"Scale:", SliderMaxTessellation, &HalvoranUIImpl::lodSliderCommand},
        {"low LOD response:", SliderLowLodGradient, &HalvoranUIImpl::lodSliderCommand},
        {"low LOD boundary:", SliderLowLodInflection, &HalvoranUIImpl::lodSliderCommand},
        {"LODClamp", SliderLodClamp, &HalvoranUIImpl::lodSliderCommand},
        {"Scale x 1", CommandHeightScale1, &HalvoranUIImpl::heightScaleCommand},
        {"Scale x 1.5", CommandHeightScale1 + 1, &HalvoranUIImpl::heightScaleCommand},
        {"Scale x 2", CommandHeightScale2, &HalvoranUIImpl::heightScaleCommand},
        {"Normal", CommandSeaLevelNormal, &HalvoranUIImpl::seaLevelCommand},
        {"+1m", CommandSeaLevelUpMetre, &HalvoranUIImpl::seaLevelCommand},
        {"-1m", CommandSeaLevelDownMetre, &HalvoranUIImpl::seaLevelCommand},
        {"+1% Height", CommandSeaLevelUpPercent, &HalvoranUIImpl::seaLevelCommand},
        {"-1% Height ", CommandSeaLevelDownPercent, &HalvoranUIImpl::seaLevelCommand},
        {"Render ocean", CommandRenderOcean, &HalvoranUIImpl::oceanSwitchCommand},
        {"toggleOcean", TogglePlanetOcean, &HalvoranUIImpl::oceanSwitchCommand},
        {"rebuildmaps", CloudsRebuildBaseMaps, &HalvoranUIImpl::rebuildCloudMapsCommand},
        {"Edit Star (experimental)", CommandEditStar, &HalvoranUIImpl::editStarCommand},
        {"toogleAtmosphere", TogglePlanetAtmosphere, &HalvoranUIImpl::atmosphereSwitchCommand},
        {"toggleNoiseHeight", TogglePlanetHeightDetail, &HalvoranUIImpl::heightDetailSwitchCommand},
        {"rebuildPlanet", NoiseHeightDetailRebuildPlanet, &HalvoranUIImpl::rebuildPlanetCommand},
        {"RebuildPlanet", RebuildFractalPlanet, &HalvoranUIImpl::rebuildFractalCommand},
        {"RegenerateFractalSeed", RegenerateFractalSeed, &HalvoranUIImpl::regenerateSeedCommand},
        {"Sign In", CommandSignIn, &HalvoranUIImpl::signInCommand},
        {"Clear", CommandClearSignIn, &HalvoranUIImpl::clearSignInCommand},
        {"Atmosphere", SwitchAtmosphere, &HalvoranUIImpl::renderSwitchCommand},
        {"Freeze ocean", SwitchFreezeOcean, &HalvoranUIImpl::renderSwitchCommand},
        {"DXT5 Compressed Maps", SwitchCompressedMaps, &HalvoranUIImpl::renderSwitchCommand},
        {"Debug Chunks", SwitchDebugChunks, &HalvoranUIImpl::renderSwitchCommand},
        {"Low", CommandTessellationLow, &HalvoranUIImpl::tessellationCommand},
        {"High", CommandTessellationHigh, &HalvoranUIImpl::tessellationCommand},
        {"Bilinear", CommandFilterBilinear, &HalvoranUIImpl::filterCommand},
        {"Bicubic", CommandFilterBicubic, &HalvoranUIImpl::filterCommand},
        {"Frame Rate 30", CommandFrameRate30, &HalvoranUIImpl::frameRateCommand},
        {"Frame Rate 60", CommandFrameRate60, &HalvoranUIImpl::frameRateCommand},
        {"Frame Rate 0 (no vsync)", CommandFrameRate0, &HalvoranUIImpl::frameRateCommand},
        {"Attract Mode Proportions", CommandAttractProportions, &HalvoranUIImpl::attractProportionsCommand},
        {"Showcase Mode", CommandShowcaseMode, &HalvoranUIImpl::showcaseCommand},
        {"Off", CommandStarsOff, &HalvoranUIImpl::starsCommand},
        {"Low", CommandStarsLow, &HalvoranUIImpl::starsCommand},
        {"High", CommandStarsHigh, &HalvoranUIImpl::starsCommand},
    };
    // The labels are string literals, so their text outlives this local table.
    for (const Row& row : rows)
        addMenuCommand(row.label, row.symbol, row.handler);
    // Both ends are included, so TimeIncrementSpeed gets its command too: if it lay 6 above
    // TimeIncrementYear, i would run from 0 to 6 and make seven pairs. The difference is unsigned
    // and would wrap to a huge count if the speed symbol came before the year.
    for (uint32_t i = 0; i <= TimeIncrementSpeed - TimeIncrementYear; ++i) {
        addMenuCommand("+", TimeIncrementYear + i, &HalvoranUIImpl::timeCommand);
        // The same offset is used from TimeDecrementYear, so the decrement symbols must follow the
        // order of the increment symbols without gaps.
        addMenuCommand("-", TimeDecrementYear + i, &HalvoranUIImpl::timeCommand);
    }
    // The position in the array is the offset from the "Off" symbol. With i = 2, "Medium" goes to
    // CommandShadowsOff + 2 and to CommandHdrOff + 2, so both runs need four symbols in this
    // order.
    const char* const levels[4] = {"Off", "Low", "Medium", "High"};
    for (uint32_t i = 0; i < 4; ++i) {
        addMenuCommand(levels[i], CommandShadowsOff + i, &HalvoranUIImpl::shadowCommand);
        addMenuCommand(levels[i], CommandHdrOff + i, &HalvoranUIImpl::hdrCommand);
    }
    // This run starts at the half size, not at the neutral setting: "None" belongs to
    // CommandSupersamplingHalf + 1.
    const char* const supersampling[4] = {"0.5x0.5", "None", "2x2", "3x3"};
    for (uint32_t i = 0; i < 4; ++i)
        addMenuCommand(supersampling[i], CommandSupersamplingHalf + i, &HalvoranUIImpl::supersamplingCommand);
    // Increment and decrement symbols alternate from here on, and the parity of the offset picks
    // the sign. This run opens with an increment: offset 0 is "+", offset 1 is "-", offset 2 is
    // "+" again. A single symbol added without its partner would flip the signs of those behind
    // it.
    for (uint32_t symbol = IncrementFractalNoiseFrequency; symbol <= DecrementFractalIterations; ++symbol)
        addMenuCommand((symbol - IncrementFractalNoiseFrequency) % 2 == 0 ? "+" : "-", symbol,
                       &HalvoranUIImpl::fractalCommand);
    // This run opens with a decrement, so the signs are the other way round: even offsets are "-",
    // odd ones "+". The sign is only the button's text; the handler is given the symbol.
    for (uint32_t symbol = DecrementAtmosphereMieScatteringConstant; symbol <= IncrementAtmosphereFalloffConstant;
         ++symbol)
        addMenuCommand((symbol - DecrementAtmosphereMieScatteringConstant) % 2 == 0 ? "-" : "+", symbol,
                       &HalvoranUIImpl::atmosphereCommand);
    // An increment comes first again, so even offsets are "+". The loop includes the last symbol,
    // the decrement that closes the final pair.
    for (uint32_t symbol = IncrementStarSurfaceBrightness; symbol <= DecrementStarSurfaceNoiseMultiplier; ++symbol)
        addMenuCommand((symbol - IncrementStarSurfaceBrightness) % 2 == 0 ? "+" : "-", symbol,
                       &HalvoranUIImpl::starCommand);
    // Decrement first, as in the atmosphere run. One handler covers the whole range, from the deep
    // colour to the wave length, and has to tell the values apart by symbol.
    for (uint32_t symbol = DecrementOceanDeepColourRed; symbol <= IncrementOceanWaveLength; ++symbol)
        addMenuCommand((symbol - DecrementOceanDeepColourRed) % 2 == 0 ? "-" : "+", symbol,
                       &HalvoranUIImpl::oceanCommand);
    // Increment first. The first and last symbols name the bounds, so a pair added between them is
    // registered without a change here, while one added outside them is not.
    for (uint32_t symbol = IncrementJovianNoiseFrequency; symbol <= DecrementJovianNoiseOctaves; ++symbol)
        addMenuCommand((symbol - IncrementJovianNoiseFrequency) % 2 == 0 ? "+" : "-", symbol,
                       &HalvoranUIImpl::jovianCommand);
    // Increment first; the height opens the run and the blue part of the colour closes it.
    for (uint32_t symbol = IncrementCloudsHeight; symbol <= DecrementCloudsColourBlue; ++symbol)
        addMenuCommand((symbol - IncrementCloudsHeight) % 2 == 0 ? "+" : "-", symbol, &HalvoranUIImpl::cloudsCommand);
    // These pairs are listed by their minus symbol instead of being walked as one range, so a new
    // height detail value needs its own entry here.
    for (uint32_t minus :
         {DecrementNoiseHeightDetailFrequency, DecrementNoiseHeightDetailAmplitude, DecrementNoiseHeightDetailRange}) {
        addMenuCommand("-", minus, &HalvoranUIImpl::heightDetailCommand);
        // The plus symbol must directly follow its minus symbol: three entries in the list make
        // six commands.
        addMenuCommand("+", minus + 1, &HalvoranUIImpl::heightDetailCommand);
    }
}

} // namespace HV
