// The rock field of a ring ("HV::CRingRocks"): a scene node holding rock meshes (by
// increasing volume) and sub-rings (concentric bands), that draws one chosen rock many
// times per angular segment near the eye with instanced draws. The ring that holds it
// configures the band (radii, depth, density, chosen rock, parent, state block) and
// schedules it while the eye is within its range.
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zutils/Collectors.h"

namespace ZDraw {
class Renderer;
}
namespace ZRender {
class RenderContext;
class ShaderProfile;
class StateBlock;
} // namespace ZRender
namespace ZScene {
class MeshData;
}

namespace HV {

class RingRocks : public ZScene::Node {
public:
    Z_INTERFACE(RingRocks, ZScene::Node, "{7CF2E74C-1CB2-11E0-A771-90FBA6984601}");

    // kFalse (nothing changes) for a mesh whose box has the volume of one held already.
    virtual ZUtils::Result addRock(ZScene::MeshData* mesh) = 0;
    virtual uint32_t getRockCount() = 0;
    virtual ZUtils::Result getRock(uint32_t index, ZScene::MeshData** out) = 0;
    // kFalse for a sub-ring equal to one held already.
    virtual ZUtils::Result addSubRing(const ZMath::Vec3<float>& vector, float density, float innerRadius,
                                      float outerRadius) = 0;
    virtual uint32_t getSubRingCount() = 0;
    virtual ZUtils::Result getSubRing(uint32_t index, ZMath::Vec3<float>& vector, float& density, float& innerRadius,
                                      float& outerRadius) = 0;
    virtual ZUtils::Result setSegmentCount(uint32_t count) = 0;
    virtual uint32_t getSegmentCount() = 0;
    virtual ZUtils::Result setMaxRocks(uint32_t x, uint32_t y, uint32_t z) = 0;
    virtual ZUtils::Result getMaxRocks(uint32_t& x, uint32_t& y, uint32_t& z) = 0;
    virtual ZUtils::Result setMinRocks(uint32_t x, uint32_t y, uint32_t z) = 0;
    virtual ZUtils::Result getMinRocks(uint32_t& x, uint32_t& y, uint32_t& z) = 0;
    // 0 to 1; not stored with the field.
    virtual ZUtils::Result setDensity(float density) = 0;
    virtual float getDensity() = 0;
    virtual ZUtils::Result setRockRenderIndex(uint32_t index) = 0;
    virtual uint32_t getRockRenderIndex() = 0;
    // Given to the drawn rock's shader before it draws; null clears it.
    virtual ZUtils::Result setStateBlock(ZRender::StateBlock* block) = 0;
    // The band's radii and depth, set by the ring; not stored with the field.
    virtual ZUtils::Result setInnerRadius(float radius) = 0;
    virtual float getInnerRadius() = 0;
    virtual ZUtils::Result setOuterRadius(float radius) = 0;
    virtual float getOuterRadius() = 0;
    virtual ZUtils::Result setDepth(float depth) = 0;
    virtual float getDepth() = 0;
    // The phases of the drawn rock's shader; kFalse when the field has nothing to draw.
    virtual ZUtils::Result getRockPhases(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                         ZRender::ShaderProfile* profile, ZUtils::UInt32Collector** out) = 0;
    virtual ZUtils::Result setRange(float range) = 0;
    virtual float getRange() = 0;
    virtual ZUtils::Result setRotationSpeed(float speed) = 0;
    virtual float getRotationSpeed() = 0;
    virtual ZUtils::Result setLocalRotationSpeed(float speed) = 0;
    virtual float getLocalRotationSpeed() = 0;
    virtual ZUtils::Result setMinSpacing(float spacing) = 0;
    virtual float getMinSpacing() = 0;
    virtual ZUtils::Result setScaleRange(const ZMath::Vec3<float>& minimum, const ZMath::Vec3<float>& maximum) = 0;
    virtual ZUtils::Result getScaleRange(ZMath::Vec3<float>& minimum, ZMath::Vec3<float>& maximum) = 0;
    virtual ZUtils::Result setMaxOffset(const ZMath::Vec3<float>& offset) = 0;
    virtual ZUtils::Result getMaxOffset(ZMath::Vec3<float>& offset) = 0;
    virtual ZUtils::Result setLodCount(uint32_t count) = 0;
    virtual uint32_t getLodCount() = 0;
};

struct CRingRocks {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7CF2E74D-1CB2-11E0-A771-90FBA6984601}");
};

} // namespace HV
