// The diagram palette (kStandardDiagramPaletteClass, one per process): the colours of
// element groups, the guides and the time axis by colour id, every other id answered
// by the editor host's palette.
#pragma once

#include <map>

#include "zmath/Vec4f.h"
#include "zsdescriptions/HostPalette.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class StdDiagramPaletteImpl final : public ZUtils::Implement<Palette> {
public:
    StdDiagramPaletteImpl();

    ZUtils::Result getColor(const ZUtils::UUID& id, ZMath::Vec4f* out) override;
    ZUtils::Result getColorPreference(const ZUtils::UUID& id, ZUtils::Unknown** out) override;

private:
    std::map<ZUtils::UUID, ZMath::Vec4f> mColours;
    // The host's palette (null without a host).
    ZUtils::Ptr<Palette> mFallback;
};

} // namespace ZStudio
