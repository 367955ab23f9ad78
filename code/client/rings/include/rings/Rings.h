// The planetary ring ("HV::CRings"): a scene node drawing a flat annulus between two
// radii around its parent frame, with a stored shader for the surface (slot 1) and one
// for a depth-only surface (slot 3), lit by a star (the planet's sun when none is set),
// and an optional rock field (HV::RingRocks) drawn while the eye is near. The ring
// builds its meshes and render state blocks on its first draw and passes its colours,
// brightness values and lit side to the shaders through the state blocks.
#pragma once

#include <stdint.h>

#include "zscene/Node.h"

namespace ZRender {
class RawShader;
}

namespace HV {

class Planet;
class RingRocks;
class Star;

// The shader values of the ring (float states at index 0), read by id by the ring
// and rock shaders.
inline constexpr uint32_t kRingInnerRadius = 0x1000167;
inline constexpr uint32_t kRingOuterRadius = 0x1000168;
inline constexpr uint32_t kRingDepth = 0x1000169;
inline constexpr uint32_t kRingElapsedTime = 0x100016A;
inline constexpr uint32_t kRingStarSide = 0x100016B;
inline constexpr uint32_t kRingLitSide = 0x100016C;
inline constexpr uint32_t kRingBackScatteredBrightness = 0x100016D;
inline constexpr uint32_t kRingForwardScatteredBrightness = 0x100016E;
inline constexpr uint32_t kRingRockFadeStart = 0x1000181;
inline constexpr uint32_t kRingRockFadeEnd = 0x1000182;

class Rings : public ZScene::Node {
public:
    Z_INTERFACE(Rings, ZScene::Node, "{64D37D79-B1C9-11DF-85CC-00FF8B973D29}");

    // The radii and the depth rebuild the meshes at the next draw.
    virtual ZUtils::Result setInnerRadius(float radius) = 0;
    virtual float getInnerRadius() = 0;
    virtual ZUtils::Result setOuterRadius(float radius) = 0;
    virtual float getOuterRadius() = 0;
    virtual ZUtils::Result setDepth(float depth) = 0;
    virtual float getDepth() = 0;
    // Slots 0 to 3: slot 1 draws the surface, slot 3 the depth-only surface. A new
    // shader rebuilds the meshes and the state blocks at the next draw.
    virtual ZUtils::Result setShader(uint32_t slot, ZRender::RawShader* shader) = 0;
    virtual ZUtils::Result getShader(uint32_t slot, ZRender::RawShader** out) = 0;
    virtual ZUtils::Result setStar(Star* star) = 0;
    virtual ZUtils::Result getStar(Star** out) = 0;
    virtual ZUtils::Result setPlanet(Planet* planet) = 0;
    virtual ZUtils::Result getPlanet(Planet** out) = 0;
    virtual ZUtils::Result setBackScatteredBrightness(float brightness) = 0;
    virtual float getBackScatteredBrightness() = 0;
    virtual ZUtils::Result setForwardScatteredBrightness(float brightness) = 0;
    virtual float getForwardScatteredBrightness() = 0;
    virtual ZUtils::Result setRocks(RingRocks* rocks) = 0;
    // Always kSuccess; null when the ring has no rock field.
    virtual ZUtils::Result getRocks(RingRocks** out) = 0;
};

struct CRings {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{64D37D7A-B1C9-11DF-85CC-00FF8B973D29}");
};

} // namespace HV
