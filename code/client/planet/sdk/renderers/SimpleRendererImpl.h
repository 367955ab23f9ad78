// The simple renderer ("HV::CSimpleRenderer"): draws every visible chunk slot with its
// shader, binding the chunk's height, normal and colour maps to "heightmap",
// "normalmap" and "colormap", with the wireframe switch and the group colour.
#pragma once

#include "PlanetRendererBase.h"
#include "zio/StoredVersion.h"

namespace HV {

inline constexpr ZUtils::UUID kSimpleRendererClass = ZUtils::UUID::literal("{482F0AF3-86DC-11DB-88F7-00508DE5EA5D}");

class SimpleRendererImpl final : public SimplePlanetRendererBase {
public:
    explicit SimpleRendererImpl(ZUtils::Unknown* outer = nullptr) : SimplePlanetRendererBase(outer) {}

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kSimpleRendererClass, 1);
    }
    // Enters the three maps into the map table.
    ZUtils::Result initialise() override;
};

} // namespace HV
