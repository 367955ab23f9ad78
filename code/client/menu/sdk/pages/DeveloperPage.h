// The developer page: the planet manager's level-of-detail values as sliders with
// readouts, its debugging switches as toggle buttons, the frame-rate clamp, the
// height extrapolation and the two functions; shown only in developer mode.
#pragma once

#include <stdint.h>

#include <functional>

#include "MenuContext.h"

namespace HV {

class DeveloperPage {
public:
    // `landscapeChanged` runs after a slider moved the planet manager's values;
    // `restoreLandscape` applies the saved landscape detail again.
    DeveloperPage(MenuContext& menu, std::function<void()> landscapeChanged, std::function<void()> restoreLandscape);

    void build();
    // The readouts, the marks of the extrapolation and the frame-rate clamp, and the
    // debug chunks switch off.
    void apply();
    // The readouts, sliders and switch labels from the planet manager.
    void refreshReadouts();

private:
    ZUtils::Result planetSwitchCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The two detail noise displays, each turning the other off.
    ZUtils::Result detailNoiseCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result lodSliderCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result filterCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    ZUtils::Result frameRateCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // "Rebuild Planets": every planet built anew; "Restore Detail": the saved landscape
    // detail preset in force again.
    ZUtils::Result functionCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // A slider row's slider with its range and notches.
    void addSlider(UIControlContainer* container, uint32_t symbol, float minimum, float maximum, float step,
                   float snap);
    void refreshFilterMarks();
    void refreshFrameRateMarks();

    MenuContext& mMenu;
    std::function<void()> mLandscapeChanged;
    std::function<void()> mRestoreLandscape;
    bool mRefreshingReadouts = false;
};

} // namespace HV
