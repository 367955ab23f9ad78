// The atmosphere: its scattering constants (stored from version 2 on), the shader
// that draws it and the sun-extinction table it renders once with the profile's
// "sun-extinction-table-gen" class. Each queued pass swaps the scene's colour and
// depth buffers, draws one quad with depth tests and writes off, and swaps the depth
// back: over the part of the screen the shell covers. When the scene's target is
// multisampled its samples keep the scene elsewhere; else the rest of the screen gets
// the scene copied with the profile's "atmosphere-copy" (the whole screen is drawn by
// the pass when the profile has no such shader).
#pragma once

#include "SceneTargets.h"
#include "SkyArea.h"
#include "planet/Atmosphere.h"
#include "planet/FieldSetters.h"
#include "planet/SpriteRenderer.h"
#include "zattributes/AttributeProviderBase.h"
#include "zdraw/Renderer.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Shader.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace HV {

class AtmosphereImpl
    : public ZShell::AttributeProviderBase<ZUtils::ImplementAggregatable<Atmosphere, ZShell::AttributeProvider,
                                                                         ZShell::AttributeOwner, ZIO::Persistent>> {
public:
    explicit AtmosphereImpl(ZUtils::Unknown* outer = nullptr);

    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    ZUtils::Result setEnabled(bool enabled) override { return store(mEnabled, enabled); }
    bool isEnabled() override { return mEnabled; }
    ZUtils::Result setMieScatteringConstant(float value) override { return store(mMieScattering, value); }
    float getMieScatteringConstant() override { return mMieScattering; }
    ZUtils::Result setMiePhaseConstant(float value) override { return store(mMiePhase, value); }
    float getMiePhaseConstant() override { return mMiePhase; }
    ZUtils::Result setRayleighScatteringConstant(float value) override { return store(mRayleighScattering, value); }
    float getRayleighScatteringConstant() override { return mRayleighScattering; }
    ZUtils::Result setInScatteringModulation(const ZMath::Vec4f& value) override;
    ZUtils::Result getInScatteringModulation(ZMath::Vec4f* out) override;
    ZUtils::Result setAtmosphereSizeScale(float value) override { return store(mSizeScale, value); }
    float getAtmosphereSizeScale() override { return mSizeScale; }
    ZUtils::Result setSunIlluminanceAtAtmosphere(float value) override { return store(mSunIlluminance, value); }
    float getSunIlluminanceAtAtmosphere() override { return mSunIlluminance; }
    ZUtils::Result setAtmosphereFalloffConstant(float value) override { return store(mFalloff, value); }
    float getAtmosphereFalloffConstant() override { return mFalloff; }
    ZUtils::Result setPlanet(Planet* planet) override { return ZUtils::setMember(mPlanet, planet); }
    ZUtils::Result getPlanet(Planet** out) override;
    ZUtils::Result setShader(ZRender::Shader* shader) override { return ZUtils::setMember(mShader, shader); }
    ZUtils::Result getShader(ZRender::Shader** out) override;
    ZUtils::Result renderWithSceneMaps(Planet* planet, ZDraw::Renderer* device, ZRender::RenderContext* context,
                                       ZRender::ShaderProfile* profile, ZDraw::Sampler* sceneColour,
                                       ZDraw::Sampler* sceneDepth) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kAtmosphereClass, 2);
    }
    // Versions 0 and 1 hold only the shader.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

protected:
    // The scattering constants, writable in place (the switch and the shader are not
    // attributes).
    void declareAttributes() override;

private:
    template <class T>
    ZUtils::Result store(T& field, T value)
    {
        return storeChanged(field, value, [this] { markChanged(); });
    }
    void markChanged();
    // Sets the draw states, makes the table when there is none, binds the samplers and
    // draws the quad with the parameter block: over the whole target, or without
    // `whole` over the part of it the shell covers (nothing when it covers none).
    ZUtils::Result draw(Planet* planet, ZDraw::Renderer* device, ZRender::RenderContext* context,
                        ZRender::ShaderProfile* profile, ZDraw::Sampler* sceneColour, ZDraw::Sampler* sceneDepth,
                        bool whole);
    // Copies the scene's colour onto the target beside `area` (all of it when the shell
    // covers none) with the profile's "atmosphere-copy"; a failure when there is no such
    // shader.
    ZUtils::Result copyBeside(AreaCovered covered, const float area[4], ZRender::ShaderProfile* profile,
                              ZRender::RenderContext* context, ZDraw::Renderer* device, ZDraw::Sampler* sceneColour);
    ZUtils::Result makeSunExtinctionTable(ZRender::ShaderProfile* profile, ZRender::RenderContext* context,
                                          ZDraw::Renderer* device);

    ZUtils::Ptr<ZDraw::RenderTexture> mTable;
    // The profile's shader of that name: a shader class or a shader over one.
    ZUtils::Ptr<ZRender::Shader> mTableGenerator;
    // The profile's shader that copies the scene beside the shell.
    ZUtils::Ptr<ZRender::Shader> mCopier;
    ZUtils::Ptr<ZDraw::Sampler> mTableSampler;
    ZUtils::Ptr<ZDraw::Shader> mParameters;
    ZUtils::Ptr<ZRender::Shader> mShader;
    ZUtils::Ptr<ZUtils::Unknown> mPhaseState;
    ZUtils::Ptr<SpriteRenderer> mSprites;
    SceneTargets mSceneTargets;
    bool mEnabled = false;
    float mRayleighScattering = 0.005f;
    float mMieScattering = 7e-6f;
    float mMiePhase = -0.64f;
    ZMath::Vec4f mInScatteringModulation{1.0f, 1.0f, 1.0f, 1.0f};
    float mSunIlluminance = 30.0f;
    float mSizeScale = 1.05f;
    float mFalloff = 15.0f;
    Planet* mPlanet = nullptr;
};

} // namespace HV
