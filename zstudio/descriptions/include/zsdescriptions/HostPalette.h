// The editor host's palette: the colours the editors draw with, each known by its
// colour id. The host's user-interface service (kInterfaceCommandServiceClass) hands it
// out through PaletteSource. When a colour changes, the palette sends
// kPaletteChangedMessage from itself (interface id Palette::kIID) with the colour id in
// kPaletteColourField and the new colour, a Vec4f, in kNewValueField.
//
//     ZUtils::Ptr<ZStudio::PaletteSource> source(ZStudio::kInterfaceCommandServiceClass);
//     ZUtils::Ptr<ZStudio::Palette> palette;
//     ZMath::Vec4f line;
//     if (source && ZUtils::succeeded(source->getPalette(palette.put())))
//         palette->getColor(ZStudio::kLineColour[0], &line);
#pragma once

#include <stdint.h>

#include "zmath/Vec4f.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class Palette : public ZUtils::Unknown {
public:
    Z_INTERFACE(Palette, ZUtils::Unknown, "{9A60B5C5-9101-11DA-8CCC-00FFC29517CE}");
    // The colour (red, green, blue, alpha, each 0 to 1); 0x80000003 for an unknown id.
    virtual ZUtils::Result getColor(const ZUtils::UUID& id, ZMath::Vec4f* out) = 0;
    // The colour's preference, with a reference; 0x80000003 for an unknown id, and
    // kNotImplemented from a palette that offers none.
    virtual ZUtils::Result getColorPreference(const ZUtils::UUID& id, ZUtils::Unknown** out) = 0;
};

// What answers it holds a palette and hands it out with a reference.
class PaletteSource : public ZUtils::Unknown {
public:
    Z_INTERFACE(PaletteSource, ZUtils::Unknown, "{5C2E8A41-7D3B-4F19-A6E2-0B94C1D7E385}");
    virtual ZUtils::Result getPalette(Palette** out) = 0;
};

inline constexpr uint32_t kPaletteColourField = 0x60040;

// The host palette's colours of the items the editors draw, by display state (0
// normal, 1 selected, 2 under the pointer): their lines, fills and texts.
inline constexpr ZUtils::UUID kLineColour[3] = {ZUtils::UUID::literal("{7228EEF9-9D72-11DA-8CCC-00FFC29517CE}"),
                                                ZUtils::UUID::literal("{7228EEFC-9D72-11DA-8CCC-00FFC29517CE}"),
                                                ZUtils::UUID::literal("{7228EEFF-9D72-11DA-8CCC-00FFC29517CE}")};
inline constexpr ZUtils::UUID kFillColour[3] = {ZUtils::UUID::literal("{7228EEFA-9D72-11DA-8CCC-00FFC29517CE}"),
                                                ZUtils::UUID::literal("{7228EEFD-9D72-11DA-8CCC-00FFC29517CE}"),
                                                ZUtils::UUID::literal("{7228EF00-9D72-11DA-8CCC-00FFC29517CE}")};
inline constexpr ZUtils::UUID kTextColour[2] = {ZUtils::UUID::literal("{7228EEFB-9D72-11DA-8CCC-00FFC29517CE}"),
                                                ZUtils::UUID::literal("{7228EEFE-9D72-11DA-8CCC-00FFC29517CE}")};

} // namespace ZStudio
