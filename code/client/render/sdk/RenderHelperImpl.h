// The render helper ("HV::CHVRenderHelper"), the process's one instance: the shader
// profiles the application draws with, found by name in the open databases and kept
// while their database is connected and the Screen's device speaks their shading
// language, and the geometry of spot-light shadows.
#pragma once

#include <string>

#include "misc/HVRenderHelper.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class RenderHelperImpl final : public ZUtils::Implement<HVRenderHelper> {
public:
    // The main and data-creators profiles: "halvoran-profile" and "datacreators-profile"
    // with the suffix of the Screen's draw device, decided when looked up; kept while
    // the database that holds them stays connected and the Screen's device gives the
    // same suffix.
    bool isMainProfile(ZRender::ShaderProfile* profile) override;
    ZUtils::Result getMainProfile(ZRender::ShaderProfile** out) override;
    ZUtils::Result getDataCreatorsProfile(ZRender::ShaderProfile** out) override;
    // The cast profiles carry no suffix and are looked up on every call.
    bool isShadowmapCastProfile(ZRender::ShaderProfile* profile) override;
    ZUtils::Result getShadowmapCastProfile(ZRender::ShaderProfile** out) override;
    bool isTransparentShadowmapCastProfile(ZRender::ShaderProfile* profile) override;
    ZUtils::Result getTransparentShadowmapCastProfile(ZRender::ShaderProfile** out) override;

    ZUtils::Result computeSpotProjection(ZMath::Matrix4f& out, const ZMath::Vec2<float>& size,
                                         const ZMath::Vec2<float>& texelScale, bool square, float nearDistance,
                                         float farDistance, const ZMath::Box2f& window) override;
    ZUtils::Result fitSpotFrustum(ZMath::Box2f& window, float& nearDistance, float& farDistance, HVSpotLight* light,
                                  const ZMath::Matrix4f& cameraView, float cameraNear, float cameraFar,
                                  const ZMath::Box2f& cameraWindow, bool fitDepth, bool useSet1) override;
    ZUtils::Result transformBox(const ZMath::Box3f& box, const ZMath::Matrix4f& matrix, ZMath::Box3f& out) override;
    bool isInsideClipVolume(const ZMath::Vec4f& point, const ZMath::Matrix4f& matrix) override;
    bool clipRay(const ZMath::Rayf& ray, const ZMath::Planef* planes, uint32_t count, ZMath::Rayf& out) override;

    // The suffix of the Screen's draw device: "-hlsl5" for Direct3D 11, "-glsl" for
    // OpenGL, "-hlsl4" for any other device and without one.
    static const char* shadingLanguageSuffix();

private:
    // A profile found by its base name and a suffix, with that suffix.
    struct SuffixedProfile {
        ZUtils::Ptr<ZRender::ShaderProfile> profile;
        std::string suffix;
    };

    ZUtils::Result resolveSuffixed(SuffixedProfile& cache, const char* baseName, ZRender::ShaderProfile** out);
    ZUtils::Result resolveCast(ZUtils::Ptr<ZRender::ShaderProfile>& cache, const char* name,
                               ZRender::ShaderProfile** out);

    SuffixedProfile mMainProfile;
    SuffixedProfile mDataCreatorsProfile;
    ZUtils::Ptr<ZRender::ShaderProfile> mShadowmapCastProfile;
    ZUtils::Ptr<ZRender::ShaderProfile> mTransparentShadowmapCastProfile;
};

} // namespace HV
