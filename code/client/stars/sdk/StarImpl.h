// The star node ("HV::CStar"): a sprite of its star field while far away, its render
// planet's animated surface close up.
#pragma once

#include <stdint.h>

#include "misc/AppServices.h"
#include "planet/Planet.h"
#include "planet/Star.h"
#include "stars/StarField.h"
#include "stars/SurfaceBody.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zrender/Shader.h"
#include "zrender/Texture.h"
#include "zscenehelp/NodeBase.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"

namespace HV {

// The share of the screen height the star's disc covers when it switches to its surface.
inline constexpr float kSurfaceScreenShare = 0.0048828125f;

// The mode flag tells who draws the star: its field while false, its render planet while true. The
// star adds itself to its field on the first update or on leaving the surface mode, not in
// setStarField.
class StarImpl final : public SurfaceBodyExt<ZScene::ChildNodeBaseExt<ZUtils::ImplementAggregatable<
                           Star, ZScene::Cloneable, ZRender::Renderable, ZIO::Persistent, ResolutionChangeListener>>> {
public:
    explicit StarImpl(ZUtils::Unknown* outer) : SurfaceBodyExt(outer) {}
    ~StarImpl() override;

    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;
    void activate() override {}

    float getIntensityAtDistance(float distance) override;
    ZUtils::Result setRadius(float radius) override { return setStored(mRadius, radius); }
    float getRadius() override { return mRadius; }
    ZUtils::Result setMagnitude(float magnitude) override { return setStored(mMagnitude, magnitude); }
    float getMagnitude() override { return mMagnitude; }
    ZUtils::Result setBV(float bv) override { return setStored(mBV, bv); }
    float getBV() override { return mBV; }
    ZUtils::Result setStarField(StarField* field) override;
    ZUtils::Result setParallax(float parallax) override { return setStored(mParallax, parallax); }
    float getParallax() override { return mParallax; }
    ZUtils::Result setSurfaceBrightness(float brightness) override { return setStored(mSurfaceBrightness, brightness); }
    float getSurfaceBrightness() override { return mSurfaceBrightness; }
    ZUtils::Result setMaxSurfaceBrightness(float brightness) override
    {
        return setStored(mMaxSurfaceBrightness, brightness);
    }
    float getMaxSurfaceBrightness() override { return mMaxSurfaceBrightness; }
    ZUtils::Result setNoiseScale(float scale) override { return setStored(mNoiseScale, scale); }
    float getNoiseScale() override { return mNoiseScale; }
    ZUtils::Result setNoiseSpeed(float speed) override { return setStored(mNoiseSpeed, speed); }
    float getNoiseSpeed() override { return mNoiseSpeed; }
    ZUtils::Result setNoiseMultiplier(float multiplier) override { return setStored(mNoiseMultiplier, multiplier); }
    float getNoiseMultiplier() override { return mNoiseMultiplier; }
    ZUtils::Result applySurfaceStates(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                      bool& detailed) override;

    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    // persist compares the stored version with fixed thresholds, so a new stored field needs a
    // higher number here and a branch of its own there; otherwise older data would be read with a
    // field it does not have.
    static constexpr uint32_t kVersion = 6;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CStar::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Takes the parent's world matrix and makes the two surface shader handles.
    ZUtils::Result onLoaded() override;

    // Ignores the mode it is given and asks the camera and the screen instead, which lets
    // initialise pass an empty one.
    void resolutionChanged(const ModeSize& mode) override;

    // What the tests read.
    bool isSurfaceMode() const { return mSurfaceMode; }
    float getTransitionDistance() const { return mTransitionDistance; }
    float getTransitionBrightness() const { return mTransitionBrightness; }
    float getCameraDistance() const { return mCameraDistance; }

private:
    void initialise();
    void enterSurfaceMode();
    void leaveSurfaceMode();

    // In the unit of the world matrix, since it is set against camera distances.
    float mRadius = 695500032.0f;
    float mMagnitude = 0.0f;
    float mBV = 0.0f;
    // May be null: applySurfaceStates then assumes level 4, resolutionChanged a brightness factor
    // of 1, and render draws nothing.
    ZUtils::Ptr<StarField> mStarField;
    // Stays 0 until resolutionChanged finds a camera; at 0, any camera distance above 0 keeps the
    // star a sprite.
    float mTransitionDistance = 0.0f;
    float mParallax = 0.0f;
    float mSurfaceBrightness = 1.5f;
    // Zero here, and in the noise scale and speed, asks resolutionChanged for a derived value,
    // which persist then stores like a chosen one.
    float mMaxSurfaceBrightness = 0.0f;
    float mNoiseScale = 0.0f;
    float mNoiseSpeed = 0.0f;
    // Has no derived form: a 0 goes to the shader as it is.
    float mNoiseMultiplier = 1.5f;
    ZUtils::Ptr<ZRender::ShaderClass> mSurfaceShader;
    ZUtils::Ptr<ZRender::ShaderClass> mSimpleSurfaceShader;
    // Looked up by initialise; update stops early while it is null.
    ZUtils::Ptr<ZShell::Attribute> mCameraMatrix;
    // Must change together with the field's list and the planet's activation, which is what
    // enterSurfaceMode and leaveSurfaceMode are for.
    bool mSurfaceMode = false;
    float mTransitionBrightness = 0.0f;
    bool mInitialised = false;
    // Rewritten by update before the mode is chosen; applySurfaceStates divides it by the radius
    // to pick the shader.
    float mCameraDistance = 0.0f;
};

} // namespace HV
