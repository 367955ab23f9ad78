// The star editor window of the navigator's current star: its surface brightness and
// noise scale, speed and multiplier, each stepped by its "-" and "+" commands within
// its bounds.
#pragma once

#include <stdint.h>

#include <vector>

#include "MenuContext.h"
#include "planet/Star.h"

namespace HV {

class StarEditor {
public:
    explicit StarEditor(MenuContext& menu);

    void build();
    // Shows the editor for the clickable's star while the window is shown; without a
    // clickable or a star the window is hidden.
    void openStarEditor(Clickable* clickable);

    UIWindow* window() const { return mWindow.get(); }
    // Surface brightness, noise scale, noise speed, noise multiplier.
    const std::vector<ZUtils::Ptr<UILabel>>& labels() const { return mLabels; }

private:
    // "Edit Star": the editor for the navigator's current clickable.
    ZUtils::Result editStarCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result starCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // Writes the edited star's values into the labels.
    void refreshLabels();

    MenuContext& mMenu;
    ZUtils::Ptr<UIWindow> mWindow;
    std::vector<ZUtils::Ptr<UILabel>> mLabels;
    ZUtils::Ptr<Star> mEditedStar;
};

} // namespace HV
