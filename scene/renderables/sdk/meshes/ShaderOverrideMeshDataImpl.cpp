// The shader override: its own shader, flag and states over a wrapped mesh data.
#include "ShaderOverrideMeshDataImpl.h"

#include "StoredReference.h"
#include "zdraw/Geometry.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenerenderables/RenderableContext.h"
#include "zutils/LogSite.h"

namespace ZScene {

// Draws the model of a wrapped mesh data with a shader of its own. Scheduling queues this object
// with the override shader and the wrapped bounds; rendering then opens a shader phase, fetches
// the wrapped draw model, draws it and closes the phase. Beginning and ending a phase share
// mShaderStates and both use the current shader, so the shader has to stay the same between the
// two calls. The setters return early when nothing changes and otherwise mark the object modified.
ZUtils::Result ShaderOverrideMeshDataImpl::setMeshData(MeshData* data)
{
    if (data == mData.get())
        return ZUtils::kSuccess;
    // Null is accepted and detaches the wrapped data; the passed-on operations then take their
    // kFailure or empty path.
    mData = data;
    markModified(static_cast<ShaderOverrideMeshData*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderOverrideMeshDataImpl::getMeshData(MeshData** out)
{
    // The temporary Ptr is detached, so the caller receives a reference of its own to release.
    // Without wrapped data `*out` is not written and the result is still kSuccess, so the caller
    // should set it to null first.
    if (mData)
        *out = ZUtils::Ptr<MeshData>(mData).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderOverrideMeshDataImpl::setShader(ZRender::Shader* shader)
{
    if (shader == mShader.get())
        return ZUtils::kSuccess;
    mShader = shader;
    markModified(static_cast<ShaderOverrideMeshData*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderOverrideMeshDataImpl::getShader(ZRender::Shader** out)
{
    // Same contract as getMeshData: `*out` is written only when there is a shader.
    if (mShader)
        *out = ZUtils::Ptr<ZRender::Shader>(mShader).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderOverrideMeshDataImpl::setRenderable(bool on)
{
    if (on == mRenderable)
        return ZUtils::kSuccess;
    mRenderable = on;
    markModified(static_cast<ShaderOverrideMeshData*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ShaderOverrideMeshDataImpl::getBoundingBox(ZMath::Box3f& box)
{
    if (mData)
        return mData->getBoundingBox(box);
    // The box is invalidated as well as the call failing, because scheduleRender uses the box
    // without looking at the result.
    box.invalidate();
    return ZUtils::kFailure;
}

ZUtils::Result ShaderOverrideMeshDataImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                          ZRender::ShaderProfile* profile, ZUtils::Unknown* meshContext,
                                                          uint32_t flags)
{
    // Only this object's own flag counts here; the wrapped data is not asked whether it is
    // renderable.
    if (!mRenderable || !mShader)
        return ZUtils::kFalse;
    ZMath::Box3f box;
    getBoundingBox(box);
    return queueMeshPart(static_cast<ShaderOverrideMeshData*>(this), mShader.get(), box, context, device, profile,
                         meshContext, flags);
}

ZUtils::Result ShaderOverrideMeshDataImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                  ZRender::ShaderProfile* profile, uint32_t phase,
                                                  ZUtils::Unknown* meshContext)
{
    auto* self = static_cast<ShaderOverrideMeshData*>(this);
    ZUtils::Ptr<ZRender::RenderableContext> owner;
    // A mesh context that does not offer RenderableContext is no error: `owner` stays null and
    // both the apply and the restore are skipped.
    if (meshContext && ZUtils::succeeded(owner.query(meshContext)))
        owner->applyContext(context, device, self);
    ZUtils::Ptr<ZDraw::Shader> drawShader;
    ZUtils::Result result = beginPhase(context, device, profile, phase, meshContext, drawShader.put());
    // Any result other than kSuccess skips the drawing and endPhase, and is returned after the
    // context is restored.
    if (result == ZUtils::kSuccess) {
        ZUtils::Ptr<ZDraw::Model> model;
        // Only the model is taken from the wrapped data, not its render call, so its own shader is
        // not involved. A missing model or draw shader skips the draw, yet the phase is still
        // ended.
        if (mData && ZUtils::succeeded(mData->getDrawModel(device, model.put())) && model && drawShader)
            drawMeshModel(drawShader.get(), model.get());
        result = endPhase(context, device, profile, phase, meshContext);
    }
    // Runs on the failure path too, so each applyContext is paired with a restoreContext.
    if (owner)
        owner->restoreContext(context, device, self);
    return result;
}

ZUtils::Result ShaderOverrideMeshDataImpl::beginPhase(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                      ZRender::ShaderProfile* profile, uint32_t phase,
                                                      ZUtils::Unknown* meshContext, ZDraw::Shader** drawShader)
{
    if (!mShader)
        return ZUtils::kFailure;
    return mShaderStates.begin(mShader.get(), context, device, profile, phase, meshContext, drawShader);
}

ZUtils::Result ShaderOverrideMeshDataImpl::endPhase(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                    ZRender::ShaderProfile* profile, uint32_t phase,
                                                    ZUtils::Unknown* meshContext)
{
    return mShader ? mShaderStates.end(mShader.get(), context, device, profile, phase, meshContext) : ZUtils::kFailure;
}

ZUtils::Result ShaderOverrideMeshDataImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Only the exact version is taken, older or newer ones are refused before anything is coded.
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    // The order is part of the stored form: mesh data first, then the shader.
    ZUtils::Result result = codeStoredReference(codec, "mesh data", mData);
    if (ZUtils::failed(result))
        return result;
    return codeStoredReference(codec, "shader", mShader);
}

} // namespace ZScene
