// The post-processing parameter setter (class "HV::CPPParameterSetter"): its fields,
// their stored form (version 3) and what it hands to the draw device and the main
// shader profile.
#pragma once

#include <stdint.h>

#include <vector>

#include "misc/PPParameterSetter.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class PPParameterSetterImpl final
    : public ZScene::NodeBaseExt<
          ZUtils::ImplementAggregatable<PPParameterSetter, ZScene::Cloneable, ZRender::Renderable, ZIO::Persistent>> {
public:
    static constexpr uint32_t kVersion = 3;
    static constexpr uint32_t kPhase = 0x6080226;

    explicit PPParameterSetterImpl(ZUtils::Unknown* outer) : NodeBaseExt(outer) {}

    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;

    ZUtils::Result setDesiredLuminance(float luminance) override { return store(mDesiredLuminance, luminance); }
    ZUtils::Result setBrightPassThreshold(float threshold) override { return store(mBrightPassThreshold, threshold); }
    ZUtils::Result setBloomRadius(int32_t radius) override { return store(mBloomRadius, radius); }
    ZUtils::Result setBloomMix(float mix) override { return store(mBloomMix, mix); }
    ZUtils::Result setGlareAttenuation(float attenuation) override { return store(mGlareAttenuation, attenuation); }
    ZUtils::Result setGlareRadius(int32_t radius) override { return store(mGlareRadius, radius); }
    ZUtils::Result setGlareIterations(uint32_t iterations) override;
    ZUtils::Result setGlareMix(float mix) override { return store(mGlareMix, mix); }
    ZUtils::Result setBlurDownsample(int32_t downsample) override;
    float getDesiredLuminance() override { return mDesiredLuminance; }
    float getBrightPassThreshold() override { return mBrightPassThreshold; }
    int32_t getBloomRadius() override { return mBloomRadius; }
    float getBloomMix() override { return mBloomMix; }
    float getGlareAttenuation() override { return mGlareAttenuation; }
    int32_t getGlareRadius() override { return mGlareRadius; }
    uint32_t getGlareIterations() override { return mGlareIterations; }
    float getGlareMix() override { return mGlareMix; }
    int32_t getBlurDownsample() override { return mBlurDownsample; }
    uint32_t getTextureCount() override { return static_cast<uint32_t>(mTextures.size()); }
    ZUtils::Result addTexture(ZRender::RenderTexture* texture) override;
    ZUtils::Result getTexture(uint32_t index, ZRender::RenderTexture** out) override;

    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kPPParameterSetterClass, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

private:
    // Fills the texture list with the scene's 17 intermediate render textures, found
    // by name in the open databases; kFailure and an empty list when one is missing.
    ZUtils::Result findSceneTextures();
    // The main profile's five glare-pass variables from the glare iterations.
    void updateGlareVariables();
    // The main profile's downsample variables (and "hdr-off") from the blur downsample.
    void updateDownsampleVariables();
    // Stores the value and marks the object modified.
    template <class T>
    ZUtils::Result store(T& field, T value)
    {
        field = value;
        ZScene::markModified(static_cast<ZIO::Persistent*>(this));
        return ZUtils::kSuccess;
    }
    ZUtils::Result codeTextures(ZIO::Codec* codec);
    void setTextureFilters(uint32_t filter);

    float mDesiredLuminance = 0.4f;
    float mBrightPassThreshold = 3.0f;
    int32_t mBloomRadius = 16;
    float mBloomMix = 0.8f;
    float mGlareAttenuation = 0.975f;
    int32_t mGlareRadius = 10;
    uint32_t mGlareIterations = 5;
    float mGlareMix = 0.9f;
    // Two factors of the post-processing shaders that no setting changes.
    float mFirstFactor = 1.0f;
    float mSecondFactor = 0.5f;
    int32_t mBlurDownsample = 2;
    std::vector<ZUtils::Ptr<ZRender::RenderTexture>> mTextures;
    // The symbol of "hdr-off", asked for on first use.
    uint32_t mHdrOffSymbol = 0;
};

} // namespace HV
