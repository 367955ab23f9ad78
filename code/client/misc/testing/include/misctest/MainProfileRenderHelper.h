#pragma once
// A render helper for tests: the profile the test sets is the main one; it names no other
// profile and fits nothing. Tests register it under the render helper's class id
// with a MainProfileRegistration.
#include "misc/HVRenderHelper.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"

namespace HVTest {

class MainProfileRenderHelper final : public ZUtils::Implement<HV::HVRenderHelper> {
public:
    // The main profile of every helper of the process; not held (the test holds it).
    static ZRender::ShaderProfile*& mainProfile();

    bool isMainProfile(ZRender::ShaderProfile* profile) override;
    ZUtils::Result getMainProfile(ZRender::ShaderProfile** out) override;
    ZUtils::Result getDataCreatorsProfile(ZRender::ShaderProfile** out) override;
    bool isShadowmapCastProfile(ZRender::ShaderProfile*) override { return false; }
    ZUtils::Result getShadowmapCastProfile(ZRender::ShaderProfile** out) override;
    bool isTransparentShadowmapCastProfile(ZRender::ShaderProfile*) override { return false; }
    ZUtils::Result getTransparentShadowmapCastProfile(ZRender::ShaderProfile** out) override;
    ZUtils::Result computeSpotProjection(ZMath::Matrix4f&, const ZMath::Vec2<float>&, const ZMath::Vec2<float>&, bool,
                                         float, float, const ZMath::Box2f&) override;
    ZUtils::Result fitSpotFrustum(ZMath::Box2f&, float&, float&, HV::HVSpotLight*, const ZMath::Matrix4f&, float, float,
                                  const ZMath::Box2f&, bool, bool) override;
    ZUtils::Result transformBox(const ZMath::Box3f&, const ZMath::Matrix4f&, ZMath::Box3f&) override;
    bool isInsideClipVolume(const ZMath::Vec4f&, const ZMath::Matrix4f&) override { return false; }
    bool clipRay(const ZMath::Rayf&, const ZMath::Planef*, uint32_t, ZMath::Rayf&) override { return false; }
};

// Installs the helper (one for the process) under the render helper's class id while it
// lives; a test file holds one at namespace scope:
//
//     const HVTest::MainProfileRegistration sHelper;
class MainProfileRegistration final
    : public ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<MainProfileRenderHelper>> {
public:
    MainProfileRegistration()
        : FactoryRegistration(HV::kHVRenderHelperClass, "HV::CHVRenderHelper", "Render helper double")
    {}
};

} // namespace HVTest
