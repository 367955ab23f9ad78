// The host palette (ZStudio::Palette): the colours of the items that the editors draw,
// with their defaults, one palette for the host's lifetime (kHostPaletteClass, a
// singleton of the host that the user-interface service hands out). The host changes a
// colour with setColor (its preferences); each change is sent from the palette as
// kPaletteChangedMessage. It offers no colour preferences of its own.
#pragma once

#include <utility>
#include <vector>

#include "zsdescriptions/HostPalette.h"
#include "zutils/Implement.h"

namespace ZStudioHost {

inline constexpr ZUtils::UUID kHostPaletteClass = ZUtils::UUID::literal("{5C2E8A42-7D3B-4F19-A6E2-0B94C1D7E385}");

class HostPaletteImpl final : public ZUtils::Implement<ZStudio::Palette> {
public:
    HostPaletteImpl();

    ZUtils::Result getColor(const ZUtils::UUID& id, ZMath::Vec4f* out) override;
    ZUtils::Result getColorPreference(const ZUtils::UUID& id, ZUtils::Unknown** out) override;

    // The colour of an id the palette holds (0x80000003 for another); the change is
    // sent when the colour is a new one.
    ZUtils::Result setColor(const ZUtils::UUID& id, const ZMath::Vec4f& colour);

private:
    ZMath::Vec4f* find(const ZUtils::UUID& id);

    std::vector<std::pair<ZUtils::UUID, ZMath::Vec4f>> mColours;
};

} // namespace ZStudioHost
