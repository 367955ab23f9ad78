// The main menu's commands: the page commands, the actions, "< Main Menu" and the
// settings.
#include "HalvoranUIImpl.h"
#include "menu/MenuSymbols.h"

namespace HV {

void HalvoranUIImpl::registerMenuCommands()
{
    const MenuCommand::Handler page = &HalvoranUIImpl::openPageCommand;
    struct Row {
        const char* label;
        uint32_t symbol;
        MenuCommand::Handler handler;
    };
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
    };
    for (const Row& row : rows)
        addMenuCommand(row.label, row.symbol, row.handler);
    for (uint32_t symbol = IncrementFractalNoiseFrequency; symbol <= DecrementFractalIterations; ++symbol)
        addMenuCommand((symbol - IncrementFractalNoiseFrequency) % 2 == 0 ? "+" : "-", symbol,
                       &HalvoranUIImpl::fractalCommand);
    for (uint32_t minus :
         {DecrementNoiseHeightDetailFrequency, DecrementNoiseHeightDetailAmplitude, DecrementNoiseHeightDetailRange}) {
        addMenuCommand("-", minus, &HalvoranUIImpl::heightDetailCommand);
        addMenuCommand("+", minus + 1, &HalvoranUIImpl::heightDetailCommand);
    }
}

} // namespace HV
