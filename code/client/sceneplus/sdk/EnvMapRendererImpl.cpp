// The environment-map renderer that draws one face per call: when it is queued, the
// face projection, the drawing of a face and the stored form.
#include "EnvMapRendererImpl.h"

#include "sceneplus/EnvMapRenderer.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderHelper.h"
#include "zscenehelp/CodedReference.h"
#include "zutils/LogSite.h"

namespace ZScenePlus {

namespace {

// The depth test "less or equal".
constexpr int32_t kLessOrEqual = 3;

// Restores the inner context's saved target when the face drawing ends.
class PushedTarget {
public:
    explicit PushedTarget(ZRender::RenderContext* context) : mContext(context) { context->pushRenderTarget(); }
    ~PushedTarget() { mContext->popRenderTarget(); }
    PushedTarget(const PushedTarget&) = delete;
    PushedTarget& operator=(const PushedTarget&) = delete;

private:
    ZRender::RenderContext* mContext;
};

} // namespace

void EnvMapRendererImpl::activate()
{
    if (mInput.parentMatrix() == &ZMath::Matrix4f::identity && mInput.resolveParent())
        mInput.refreshParentMatrix();
}

ZUtils::Result EnvMapRendererImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                  ZRender::ShaderProfile*, ZUtils::Unknown* extra, uint32_t flags)
{
    // The scene drawn for a face holds this node too: it is not queued inside its own
    // drawing, so that one call draws one face.
    if (!mTarget || mDrawing || !dueFor(context, device))
        return ZUtils::kFalse;
    context->queueRenderable(this, kPhase, 0, extra, static_cast<uint8_t>(flags & 0xFF), 0);
    return ZUtils::kSuccess;
}

ZMath::Matrix4f EnvMapRendererImpl::faceProjection(float nearClip, float farClip, float edge,
                                                   const ZMath::Vec2<float>& bufferScale)
{
    // The render layer's projection of a 90-degree window with square texels; the face
    // camera looks along its -z, so z is mirrored before it.
    const float extent[2] = {edge, edge};
    const float scale[2] = {bufferScale.x, bufferScale.y};
    const float window[4] = {-nearClip, -nearClip, nearClip, nearClip};
    ZMath::Matrix4f lens = ZMath::Matrix4f::identity;
    ZRender::CRenderHelper projections;
    if (projections)
        projections->projectionMatrix(lens, extent, scale, true, nearClip, farClip, window);
    ZMath::Matrix4f mirrored = ZMath::Matrix4f::identity;
    mirrored[2].z = -1.0f;
    ZMath::Matrix4f projection;
    projection.product(mirrored, lens);
    return projection;
}

ZUtils::Result EnvMapRendererImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                          ZRender::ShaderProfile* profile, uint32_t, ZUtils::Unknown*)
{
    if (!mTarget)
        return ZUtils::kSuccess;
    SavedStates saved(device);
    device->setState(ZDraw::StateClearDepth, 0, 1.0f);
    device->setState(ZDraw::StateDepthFunction, 0, kLessOrEqual);
    const uint16_t edge = mTarget->getEdge();
    prepareFaces(edge);

    const float nearClip = mFrontClip;
    const float farClip = (mBackClip == 0.0f || mBackClip < nearClip) ? context->getFarClip() : mBackClip;

    // Square texels whatever the device buffer's scale.
    ZMath::Vec2<float> scale(1.0f, 1.0f);
    ZUtils::Ptr<ZDraw::Buffer> buffer;
    if (ZUtils::succeeded(mTarget->getLevelDrawBuffer(device, context, 0, 0, buffer.put())) && buffer)
        buffer->getScale(scale.x, scale.y);
    const ZMath::Matrix4f projection = faceProjection(nearClip, farClip, static_cast<float>(edge), scale);
    device->setState(ZDraw::StateProjectionMatrix, 0, projection);
    // The mirrored projection turns the winding round.
    device->setFrontFace(1);

    ZRender::CRenderContext inner;
    if (!inner)
        return ZUtils::kSuccess;
    inner->setRenderer(device);
    inner->setShaderProfile(profile);
    inner->setExtent(edge, edge);
    inner->setLodScale(1.0f);
    inner->setNearClip(nearClip);
    inner->setFarClip(farClip);
    const float viewport[4] = {-nearClip, -nearClip, nearClip, nearClip};
    inner->setViewport(viewport);
    PushedTarget pushed(inner.get());

    ZUtils::Ptr<ZRender::Renderable> scene;
    if (mContainer)
        scene.query(mContainer);
    if (!scene) {
        Z_LOG_ERROR("logger", "broken");
        return ZUtils::kSuccess;
    }
    const uint32_t face = mFace;
    if (!mFaceTargets[face] || ZUtils::failed(inner->setRenderTarget(mFaceTargets[face].get())))
        return ZUtils::kSuccess;
    device->clear(kClearAll);
    device->setState(ZDraw::StateViewMatrix, 0, faceView(face, worldMatrix().position()));
    mDrawing = true;
    inner->render(scene.get());
    mDrawing = false;
    mFace = (face + 1) % kFaces;
    return ZUtils::kSuccess;
}

ZUtils::Result EnvMapRendererImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, kEnvMapRendererClass, kVersion);
}

ZUtils::Result EnvMapRendererImpl::persistTarget(ZIO::Codec* codec)
{
    return ZScene::codeHeldObject(codec, "target", mTarget, 4);
}

} // namespace ZScenePlus
