// The environment-map renderer that draws the six faces at once: the face projection,
// the drawing of the faces and the stored form.
#include "EnvMapRendererImpl.h"

#include "StoredReference.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zscenerenderables/CameraLens.h"

namespace ZScene {

ZUtils::Result EnvMapRendererImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    box = mBox;
    matrix = worldMatrix();
    return ZUtils::kSuccess;
}

// Drawing.

ZUtils::Result EnvMapRendererImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                  ZRender::ShaderProfile*, ZUtils::Unknown*, uint32_t)
{
    if (!mTarget)
        return ZUtils::kFailure;
    if (!dueFor(context, device))
        return ZUtils::kFalse;
    return context->queueRenderable(this, kPhase, 0, nullptr, 0, 0);
}

ZMath::Matrix4f EnvMapRendererImpl::faceProjection(ZRender::RenderContext* outer, ZDraw::Renderer* device, float edge,
                                                   float nearClip, float farClip)
{
    CameraLens lens;
    lens.frontClip = nearClip;
    lens.backClip = farClip;
    lens.frustum = CameraFrustum{-nearClip, -nearClip, nearClip, nearClip};
    ZMath::Vec2<float> scale(1.0f, 1.0f);
    ZUtils::Ptr<ZDraw::Buffer> buffer;
    if (ZUtils::succeeded(mTarget->getLevelDrawBuffer(device, outer, 0, 0, buffer.put())) && buffer)
        buffer->getScale(scale.x, scale.y);
    // The face camera looks along its -z: z is mirrored before the projection.
    ZMath::Matrix4f mirror = ZMath::Matrix4f::identity;
    mirror[2].z = -1.0f;
    ZMath::Matrix4f projection;
    projection.product(mirror, lens.projection(ZMath::Vec2<float>(edge, edge), scale, true));
    return projection;
}

ZUtils::Result EnvMapRendererImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                          ZRender::ShaderProfile*, uint32_t, ZUtils::Unknown*)
{
    if (!mTarget)
        return ZUtils::kFailure;
    SavedStates saved(device);

    const uint16_t edge = mTarget->getEdge();
    prepareFaces(edge);

    const float nearClip = mFrontClip;
    const float farClip = (mBackClip == 0.0f || mBackClip < nearClip) ? context->getFarClip() : mBackClip;
    device->setState(ZDraw::StateProjectionMatrix, 0,
                     faceProjection(context, device, static_cast<float>(edge), nearClip, farClip));
    // The mirrored projection turns the winding round.
    device->setFrontFace(1);

    if (!mInner) {
        ZRender::CRenderContext inner;
        if (!inner)
            return ZUtils::lastError();
        inner->setOwner(static_cast<EnvMapRenderer*>(this));
        mInner = std::move(inner);
    }
    mInner->copySettings(context);
    mInner->setExtent(edge, edge);
    mInner->setLodScale(1.0f);
    mInner->setNearClip(nearClip);
    mInner->setFarClip(farClip);
    const float viewport[4] = {-nearClip, -nearClip, nearClip, nearClip};
    mInner->setViewport(viewport);
    // The inner context's target is the last face after a drawing: it starts again from
    // the target bound now, which is bound again after the faces.
    if (!mOuterTarget && ZUtils::failed(mOuterTarget.create(ZRender::CCurrentRenderTarget::kCLSID)))
        mOuterTarget = nullptr;
    if (mOuterTarget && ZUtils::succeeded(mOuterTarget->capture(device)))
        mInner->setRenderTarget(mOuterTarget.get());
    mInner->pushRenderTarget();

    // The scene around the node: the container that holds it (nothing to draw without one).
    ZUtils::Ptr<ZRender::Renderable> scene;
    if (mContainer)
        scene.query(mContainer);
    const ZMath::Vec3<float> position = worldMatrix().position();
    for (uint32_t face = 0; face < kFaces; ++face) {
        mInner->resetQueuedCount();
        if (!mFaceTargets[face] || ZUtils::failed(mInner->setRenderTarget(mFaceTargets[face].get())))
            continue;
        device->clear(kClearAll);
        device->setState(ZDraw::StateViewMatrix, 0, faceView(face, position));
        if (scene)
            mInner->render(scene.get());
    }
    mInner->popRenderTarget();
    return ZUtils::kSuccess;
}

// Stored form.

ZUtils::Result EnvMapRendererImpl::persistTarget(ZIO::Codec* codec)
{
    return codeStoredReference(codec, "target", mTarget);
}

} // namespace ZScene
