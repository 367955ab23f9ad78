// The bases of the light nodes: render lights placed by their parent transform, with a
// box covering their reach for the zone's overlap search. A change of a parameter
// (through a setter or an attribute) marks the light modified, brings its device light
// up to date and, where the box changes, tells the container.
//
// LightNodeBase<Interface> keeps what every light node has (colour, range, intensities,
// enabled and shadow flags, the device light); SpotLightNodeBase<Interface> adds the
// spot cone (minimum and maximum angle, front clip) and the direction along the world
// matrix's z axis. `Interface` is ZRender::Light, ZRender::SpotLight or an interface
// derived from them. The class gives its box, its clone and its stored form:
//
//     class LampImpl final : public ZScene::SpotLightNodeBase<ZRender::SpotLight> {
//         ZMath::Box3f localBox() const override;   // the cone in the light's own space
//         ...  // clone, getPersistentInfo, persist (persistHead, cone, persistTail)
//     };
#pragma once

#include <stdint.h>

#include <cmath>

#include "zattributes/PersistentAttributeProviderBase.h"
#include "zdraw/Renderer.h"
#include "zdraw/Resources.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/Lights.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace ZScene {

template <class Interface>
class LightNodeBase
    : public ZShell::PersistentAttributeProviderBase<ChildNodeBaseExt<
          ZUtils::ImplementAggregatable<Node, Cloneable, Overlappable, Interface, ZShell::AttributeProvider,
                                        ZShell::AttributeOwner, ZIO::Persistent>>> {
protected:
    using Base = ZShell::PersistentAttributeProviderBase<ChildNodeBaseExt<ZUtils::ImplementAggregatable<
        Node, Cloneable, Overlappable, Interface, ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>>>;

public:
    explicit LightNodeBase(ZUtils::Unknown* outer) : Base(outer) {}

    // Node
    void update(UpdateContext*, UpdateState& state, uint32_t) override
    {
        state.wantsUpdate = this->hasAttributes() ? this->updateAttributes() : false;
        if (mDrawLight)
            placeDrawLight();
        state.box = worldBox();
        state.hasBox = true;
    }
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override
    {
        box = localBox();
        matrix = worldMatrix();
        return ZUtils::kSuccess;
    }

    // Overlappable: the renderables' light trackers keep the books.
    ZUtils::Result trackOverlap(Overlappable*) override { return ZUtils::kSuccess; }
    ZUtils::Result untrackOverlap(Overlappable*) override { return ZUtils::kSuccess; }
    ZUtils::Result setOverlaps(bool) override { return ZUtils::kNotImplemented; }
    bool getOverlaps() override { return true; }

    // ZRender::Light
    ZUtils::Result getDrawLight(ZDraw::Renderer* device, ZDraw::Light** out) override
    {
        *out = nullptr;
        if (!mDrawLight) {
            if (!device)
                return ZUtils::kFailure;
            ZUtils::Ptr<ZDraw::Light> light;
            ZUtils::Result result = device->createLight(drawLightKind(), light.put());
            if (ZUtils::failed(result))
                return result;
            if (!light)
                return ZUtils::kFailure;
            mDrawLight = std::move(light);
            placeDrawLight();
            mDrawLight->setColor(mColor.x, mColor.y, mColor.z);
            mDrawLight->setRange(mRange);
            mDrawLight->setEnabled(mEnabled);
            shapeDrawLight();
            applyAttenuation();
        }
        *out = ZUtils::Ptr<ZDraw::Light>(mDrawLight).detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setPosition(float, float, float) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getPosition(float& x, float& y, float& z) override
    {
        const ZMath::Vec3<float>& p = worldMatrix().position();
        x = p.x;
        y = p.y;
        z = p.z;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setDirection(float, float, float) override { return ZUtils::kNotImplemented; }
    uint8_t isEnabled() override { return mEnabled ? 1 : 0; }
    ZUtils::Result setEnabled(uint8_t enabled) override { return change(mEnabled, enabled != 0, kAttrEnabled); }
    ZUtils::Result getColor(float& red, float& green, float& blue) override
    {
        red = mColor.x;
        green = mColor.y;
        blue = mColor.z;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setColor(float red, float green, float blue) override
    {
        return change(mColor, ZMath::Vec3<float>(red, green, blue), kAttrColor);
    }
    float getRange() override { return mRange; }
    ZUtils::Result setRange(float range) override { return change(mRange, range, kAttrRange); }
    float getIntensityR() override { return mIntensityR; }
    float getIntensityO() override { return mIntensityO; }
    ZUtils::Result setIntensityR(float intensity) override { return change(mIntensityR, intensity, kAttrIntensityR); }
    ZUtils::Result setIntensityO(float intensity) override { return change(mIntensityO, intensity, kAttrIntensityO); }
    ZUtils::Result setShadows(uint8_t shadows) override { return change(mShadows, shadows != 0, kAttrShadows); }
    uint8_t getShadows() override { return mShadows ? 1 : 0; }

    // AttributeOwner
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override
    {
        Base::attributeChanged(id, slot, attribute);
        if (mDrawLight) {
            switch (id) {
            case kAttrColor:
                mDrawLight->setColor(mColor.x, mColor.y, mColor.z);
                break;
            case kAttrRange:
                mDrawLight->setRange(mRange);
                applyAttenuation();
                break;
            case kAttrIntensityR:
            case kAttrIntensityO:
                applyAttenuation();
                break;
            case kAttrEnabled:
                mDrawLight->setEnabled(mEnabled);
                break;
            default:
                applyConeChange(id);
                break;
            }
        }
        if (this->mContainer && changesBox(id))
            this->mContainer->onChildChanged(this, 0, this->mEntry);
        return ZUtils::kSuccess;
    }

protected:
    static constexpr uint32_t kVersion = 1;

    const ZMath::Matrix4f& worldMatrix() const { return *this->mInput.parentMatrix(); }
    void announce(uint32_t attribute) { this->ownerSide()->attributeChanged(attribute, 0, nullptr); }
    // Stores a parameter and announces its attribute.
    template <class T>
    ZUtils::Result change(T& field, const T& value, uint32_t attribute)
    {
        field = value;
        announce(attribute);
        return ZUtils::kSuccess;
    }
    void applyAttenuation()
    {
        ZRender::Attenuation factors = ZRender::attenuationOf(mIntensityO, mIntensityR, mRange);
        mDrawLight->setAttenuation(factors.constant, factors.linear, factors.quadratic);
    }
    void declareSharedAttributes()
    {
        this->declareVec3fAttribute(&mColor, kAttrColor, 0);
        this->declareFloatAttribute(&mRange, kAttrRange, 0);
        this->declareFloatAttribute(&mIntensityR, kAttrIntensityR, 0);
        this->declareFloatAttribute(&mIntensityO, kAttrIntensityO, 0);
        this->declareBoolAttribute(&mEnabled, kAttrEnabled, 0);
        this->declareBoolAttribute(&mShadows, kAttrShadows, 0);
    }
    // Codes the fields before the spot light's cone fields: "parent", "color", "range",
    // "intensityO" and "intensityR".
    ZUtils::Result persistHead(ZIO::Codec* codec, uint32_t version)
    {
        if (version != kVersion)
            return ZIO::refuseStoredVersion();
        ZUtils::Result result = this->mInput.persist(codec, "parent");
        if (ZUtils::succeeded(result))
            result = codec->codeVec3f("color", &mColor);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("range", &mRange);
        if (ZUtils::succeeded(result))
            result = persistIntensities(codec);
        return result;
    }
    ZUtils::Result persistIntensities(ZIO::Codec* codec)
    {
        ZUtils::Result result = codec->codeFloat("intensityO", &mIntensityO);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("intensityR", &mIntensityR);
        return result;
    }
    // Codes the fields after the cone fields: "enabled", "shadows" and "attrs".
    ZUtils::Result persistTail(ZIO::Codec* codec)
    {
        ZUtils::Result result = codec->codeBool("enabled", &mEnabled);
        if (ZUtils::succeeded(result))
            result = codec->codeBool("shadows", &mShadows);
        if (ZUtils::succeeded(result))
            result = this->persistAttributes(codec, "attrs");
        return result;
    }
    // Copies the shared parameters onto a copy through its setters.
    void copyTo(Interface* copy)
    {
        copy->setColor(mColor.x, mColor.y, mColor.z);
        copy->setRange(mRange);
        copy->setIntensityR(mIntensityR);
        copy->setIntensityO(mIntensityO);
        copy->setEnabled(mEnabled ? 1 : 0);
        copy->setShadows(mShadows ? 1 : 0);
    }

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

template <class Interface>
class SpotLightNodeBase : public LightNodeBase<Interface> {
public:
    using LightNodeBase<Interface>::LightNodeBase;

    // The z axis of the world matrix, normalised.
    ZUtils::Result getDirection(float& x, float& y, float& z) override
    {
        ZMath::Vec3<float> d = axis();
        x = d.x;
        y = d.y;
        z = d.z;
        return ZUtils::kSuccess;
    }
    float getMinAngle() override { return mMinAngle; }
    float getMaxAngle() override { return mMaxAngle; }
    ZUtils::Result setMinAngle(float angle) override { return this->change(mMinAngle, angle, kAttrMinAngle); }
    ZUtils::Result setMaxAngle(float angle) override { return this->change(mMaxAngle, angle, kAttrMaxAngle); }
    ZUtils::Result setFrontClip(float distance) override { return this->change(mFrontClip, distance, kAttrFrontClip); }
    float getFrontClip() override { return mFrontClip; }

protected:
    void declareAttributes() override
    {
        this->declareSharedAttributes();
        this->declareFloatAttribute(&mMinAngle, kAttrMinAngle, 0);
        this->declareFloatAttribute(&mMaxAngle, kAttrMaxAngle, 0);
        this->declareFloatAttribute(&mFrontClip, kAttrFrontClip, 0);
    }
    uint32_t drawLightKind() const override { return ZDraw::kLightSpot; }
    void placeDrawLight() override
    {
        const ZMath::Vec3<float>& p = this->worldMatrix().position();
        this->mDrawLight->setPosition(p.x, p.y, p.z);
        ZMath::Vec3<float> d = axis();
        this->mDrawLight->setDirection(d.x, d.y, d.z);
    }
    // The device light has no front clip: it is for the light's shaders and light
    // matrices.
    void shapeDrawLight() override
    {
        this->mDrawLight->setSpotInnerAngle(mMinAngle);
        this->mDrawLight->setSpotOuterAngle(mMaxAngle);
    }
    bool applyConeChange(uint32_t attribute) override
    {
        if (attribute == kAttrMinAngle)
            this->mDrawLight->setSpotInnerAngle(mMinAngle);
        else if (attribute == kAttrMaxAngle)
            this->mDrawLight->setSpotOuterAngle(mMaxAngle);
        else
            return false;
        return true;
    }
    ZMath::Box3f worldBox() const override { return this->localBox().transform(this->worldMatrix()); }
    bool changesBox(uint32_t attribute) const override
    {
        return attribute == kAttrMinAngle || attribute == kAttrMaxAngle || attribute == kAttrRange;
    }
    // The cone fields "minAngle", "maxAngle" and "frontClip", of this light's cone or of
    // another set of cone values.
    ZUtils::Result persistCone(ZIO::Codec* codec) { return persistCone(codec, mMinAngle, mMaxAngle, mFrontClip); }
    static ZUtils::Result persistCone(ZIO::Codec* codec, float& minAngle, float& maxAngle, float& frontClip)
    {
        ZUtils::Result result = codec->codeFloat("minAngle", &minAngle);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("maxAngle", &maxAngle);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("frontClip", &frontClip);
        return result;
    }

    ZMath::Vec3<float> axis() const
    {
        ZMath::Vec3<float> d;
        ZMath::normalize(d, this->worldMatrix().direction());
        return d;
    }

    float mMinAngle = 10.0f * 0.017453292f;
    float mMaxAngle = 15.0f * 0.017453292f;
    float mFrontClip = 0.5f;
};

} // namespace ZScene
