// The point light (class "ZScene::CLight") and the spot light ("ZScene::CSpotLight"):
// render lights placed by their parent transform, with a box covering their reach for
// the zone's overlap search. A change of a parameter (through a setter or an attribute)
// marks the light modified, brings its device light up to date and, where the box
// changes, tells the container. Stored as version 1.
#pragma once

#include <stdint.h>

#include "zattributes/AttributeProviderBase.h"
#include "zdraw/Resources.h"
#include "zio/Persistent.h"
#include "zscene/Lights.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace ZScene {

// What both lights share. Interface is ZRender::Light or ZRender::SpotLight.
template <class Interface>
class LightNodeBase
    : public ZShell::AttributeProviderBase<ChildNodeBaseExt<
          ZUtils::ImplementAggregatable<Node, Cloneable, Overlappable, Interface, ZShell::AttributeProvider,
                                        ZShell::AttributeOwner, ZIO::Persistent>>> {
    using Base = ZShell::AttributeProviderBase<ChildNodeBaseExt<ZUtils::ImplementAggregatable<
        Node, Cloneable, Overlappable, Interface, ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>>>;

public:
    explicit LightNodeBase(ZUtils::Unknown* outer) : Base(outer) {}

    // Node
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;

    // Overlappable: the renderables' light trackers keep the books.
    ZUtils::Result trackOverlap(Overlappable*) override { return ZUtils::kSuccess; }
    ZUtils::Result untrackOverlap(Overlappable*) override { return ZUtils::kSuccess; }
    ZUtils::Result setOverlaps(bool) override { return ZUtils::kNotImplemented; }
    bool getOverlaps() override { return true; }

    // ZRender::Light
    ZUtils::Result getDrawLight(ZDraw::Renderer* device, ZDraw::Light** out) override;
    ZUtils::Result setPosition(float, float, float) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getPosition(float& x, float& y, float& z) override;
    ZUtils::Result setDirection(float, float, float) override { return ZUtils::kNotImplemented; }
    uint8_t isEnabled() override { return mEnabled ? 1 : 0; }
    ZUtils::Result setEnabled(uint8_t enabled) override;
    ZUtils::Result getColor(float& red, float& green, float& blue) override;
    ZUtils::Result setColor(float red, float green, float blue) override;
    float getRange() override { return mRange; }
    ZUtils::Result setRange(float range) override;
    float getIntensityR() override { return mIntensityR; }
    float getIntensityO() override { return mIntensityO; }
    ZUtils::Result setIntensityR(float intensity) override;
    ZUtils::Result setIntensityO(float intensity) override;
    ZUtils::Result setShadows(uint8_t shadows) override;
    uint8_t getShadows() override { return mShadows ? 1 : 0; }

    // AttributeOwner
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    // Persistent
    ZUtils::Result onLoaded() override;

protected:
    static constexpr uint32_t kVersion = 1;

    const ZMath::Matrix4f& worldMatrix() const { return *this->mInput.parentMatrix(); }
    void announce(uint32_t attribute) { this->ownerSide()->attributeChanged(attribute, 0, nullptr); }
    void applyAttenuation();
    void declareSharedAttributes();
    // Codes the fields before and after the spot light's cone fields.
    ZUtils::Result persistHead(ZIO::Codec* codec, uint32_t version);
    ZUtils::Result persistTail(ZIO::Codec* codec);
    // Copies the shared parameters onto a copy through its setters.
    void copyTo(Interface* copy);

    // The class's part: the device light's kind, its direction and cone on the device
    // light, the box in the light's own space, and the changes that move the box.
    virtual uint32_t drawLightKind() const = 0;
    virtual void placeDrawLight() = 0;
    virtual void shapeDrawLight() {}
    virtual bool applyConeChange(uint32_t) { return false; }
    virtual ZMath::Box3f localBox() const = 0;
    virtual ZMath::Box3f worldBox() const = 0;
    virtual bool changesBox(uint32_t attribute) const = 0;

    bool mEnabled = true;
    bool mShadows = false;
    ZMath::Vec3<float> mColor{1.0f, 1.0f, 1.0f};
    float mRange = 10.0f;
    float mIntensityR = 0.5f;
    float mIntensityO = 2.5f;
    ZUtils::Ptr<ZDraw::Light> mDrawLight;
};

class LightImpl final : public LightNodeBase<ZRender::Light> {
public:
    using LightNodeBase::LightNodeBase;

    // The z axis of the world matrix as it stands.
    ZUtils::Result getDirection(float& x, float& y, float& z) override;
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

protected:
    void declareAttributes() override { declareSharedAttributes(); }
    uint32_t drawLightKind() const override { return ZDraw::kLightPoint; }
    void placeDrawLight() override;
    ZMath::Box3f localBox() const override;
    // The cube around the world position, whatever the rotation.
    ZMath::Box3f worldBox() const override;
    bool changesBox(uint32_t) const override { return true; }
};

class SpotLightImpl final : public LightNodeBase<ZRender::SpotLight> {
public:
    using LightNodeBase::LightNodeBase;

    // The z axis of the world matrix, normalised.
    ZUtils::Result getDirection(float& x, float& y, float& z) override;
    float getMinAngle() override { return mMinAngle; }
    float getMaxAngle() override { return mMaxAngle; }
    ZUtils::Result setMinAngle(float angle) override;
    ZUtils::Result setMaxAngle(float angle) override;
    ZUtils::Result setFrontClip(float distance) override;
    float getFrontClip() override { return mFrontClip; }
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

protected:
    void declareAttributes() override;
    uint32_t drawLightKind() const override { return ZDraw::kLightSpot; }
    void placeDrawLight() override;
    void shapeDrawLight() override;
    bool applyConeChange(uint32_t attribute) override;
    ZMath::Box3f localBox() const override;
    ZMath::Box3f worldBox() const override { return localBox().transform(worldMatrix()); }
    bool changesBox(uint32_t attribute) const override;

private:
    ZMath::Vec3<float> axis() const;

    float mMinAngle = 10.0f * 0.017453292f;
    float mMaxAngle = 15.0f * 0.017453292f;
    float mFrontClip = 0.5f;
};

} // namespace ZScene
