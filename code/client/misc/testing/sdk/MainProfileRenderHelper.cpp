#include "misctest/MainProfileRenderHelper.h"

#include "zrender/ShaderProfile.h"

namespace HVTest {

namespace {

ZUtils::Result noProfile(ZRender::ShaderProfile** out)
{
    *out = nullptr;
    return ZUtils::kFailure;
}

} // namespace

ZRender::ShaderProfile*& MainProfileRenderHelper::mainProfile()
{
    static ZRender::ShaderProfile* sProfile = nullptr;
    return sProfile;
}

bool MainProfileRenderHelper::isMainProfile(ZRender::ShaderProfile* profile)
{
    return profile && profile == mainProfile();
}

ZUtils::Result MainProfileRenderHelper::getMainProfile(ZRender::ShaderProfile** out)
{
    return ZUtils::handOut(mainProfile(), out);
}

ZUtils::Result MainProfileRenderHelper::getDataCreatorsProfile(ZRender::ShaderProfile** out)
{
    return noProfile(out);
}

ZUtils::Result MainProfileRenderHelper::getShadowmapCastProfile(ZRender::ShaderProfile** out)
{
    return noProfile(out);
}

ZUtils::Result MainProfileRenderHelper::getTransparentShadowmapCastProfile(ZRender::ShaderProfile** out)
{
    return noProfile(out);
}

ZUtils::Result MainProfileRenderHelper::computeSpotProjection(ZMath::Matrix4f&, const ZMath::Vec2<float>&,
                                                              const ZMath::Vec2<float>&, bool, float, float,
                                                              const ZMath::Box2f&)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result MainProfileRenderHelper::fitSpotFrustum(ZMath::Box2f&, float&, float&, HV::HVSpotLight*,
                                                       const ZMath::Matrix4f&, float, float, const ZMath::Box2f&, bool,
                                                       bool)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result MainProfileRenderHelper::transformBox(const ZMath::Box3f&, const ZMath::Matrix4f&, ZMath::Box3f&)
{
    return ZUtils::kNotImplemented;
}

} // namespace HVTest
