// The sky box: centred on the camera, its own far plane, no fog while it draws.
#include "SkyBoxImpl.h"

#include <math.h>

#include <algorithm>

#include "StoredReference.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderHelper.h"
#include "zscene/CloneContext.h"
#include "zscenehelp/MakeClone.h"
#include "zscenerenderables/SkyBox.h"
#include "zutils/LogSite.h"

namespace ZScene {

// Draws mesh parts as a surrounding sky that moves with the camera. scheduleRender hands the parts
// to scheduleParts; applyContext sets world matrix, projection and fog for the drawing, and
// restoreContext puts projection and fog back. The previous values sit in two members, so an
// applyContext has to be followed by its restoreContext before the next one, or the saved values
// are overwritten.
ZUtils::Result SkyBoxImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneWith<SkyBoxImpl, CloneFace::Cloneable>(context, CSkyBox::kCLSID, thisMesh(), copy,
                                                       [&](SkyBoxImpl& other, Mesh*) {
                                                           cloneInto(&other, context);
                                                           return ZUtils::kSuccess;
                                                       });
}

ZUtils::Result SkyBoxImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                          ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags)
{
    return scheduleParts(context, device, profile, flags, false, {});
}

ZUtils::Result SkyBoxImpl::applyContext(ZRender::RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown*)
{
    // Centred on the camera: the parent's matrix with the camera's position.
    ZMath::Matrix4f inverseView = ZMath::Matrix4f::identity;
    device->getState(ZDraw::StateInverseViewMatrix, 0, inverseView);
    ZMath::Matrix4f world = worldMatrix();
    // Only the translation row is replaced; rotation and scale of the parent stay, so the sky can
    // still be turned but comes no nearer as the camera moves.
    world[3] = ZMath::Vec4f(inverseView[3][0], inverseView[3][1], inverseView[3][2], 1.0f);
    device->setState(ZDraw::StateWorldMatrix, 0, world);

    // The far plane at the farthest corner of the bounds.
    float farClip = 0.0f;
    if (mBox.valid()) {
        // The larger absolute value per axis picks the corner farthest from the origin of the
        // box's space: min (-1, -2, -2) and max (1, 1, 1) give 1, 2 and 2, a distance of 3.
        float x = std::max(fabsf(mBox.min.x), fabsf(mBox.max.x));
        float y = std::max(fabsf(mBox.min.y), fabsf(mBox.max.y));
        float z = std::max(fabsf(mBox.min.z), fabsf(mBox.max.z));
        farClip = sqrtf(x * x + y * y + z * z);
    }
    float extent[2] = {0.0f, 0.0f};
    float scale[2] = {1.0f, 1.0f};
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    if (ZUtils::succeeded(device->getRenderTarget(target.put())) && target) {
        uint32_t width = 0, height = 0;
        target->getExtent(width, height);
        extent[0] = static_cast<float>(width);
        extent[1] = static_cast<float>(height);
        ZUtils::Ptr<ZDraw::Buffer> buffer;
        // Attachment 1 is asked only if attachment 0 yields no buffer; without either the scale
        // stays 1.
        if ((ZUtils::succeeded(target->getAttachment(0, 0, buffer.put())) && buffer) ||
            (ZUtils::succeeded(target->getAttachment(1, 0, buffer.put())) && buffer))
            buffer->getScale(scale[0], scale[1]);
    }
    float window[4] = {};
    context->getViewport(window);
    // Both states are saved before the helper is tried, because restoreContext writes them back
    // whether or not a new projection was set.
    device->getState(ZDraw::StateProjectionMatrix, 0, mSavedProjection);
    device->getState(ZDraw::StateFog, 0, mSavedFog);
    ZRender::CRenderHelper helper;
    ZMath::Matrix4f projection;
    // If the helper is missing or fails, the device keeps its current projection and the call goes
    // on.
    if (helper && ZUtils::succeeded(helper->projectionMatrix(projection, extent, scale, true, context->getNearClip(),
                                                             farClip, window)))
        device->setState(ZDraw::StateProjectionMatrix, 0, projection);
    device->setState(ZDraw::StateFog, 0, false);
    return mOverrides ? mOverrides->addOverride(context) : ZUtils::kSuccess;
}

ZUtils::Result SkyBoxImpl::restoreContext(ZRender::RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown*)
{
    // Undoes the addOverride of applyContext. Both test the same pointer, so mOverrides must not
    // change between the two calls.
    if (mOverrides)
        mOverrides->removeOverride(context);
    device->setState(ZDraw::StateProjectionMatrix, 0, mSavedProjection);
    return device->setState(ZDraw::StateFog, 0, mSavedFog);
}

ZUtils::Result SkyBoxImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CSkyBox::kCLSID, kVersion);
}

ZUtils::Result SkyBoxImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result;
    if (ZUtils::failed(result = mInput.persist(codec, "parent")) || ZUtils::failed(result = persistMeshDatas(codec)))
        return result;
    constexpr uint32_t kOverrideFlags = 9;
    return codeStoredReference(codec, "override", mOverrides, kOverrideFlags);
}

} // namespace ZScene
