#include "RenderHelperImpl.h"

#include <string>

#include "misc/NamedObjects.h"
#include "zdraw/DX11Renderer.h"
#include "zdrawopengl/OGLRenderer.h"
#include "zscene/Screen.h"

namespace HV {

namespace {

void handOut(const ZUtils::Ptr<ZRender::ShaderProfile>& cache, ZRender::ShaderProfile** out)
{
    if (out && cache)
        *out = ZUtils::Ptr<ZRender::ShaderProfile>(cache).detach();
}

} // namespace

const char* RenderHelperImpl::shadingLanguageSuffix()
{
    ZUtils::Ptr<ZScene::Screen> screen(ZScene::CScreen::kCLSID);
    ZUtils::Ptr<ZDraw::Renderer> device;
    if (screen)
        screen->getRenderer(device.put());
    if (!device)
        return "-hlsl4";
    if (ZUtils::Ptr<ZDraw::DX11Renderer> dx11; ZUtils::succeeded(dx11.query(device.get())))
        return "-hlsl5";
    if (ZUtils::Ptr<ZDraw::OGLRenderer> gl; ZUtils::succeeded(gl.query(device.get())))
        return "-glsl";
    return "-hlsl4";
}

ZUtils::Result RenderHelperImpl::resolveSuffixed(ZUtils::Ptr<ZRender::ShaderProfile>& cache, const char* baseName,
                                                 ZRender::ShaderProfile** out)
{
    if (!cache)
        cache = findNamedObject<ZRender::ShaderProfile>((std::string(baseName) + shadingLanguageSuffix()).c_str());
    handOut(cache, out);
    return ZUtils::kSuccess;
}

ZUtils::Result RenderHelperImpl::resolveCast(ZUtils::Ptr<ZRender::ShaderProfile>& cache, const char* name,
                                             ZRender::ShaderProfile** out)
{
    if (!mMainProfile) {
        ZUtils::Result result = getMainProfile(nullptr);
        if (ZUtils::failed(result))
            return result;
    }
    cache = findNamedObject<ZRender::ShaderProfile>(name);
    handOut(cache, out);
    return ZUtils::kSuccess;
}

bool RenderHelperImpl::isMainProfile(ZRender::ShaderProfile* profile)
{
    if (!mMainProfile)
        getMainProfile(nullptr);
    return profile == mMainProfile.get();
}

ZUtils::Result RenderHelperImpl::getMainProfile(ZRender::ShaderProfile** out)
{
    return resolveSuffixed(mMainProfile, "halvoran-profile", out);
}

ZUtils::Result RenderHelperImpl::getDataCreatorsProfile(ZRender::ShaderProfile** out)
{
    return resolveSuffixed(mDataCreatorsProfile, "datacreators-profile", out);
}

bool RenderHelperImpl::isShadowmapCastProfile(ZRender::ShaderProfile* profile)
{
    if (!mShadowmapCastProfile)
        getShadowmapCastProfile(nullptr);
    return profile == mShadowmapCastProfile.get();
}

ZUtils::Result RenderHelperImpl::getShadowmapCastProfile(ZRender::ShaderProfile** out)
{
    return resolveCast(mShadowmapCastProfile, "hv-shadowmap-cast-profile", out);
}

bool RenderHelperImpl::isTransparentShadowmapCastProfile(ZRender::ShaderProfile* profile)
{
    if (!mTransparentShadowmapCastProfile)
        getTransparentShadowmapCastProfile(nullptr);
    return profile == mTransparentShadowmapCastProfile.get();
}

ZUtils::Result RenderHelperImpl::getTransparentShadowmapCastProfile(ZRender::ShaderProfile** out)
{
    return resolveCast(mTransparentShadowmapCastProfile, "hv-transparent-shadowmap-cast-profile", out);
}

ZUtils::Result RenderHelperImpl::computeSpotProjection(ZMath::Matrix4f& out, const ZMath::Vec2<float>& size,
                                                       const ZMath::Vec2<float>& texelScale, bool square,
                                                       float nearDistance, float farDistance,
                                                       const ZMath::Box2f& window)
{
    ZMath::Matrix4f scale = ZMath::Matrix4f::identity;
    if (square) {
        ZMath::Vec2<float> g(size.x * texelScale.x, size.y * texelScale.y);
        if (g.y < g.x)
            g.y = g.x;
        else
            g.x = g.y;
        scale[0].x = g.x / texelScale.x / size.x;
        scale[1].y = g.y / texelScale.y / size.y;
    }
    const float x0 = window.min.x, y0 = window.min.y, x1 = window.max.x, y1 = window.max.y;
    ZMath::Matrix4f frame = ZMath::Matrix4f::identity;
    frame[0].x = 2.0f * nearDistance / (x1 - x0);
    frame[1].y = 2.0f * nearDistance / (y1 - y0);
    frame[2].x = -(x1 + x0) / (x1 - x0);
    frame[2].y = -(y1 + y0) / (y1 - y0);
    ZMath::Matrix4f depth = ZMath::Matrix4f::identity;
    if (farDistance > 0.0f) {
        depth[2].z = farDistance / (farDistance - nearDistance);
        depth[3].z = -farDistance * nearDistance / (farDistance - nearDistance);
    } else {
        depth[2].z = 1.0f;
        depth[3].z = -nearDistance;
    }
    depth[2].w = 1.0f;
    depth[3].w = 0.0f;
    ZMath::Matrix4f projection;
    projection.product(frame, depth);
    out.product(scale, projection);
    return ZUtils::kSuccess;
}

ZUtils::Result RenderHelperImpl::transformBox(const ZMath::Box3f& box, const ZMath::Matrix4f& matrix, ZMath::Box3f& out)
{
    out.invalidate();
    for (int corner = 0; corner < 8; ++corner) {
        ZMath::Vec4f p(box[(corner >> 2) & 1].x, box[(corner >> 1) & 1].y, box[corner & 1].z, 1.0f);
        out.add((p * matrix).xyz());
    }
    return ZUtils::kSuccess;
}

bool RenderHelperImpl::isInsideClipVolume(const ZMath::Vec4f& point, const ZMath::Matrix4f& matrix)
{
    ZMath::Vec4f c = point * matrix;
    return !(c.x + c.w < 0.0f || c.w - c.x < 0.0f || c.y + c.w < 0.0f || c.w - c.y < 0.0f || c.z < 0.0f ||
             c.w - c.z < 0.0f);
}

bool RenderHelperImpl::clipRay(const ZMath::Rayf& ray, const ZMath::Planef* planes, uint32_t count, ZMath::Rayf& out)
{
    ZMath::Rayf segment = ray;
    bool cut = false;
    for (uint32_t i = 0; i < count; ++i) {
        ZMath::Vec4f hit;
        if (!planes[i].intersect(segment, hit))
            continue;
        cut = true;
        if (planes[i].test(segment.start(), 0.001f) < 0)
            segment = ZMath::Rayf(hit, segment.end());
        else
            segment = ZMath::Rayf(segment.start(), hit);
    }
    out = segment;
    return cut;
}

} // namespace HV
