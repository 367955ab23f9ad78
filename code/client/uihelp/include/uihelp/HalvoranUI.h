// The menu system object (class "HV::CHalvoranUI", a singleton made by class id): the
// one table through which the start-up, the navigator, the content manager, the
// documentary manager, the keyboard device and the label reach the menu.
//
// Names other parts use: "set the fade level to 1 at once" is showMenu; "bring it to
// 0 over one second after re-applying the landscape detail" is hideMenu; isFading
// (the fade level above 0) is isMenuVisible; "told that the target changed" is
// targetChanged; "toggle the help page" is toggleHelp.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace HV {

class Clickable;
class Navigator;

class HalvoranUI : public ZUtils::Unknown {
public:
    Z_INTERFACE(HalvoranUI, ZUtils::Unknown, "{90FDA768-7B2B-11DC-9900-0019D1030FFD}");

    // Keeps the navigator (the start-up, once the navigator is ready).
    virtual void setNavigator(Navigator* navigator) = 0;
    // The navigator with a reference; kFailure and null when none is set.
    virtual ZUtils::Result getNavigator(Navigator** out) = 0;
    // The navigator's current clickable changed (the argument is not used).
    virtual ZUtils::Result targetChanged(Clickable* clickable) = 0;
    // Hides every page when the help page is shown, else toggles the help page.
    virtual void toggleHelp() = 0;
    // The documentary manager's documentary at `index` came or went.
    virtual void addDocumentary(int32_t index) = 0;
    virtual void removeDocumentary(int32_t index) = 0;
    // The menu's fade level to 1 at once.
    virtual ZUtils::Result showMenu() = 0;
    // Re-applies the stored landscape detail, then fades the menu to 0 over one second.
    virtual void hideMenu() = 0;
    // While the menu's fade level is above 0.
    virtual bool isMenuVisible() = 0;
    // The loading indication ("Building Simulation") shown at once and kept while the
    // navigator loads; hidden, it follows the target planet's build again.
    virtual void showLoadingIndication() = 0;
    virtual void hideLoadingIndication() = 0;
    // The loading indication names no subject any more.
    virtual void clearBannerSubject() = 0;
    // The stored landscape detail ("LanscapeDetail" of section "Halvoran2") applied
    // again when it is Medium or High.
    virtual void reapplyLandscapeDetail() = 0;
};

inline constexpr ZUtils::UUID kHalvoranUIClass = ZUtils::UUID::literal("{A5F9B745-774F-11DC-9900-0019D1030FFD}");

} // namespace HV
