// The application spot light ("HV::CHVSpotLight"): a spot light placed by its parent's
// world matrix, sitting at the parent's position and pointing along its direction, with
// a second cone set read by the transparent shadows. A change of a parameter through a
// setter or an attribute marks the light modified, brings its device light up to date
// and, where the cone's shape changes, tells the container. Stored as version 1.
#pragma once

#include <stdint.h>

#include "render/HVSpotLight.h"
#include "zattributes/AttributeProviderBase.h"
#include "zdraw/Resources.h"
#include "zio/Persistent.h"
#include "zscene/Lights.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace HV {

class HVSpotLightImpl final
    : public ZShell::AttributeProviderBase<ZScene::ChildNodeBaseExt<
          ZUtils::ImplementAggregatable<ZScene::Node, ZScene::Cloneable, ZScene::Overlappable, HVSpotLight,
                                        ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>>> {
    using Base = ZShell::AttributeProviderBase<ZScene::ChildNodeBaseExt<
        ZUtils::ImplementAggregatable<ZScene::Node, ZScene::Cloneable, ZScene::Overlappable, HVSpotLight,
                                      ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>>>;

public:
    explicit HVSpotLightImpl(ZUtils::Unknown* outer) : Base(outer) {}

    // Node
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;

    // Overlappable: the renderables' light trackers keep the books.
    ZUtils::Result trackOverlap(ZScene::Overlappable*) override { return ZUtils::kSuccess; }
    ZUtils::Result untrackOverlap(ZScene::Overlappable*) override { return ZUtils::kSuccess; }
    ZUtils::Result setOverlaps(bool) override { return ZUtils::kNotImplemented; }
    bool getOverlaps() override { return true; }

    // ZRender::Light
    ZUtils::Result getDrawLight(ZDraw::Renderer* device, ZDraw::Light** out) override;
    ZUtils::Result setPosition(float, float, float) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getPosition(float& x, float& y, float& z) override;
    ZUtils::Result setDirection(float, float, float) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getDirection(float& x, float& y, float& z) override;
    uint8_t isEnabled() override { return mEnabled ? 1 : 0; }
    ZUtils::Result setEnabled(uint8_t enabled) override;
    ZUtils::Result getColor(float& red, float& green, float& blue) override;
    ZUtils::Result setColor(float red, float green, float blue) override;
    float getRange() override { return mRange[0]; }
    ZUtils::Result setRange(float range) override;
    float getIntensityR() override { return mIntensityR; }
    float getIntensityO() override { return mIntensityO; }
    ZUtils::Result setIntensityR(float intensity) override;
    ZUtils::Result setIntensityO(float intensity) override;
    ZUtils::Result setShadows(uint8_t shadows) override;
    uint8_t getShadows() override { return mShadows ? 1 : 0; }

    // ZRender::SpotLight: cone set 0.
    float getMinAngle() override { return mMinAngle[0]; }
    float getMaxAngle() override { return mMaxAngle[0]; }
    ZUtils::Result setMinAngle(float angle) override;
    ZUtils::Result setMaxAngle(float angle) override;
    ZUtils::Result setFrontClip(float distance) override;
    float getFrontClip() override { return mFrontClip[0]; }

    // HVSpotLight: a set index other than 0 or 1 fails with kInvalidData (the
    // getters answer 0).
    ZUtils::Result setConeRange(uint32_t set, float range) override { return store(mRange, set, range); }
    float getConeRange(uint32_t set) override { return load(mRange, set); }
    ZUtils::Result setConeMinAngle(uint32_t set, float angle) override { return store(mMinAngle, set, angle); }
    float getConeMinAngle(uint32_t set) override { return load(mMinAngle, set); }
    ZUtils::Result setConeMaxAngle(uint32_t set, float angle) override { return store(mMaxAngle, set, angle); }
    float getConeMaxAngle(uint32_t set) override { return load(mMaxAngle, set); }
    ZUtils::Result setConeFrontClip(uint32_t set, float distance) override { return store(mFrontClip, set, distance); }
    float getConeFrontClip(uint32_t set) override { return load(mFrontClip, set); }

    // AttributeOwner
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

protected:
    void declareAttributes() override;

private:
    static ZUtils::Result store(float (&values)[2], uint32_t set, float value);
    static float load(const float (&values)[2], uint32_t set) { return set < 2 ? values[set] : 0.0f; }

    const ZMath::Matrix4f& worldMatrix() const { return *mInput.parentMatrix(); }
    ZMath::Vec3<float> axis() const;
    void announce(uint32_t attribute) { ownerSide()->attributeChanged(attribute, 0, nullptr); }
    void placeDrawLight();
    void applyAttenuation();
    // The cone of set 0 in the light's own space (z along the direction).
    ZMath::Box3f localBox() const;

    bool mEnabled = true;
    bool mShadows = false;
    ZMath::Vec3<float> mColor{1.0f, 1.0f, 1.0f};
    float mIntensityR = 0.5f;
    float mIntensityO = 2.5f;
    float mRange[2] = {10.0f, 10.0f};
    float mMinAngle[2] = {10.0f * 0.017453292f, 10.0f * 0.017453292f};
    float mMaxAngle[2] = {15.0f * 0.017453292f, 15.0f * 0.017453292f};
    float mFrontClip[2] = {0.5f, 0.5f};
    ZUtils::Ptr<ZDraw::Light> mDrawLight;
};

} // namespace HV
