/*
 * Finds and caches the application's shader profiles and does the matrix, box and ray arithmetic
 * for spot-light shadows. The main and data-creators profiles pass through resolveSuffixed, which
 * checks its cached entry against the device and the connected databases on each call; the cast
 * profiles pass through resolveCast, which first sees to the main profile. The geometry methods
 * here keep no state and can be called in any order.
 */
#include "RenderHelperImpl.h"

#include <string>

#include "zdraw/DX11Renderer.h"
#include "zdrawopengl/OGLRenderer.h"
#include "zrender/RenderHelper.h"
#include "zscene/Screen.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"

namespace HV {

namespace {

// Whether the profile is stored in a database that is still connected: a profile kept
// from a database since closed (another world opened, the editor's own) is no longer
// the one the application draws with.
bool inConnectedDatabase(ZRender::ShaderProfile* profile)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::UUID id;
    ZStore::CDatabaseManager manager;
    ZUtils::Ptr<ZStore::Database> connected;
    // Finding a database with the same id is not enough: it must be the very object the profile
    // came from, so a database closed and opened again as a new object makes the cached profile
    // stale.
    return ZUtils::succeeded(stored.query(profile)) && ZUtils::succeeded(stored->getDatabase(database.put())) &&
           database && ZUtils::succeeded(database->getDatabaseId(&id)) && manager &&
           ZUtils::succeeded(manager->findDatabase(id, connected.put())) && connected.get() == database.get();
}

// Hands out a reference of its own, which the caller must release. With an empty cache the output
// is left as it was, so callers set it to null beforehand; a null output just refreshes the cache.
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
    // A profile cached before there is a device is looked up again once a device with another
    // suffix appears, because resolveSuffixed compares suffixes.
    if (!device)
        return "-hlsl4";
    if (ZUtils::Ptr<ZDraw::DX11Renderer> dx11; ZUtils::succeeded(dx11.query(device.get())))
        return "-hlsl5";
    if (ZUtils::Ptr<ZDraw::OGLRenderer> gl; ZUtils::succeeded(gl.query(device.get())))
        return "-glsl";
    return "-hlsl4";
}

ZUtils::Result RenderHelperImpl::resolveSuffixed(SuffixedProfile& cache, const char* baseName,
                                                 ZRender::ShaderProfile** out)
{
    // A profile of another shading language than the Screen's device now speaks (the
    // device changed kind) is looked up again, as one of a database that has left.
    const char* suffix = shadingLanguageSuffix();
    // The suffixes are compared as text, since one side is a std::string. A lookup that found
    // nothing leaves a null profile, so the next call searches again.
    if (!cache.profile || cache.suffix != suffix || !inConnectedDatabase(cache.profile.get())) {
        cache.profile = ZStore::findNamedObject<ZRender::ShaderProfile>((std::string(baseName) + suffix).c_str());
        cache.suffix = suffix;
    }
    handOut(cache.profile, out);
    // Success is returned even when no profile was found; the caller has to look at the output.
    return ZUtils::kSuccess;
}

ZUtils::Result RenderHelperImpl::resolveCast(ZUtils::Ptr<ZRender::ShaderProfile>& cache, const char* name,
                                             ZRender::ShaderProfile** out)
{
    if (!mMainProfile.profile) {
        ZUtils::Result result = getMainProfile(nullptr);
        if (ZUtils::failed(result))
            return result;
    }
    // The cache is replaced even by an empty result, so a profile that can no longer be found is
    // let go.
    cache = ZStore::findNamedObject<ZRender::ShaderProfile>(name);
    handOut(cache, out);
    return ZUtils::kSuccess;
}

bool RenderHelperImpl::isMainProfile(ZRender::ShaderProfile* profile)
{
    // Refreshes the cache first, so the comparison is with the profile valid for the present
    // device and databases.
    getMainProfile(nullptr);
    return profile == mMainProfile.profile.get();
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
    // Looks up only while the cache is empty; otherwise the comparison is with the profile the
    // last getShadowmapCastProfile found.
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
    // The render layer's projection of the window, fitted to the map's aspect when
    // `square`.
    ZRender::CRenderHelper projections;
    if (!projections)
        return ZUtils::kFailure;
    const float extent[2] = {size.x, size.y};
    const float scale[2] = {texelScale.x, texelScale.y};
    // The projection takes the window as min x, min y, max x, max y.
    const float frame[4] = {window.min.x, window.min.y, window.max.x, window.max.y};
    return projections->projectionMatrix(out, extent, scale, square, nearDistance, farDistance, frame);
}

ZUtils::Result RenderHelperImpl::transformBox(const ZMath::Box3f& box, const ZMath::Matrix4f& matrix, ZMath::Box3f& out)
{
    out = box.transform(matrix);
    return ZUtils::kSuccess;
}

bool RenderHelperImpl::isInsideClipVolume(const ZMath::Vec4f& point, const ZMath::Matrix4f& matrix)
{
    ZMath::Vec4f c = point * matrix;
    // Inside means -w <= x <= w, -w <= y <= w and 0 <= z <= w, borders included. With w = 1, (1,
    // -1, 0) is inside and (0, 0, 1.5) is outside.
    return !(c.x + c.w < 0.0f || c.w - c.x < 0.0f || c.y + c.w < 0.0f || c.w - c.y < 0.0f || c.z < 0.0f ||
             c.w - c.z < 0.0f);
}

// Cuts the segment by each plane in turn, keeping the part on the positive side. The result is
// false when no plane crosses it; out is then the input segment, and nothing is said about which
// side it lies on.
bool RenderHelperImpl::clipRay(const ZMath::Rayf& ray, const ZMath::Planef* planes, uint32_t count, ZMath::Rayf& out)
{
    ZMath::Rayf segment = ray;
    bool cut = false;
    for (uint32_t i = 0; i < count; ++i) {
        ZMath::Vec4f hit;
        // Tested against the segment as already shortened, so a plane crossing only a part cut off
        // earlier has no effect.
        if (!planes[i].intersect(segment, hit))
            continue;
        cut = true;
        // A start on the negative side moves up to the hit; otherwise the end moves back to it.
        // With a segment from x = 0 to 10 and a plane at x = 2, a start on the negative side
        // leaves 2 to 10, a start on the positive side 0 to 2.
        if (planes[i].test(segment.start(), 0.001f) < 0)
            segment = ZMath::Rayf(hit, segment.end());
        else
            segment = ZMath::Rayf(segment.start(), hit);
    }
    out = segment;
    return cut;
}

} // namespace HV
