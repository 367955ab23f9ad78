// The settings pages: Settings, Video Settings with a choice per display mode, Attract
// Mode Settings with the proportions slider and Graphics Settings with the rows of
// choices; the saved values of section "Halvoran2" applied at start and the check
// marks brought in line with the engine's state.
#pragma once

#include <stdint.h>

#include "DeveloperPage.h"
#include "MenuContext.h"

namespace ZRender {
class ShaderProfile;
}

namespace HV {

class SettingsPages {
public:
    SettingsPages(MenuContext& menu, DeveloperPage& developer);

    // The Settings, Video Settings and Attract Mode Settings pages.
    void build();
    // The Graphics Settings page.
    void buildGraphics();
    // Applies the saved settings to the engine and sets the settings' check marks.
    void apply();
    // Applies the landscape detail preset of the symbol (Low, Medium or High) to the
    // planet manager, saves its number when `save` and it differs from the saved one,
    // and checks the item of the preset in force.
    void setLandscapeDetail(uint32_t symbol, bool save);
    // The saved landscape detail applied again when it is Medium or High.
    void reapplyLandscapeDetail();
    // The saved landscape detail applied again, whichever it is.
    void restoreLandscapeDetail();
    // The check marks of the landscape detail (an item when the planet manager holds its
    // preset exactly) and of the display modes.
    void refreshLandscapeMarks();
    void refreshResolutionMarks();

private:
    ZUtils::Result landscapeDetailCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result tessellationCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result shadowCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result hdrCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The star field's batch level of "Off", "Low" or "High".
    ZUtils::Result starsCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result renderSwitchCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result supersamplingCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result attractProportionsCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result showcaseCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result resolutionCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    void refreshTessellationMarks();
    void refreshShadowMarks();
    void refreshHdrMarks();
    void refreshStarMarks();
    // The proportions slider and the showcase item, from the attract shot selector.
    void refreshAttractMarks();
    // Shadows off (0), or on at level 1 to 3, on the planet manager's shadow sets.
    void applyShadowLevel(uint32_t level);
    // The render switches: the main shader profile's variables, or with `dataCreators`
    // those of the data creators' profile; null when the render helper has none.
    static ZUtils::Ptr<ZRender::ShaderProfile> switchSet(bool dataCreators);
    // The symbol of the name "Resolution%d" of the display mode's index.
    static uint32_t resolutionSymbol(uint32_t index);

    MenuContext& mMenu;
    DeveloperPage& mDeveloper;
};

} // namespace HV
