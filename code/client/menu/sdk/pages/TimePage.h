// The time page: the simulated date's year, month, day, hour, minute and second and
// the simulation speed, each with its readout and a "-" and a "+" button; the current
// time and four set speeds; all on the date service.
#pragma once

#include <stdint.h>

#include <vector>

#include "MenuContext.h"

namespace HV {

class TimePage {
public:
    explicit TimePage(MenuContext& menu);

    void build();
    // Writes the simulated date and speed into the readouts while the page shows.
    void refreshReadouts();
    // Year, month, day, hour, minute, second and simulation speed.
    const std::vector<ZUtils::Ptr<UILabel>>& readouts() const { return mReadouts; }

private:
    // A step of a calendar part or of the speed up or down.
    ZUtils::Result timeCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // A speed, or the current time.
    ZUtils::Result timeSpeedCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // A row of a caption, a value label (returned), a "-" and a "+" button; the row is
    // `width` wide when that is not 0.
    ZUtils::Ptr<UILabel> addTimeRow(UIControlContainer* container, const char* caption, uint32_t minus, uint32_t plus,
                                    float width);

    MenuContext& mMenu;
    std::vector<ZUtils::Ptr<UILabel>> mReadouts;
};

} // namespace HV
