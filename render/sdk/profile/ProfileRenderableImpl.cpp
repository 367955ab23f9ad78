// What is where: the field operations; scheduling and the render steps (quad, compute,
// sub-render); the stored form.
#include "ProfileRenderableImpl.h"

#include <algorithm>

#include "RenderLog.h"
#include "ShaderSupport.h"
#include "StoredForms.h"
#include "zdraw/Compute.h"
#include "zdraw/DX11Program.h"
#include "zdraw/DX11Renderer.h"
#include "zdraw/StateBlock.h"
#include "zdrawstates/States.h"
#include "zrender/ShaderProfile.h"
#include "zstore/Storable.h"
#include "zutils/CollectObjects.h"

namespace ZRender {

namespace {

// What renderModel answers when the model's device resource is gone.
constexpr ZUtils::Result kModelResourceGone = ZUtils::resultCode(0x80040303);

// The matrix that maps the unit square onto the box.
ZDraw::Matrix4f boxMatrix(const QuadBox& box)
{
    // The offset sits in matrix[3] and the box size on the diagonal. A box from (0.25, 0.5) to
    // (0.75, 1.0) gives a scale of 0.5 on both axes, so x = 0 lands on 0.25 and x = 1 on 0.5 +
    // 0.25 = 0.75. The z entry stays that of the identity because the quad is flat.
    ZDraw::Matrix4f matrix = ZDraw::Matrix4f::identity;
    matrix[0] = ZDraw::Vec4f(box.bmax.x - box.bmin.x, 0.0f, 0.0f, 0.0f);
    matrix[1] = ZDraw::Vec4f(0.0f, box.bmax.y - box.bmin.y, 0.0f, 0.0f);
    matrix[3] = ZDraw::Vec4f(box.bmin.x, box.bmin.y, 0.0f, 1.0f);
    return matrix;
}

// Codes both corners in whichever direction the codec runs, minimum first. If the minimum fails,
// the maximum is not touched and that first error is returned.
ZUtils::Result codeBox(ZIO::Codec* codec, const char* minimum, const char* maximum, QuadBox& box)
{
    ZUtils::Result result = codec->codeVec2f(minimum, &box.bmin);
    return ZUtils::succeeded(result) ? codec->codeVec2f(maximum, &box.bmax) : result;
}

} // namespace

// The class implements two interfaces, so the cast settles which of its interface pointers is
// handed over.
void ProfileRenderableImpl::markChanged()
{
    markModified(static_cast<ProfileRenderable*>(this));
}

// Fields ------------------------------------------------------------------------------

ZUtils::Result ProfileRenderableImpl::setQuad(Shader* shader, const QuadBox& source, const QuadBox& destination)
{
    // A null shader switches the quad off, since render tests mQuadShader before drawing. The
    // boxes can change freely between frames: the vertex data is a plain unit square, and drawQuad
    // turns the boxes into matrices on each draw.
    mQuadShader = shader;
    mQuadSource = source;
    mQuadDestination = destination;
    markChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileRenderableImpl::getQuad(Shader** shader, QuadBox& source, QuadBox& destination)
{
    give(mQuadShader, shader);
    source = mQuadSource;
    destination = mQuadDestination;
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileRenderableImpl::setSwapTexture(RenderTexture* texture)
{
    // Setting the one texture that is already held changes nothing, so the object is not marked
    // modified for it.
    if (mSwapTextures.size() == 1 && mSwapTextures.front().get() == texture)
        return ZUtils::kSuccess;
    // Replaces the whole list, including textures put there by addSwapTexture. A null texture
    // leaves one null entry behind, which is why render tests each entry before flipping it.
    mSwapTextures.clear();
    mSwapTextures.emplace_back(texture);
    markChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileRenderableImpl::getSwapTextures(ZUtils::UnknownCollector** out)
{
    return ZUtils::collectObjects(mSwapTextures, out, ZUtils::OnAddFailure::kReturn);
}

ZUtils::Result ProfileRenderableImpl::getSwapTexture(RenderTexture** out)
{
    if (mSwapTextures.size() == 1)
        give(mSwapTextures.front(), out);
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileRenderableImpl::addSwapTexture(RenderTexture* texture)
{
    // Duplicates are kept: a texture added twice is flipped twice in one render.
    mSwapTextures.emplace_back(texture);
    markChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileRenderableImpl::removeSwapTexture(RenderTexture* texture)
{
    // Matches by pointer and erases just the first hit, so a texture that was added twice takes
    // two calls to remove. The list order of the others is kept.
    auto found = std::find_if(mSwapTextures.begin(), mSwapTextures.end(),
                              [texture](const ZUtils::Ptr<RenderTexture>& held) { return held.get() == texture; });
    if (found == mSwapTextures.end())
        return ZUtils::kInvalidData;
    mSwapTextures.erase(found);
    markChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileRenderableImpl::setTexture(uint32_t entry, Texture* texture)
{
    // The entry names the sampler state that render binds the texture to. With a null texture the
    // entry is still stored, but render leaves the sampler alone.
    mTextureEntry = entry;
    mTexture = texture;
    markChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileRenderableImpl::getTexture(uint32_t& entry, Texture** out)
{
    entry = mTextureEntry;
    return give(mTexture, out);
}

ZUtils::Result ProfileRenderableImpl::setActive(bool on)
{
    // Sets the modified flag on the Storable interface directly instead of going through
    // markChanged, so that a failed query can be reported. The new value of mActive is in place by
    // then, whatever is returned.
    mActive = on;
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Result result = stored.query(static_cast<ProfileRenderable*>(this));
    if (ZUtils::succeeded(result))
        stored->setModified(true);
    return result;
}

ZUtils::Result ProfileRenderableImpl::setSubRender(RenderTarget* target, ShaderProfile* profile, uint32_t viewState,
                                                   uint32_t projectionState)
{
    mTarget = target;
    mSubProfile = profile;
    mSubView = viewState;
    mSubProjection = projectionState;
    // The sub-render needs this flag: render pushes the current target before it switches to
    // mTarget, and renderSubScene ends with the matching pop.
    mSaveRenderTarget = true;
    markChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileRenderableImpl::getSubRender(RenderTarget** target, ShaderProfile** profile, uint32_t& viewState,
                                                   uint32_t& projectionState)
{
    // The flag that setSubRender raises serves as the sign that there is a sub-render to report.
    // On failure none of the four outputs is written.
    if (!mSaveRenderTarget)
        return ZUtils::kFailure;
    give(mTarget, target);
    give(mSubProfile, profile);
    viewState = mSubView;
    projectionState = mSubProjection;
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileRenderableImpl::invalidate()
{
    // Gives up the device side of the target but keeps mTarget itself, so a later render can set
    // it again. Other success codes from the release are folded into kSuccess.
    if (!mTarget)
        return ZUtils::kSuccess;
    ZUtils::Result result = mTarget->releaseDrawTarget();
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result ProfileRenderableImpl::setComputeShader(Shader* shader, uint32_t x, uint32_t y, uint32_t z)
{
    // A null shader turns the compute step off in render.
    mComputeShader = shader;
    mThreadCounts[0] = x;
    mThreadCounts[1] = y;
    mThreadCounts[2] = z;
    markChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileRenderableImpl::getComputeShader(Shader** shader, uint32_t& x, uint32_t& y, uint32_t& z)
{
    give(mComputeShader, shader);
    x = mThreadCounts[0];
    y = mThreadCounts[1];
    z = mThreadCounts[2];
    return ZUtils::kSuccess;
}

// Scheduling and rendering ------------------------------------------------------------

ZUtils::Result ProfileRenderableImpl::scheduleRender(RenderContext* context, ZDraw::Renderer*, ShaderProfile* profile,
                                                     ZUtils::Unknown* extra, uint32_t)
{
    // An inactive step, or one whose filter rejects the profile's variables, is left out of the
    // queue and answers kFalse rather than an error. Without a filter the step suits any profile.
    if (!mActive || (mFilter && !mFilter->matchesVariables(profile)))
        return ZUtils::kFalse;
    return context->queueRenderable(static_cast<Renderable*>(this), mPhase, 0, extra, 0, 0);
}

ZUtils::Result ProfileRenderableImpl::render(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile,
                                             uint32_t, ZUtils::Unknown*)
{
    // The render target work comes first, and the push precedes setRenderTarget so that the target
    // in use before this step is the one kept for the later pop.
    if (mSaveRenderTarget)
        context->pushRenderTarget();
    if (mRestoreRenderTarget)
        context->popRenderTarget();
    if (mTarget)
        context->setRenderTarget(mTarget.get());
    // The save runs ahead of the restore and the apply, so that it records the state as it was
    // before this step's other blocks alter it. Swapping these calls would change what is saved.
    if (mSaveBlock)
        mSaveBlock->save(context);
    if (mRmOverrideBlock)
        mRmOverrideBlock->removeOverride(context);
    if (mRestoreBlock)
        mRestoreBlock->restore(context);
    if (mSetBlock)
        mSetBlock->apply(context);
    if (mAddOverrideBlock)
        mAddOverrideBlock->addOverride(context);
    // A texture that cannot supply a device sampler is passed over: the sampler state keeps its
    // former value and the step goes on.
    if (mTexture && device) {
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        if (ZUtils::succeeded(mTexture->getDrawTexture(device, context, sampler.put())))
            device->setSampler(mTextureEntry, 0, sampler.get());
    }
    // Clearing has to follow setRenderTarget above, or it would wipe the previous target, and has
    // to precede the quad, or it would wipe the quad.
    if (mClearMask != 0 && device)
        device->clear(mClearMask);
    if (mQuadShader && device)
        drawQuad(context, device, profile);
    if (mComputeShader)
        runCompute(context, device, profile);
    // The flip waits until the quad and the compute shader have run, so both work with the
    // textures as they were before the swap.
    for (auto& texture : mSwapTextures)
        if (texture)
            texture->flip(context);
    // The sub-scene comes last because it draws into the target, and with the state, that the
    // steps above have set up.
    if (mSubProfile && device)
        renderSubScene(context, device);
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileRenderableImpl::buildQuadModel(ZDraw::Renderer* device)
{
    ZUtils::Ptr<ZDraw::VertexArray> vertices;
    // The vertices carry a two-float position and nothing else; texture coordinates are derived
    // from it through the texture matrix that drawQuad sets.
    ZUtils::Result result = device->createVertexArray(ZDraw::kUsageStatic, vertices.put());
    if (ZUtils::succeeded(result))
        result = vertices->setComponent(ZDraw::kFieldVec2f, ZDraw::kSemanticPosition, 0);
    if (ZUtils::succeeded(result))
        result = vertices->setVertexCount(4);
    ZUtils::Ptr<ZDraw::Model> model;
    if (ZUtils::succeeded(result))
        result = device->createModel(ZDraw::kUsageStatic, ZDraw::kPrimitiveTriangleStrip, false, vertices.get(),
                                     model.put());
    // Without indices, the count is of the vertices drawn.
    if (ZUtils::succeeded(result))
        result = model->allocateIndices(4, 0);
    if (ZUtils::failed(result))
        return result;
    uint32_t stride = 0;
    // The buffer decides the spacing of its vertices and reports it in stride, so the loop below
    // steps by that and not by the size of two floats.
    auto* bytes =
        static_cast<unsigned char*>(vertices->lock(ZDraw::kSemanticPosition, 0, 0, 4, ZDraw::kLockWrite, stride));
    if (!bytes)
        return ZUtils::kFailure;
    // In strip order the first three corners make one triangle and the last three the other, which
    // together cover the unit square from (0, 0) to (1, 1).
    static const float kCorners[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        auto* vertex = reinterpret_cast<float*>(bytes + i * stride);
        vertex[0] = kCorners[i][0];
        vertex[1] = kCorners[i][1];
    }
    result = vertices->unlock(ZDraw::kSemanticPosition, 0);
    // The model is kept only after its vertices are written and unlocked. On a failure before
    // this, mQuadModel stays null and the next draw starts over.
    if (ZUtils::succeeded(result))
        mQuadModel = model;
    return result;
}

void ProfileRenderableImpl::drawQuad(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile)
{
    // Builds the model on first use, and again after its device resource was lost. A failed build
    // leaves before any device state is changed, so there is nothing to put back.
    if (!mQuadModel && ZUtils::failed(buildQuadModel(device)))
        return;
    ZDraw::Matrix4f world, view, projection;
    // These values must be read before the calls below overwrite them, because the end of the
    // method puts them back for whatever is drawn next.
    device->getState(ZDraw::StateWorldMatrix, 0, world);
    device->getState(ZDraw::StateViewMatrix, 0, view);
    device->getState(ZDraw::StateProjectionMatrix, 0, projection);
    uint32_t width = 0, height = 0;
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    if (ZUtils::succeeded(device->getRenderTarget(target.put())) && target)
        target->getExtent(width, height);
    // One unit square serves twice: the world matrix stretches it over the destination box, and
    // the texture matrix maps the same positions onto the source box. The texture transform has to
    // be on for the latter to count.
    device->setState(ZDraw::StateWorldMatrix, 0, boxMatrix(mQuadDestination));
    device->setState(ZDraw::StateTextureMatrix, 0, boxMatrix(mQuadSource));
    bool textureTransform = false;
    device->getState(ZDraw::StateTextureTransform, 0, textureTransform);
    device->setState(ZDraw::StateTextureTransform, 0, true);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Hands the shader the target's size along with its reciprocals: a 1280 by 720 target gives
    // (1280, 720, 1/1280, 1/720).
    device->setState(ZDraw::StateUserVec4f, 0, ZDraw::Vec4f(w, h, 1.0f / w, 1.0f / h));
    // Maps the range 0 to 1 onto the clip range -1 to 1 by doubling and subtracting one: 0 becomes
    // -1, 0.5 becomes 0 and 1 becomes 1. A destination box of (0, 0) to (1, 1) therefore fills the
    // whole viewport.
    ZDraw::Matrix4f unitToClip = ZDraw::Matrix4f::identity;
    unitToClip[0] = ZDraw::Vec4f(2.0f, 0.0f, 0.0f, 0.0f);
    unitToClip[1] = ZDraw::Vec4f(0.0f, 2.0f, 0.0f, 0.0f);
    unitToClip[3] = ZDraw::Vec4f(-1.0f, -1.0f, 0.0f, 1.0f);
    device->setState(ZDraw::StateViewMatrix, 0, unitToClip);
    device->setState(ZDraw::StateProjectionMatrix, 0, ZDraw::Matrix4f::identity);

    ZUtils::Ptr<ZDraw::Shader> drawShader;
    ZUtils::Ptr<ZUtils::Unknown> phaseState;
    bool rebuilt = false;
    // Only an exact kSuccess draws. Another code, such as the kFalse that a shader class answers
    // when it resolved to nothing, skips the draw.
    if (mQuadShader->beginPhase(context, device, profile, 0, drawShader.put(), phaseState.put(), rebuilt) ==
            ZUtils::kSuccess &&
        drawShader) {
        // Losing the model's device resource is expected and handled here, so its error is kept
        // quiet. Dropping the model makes the next drawQuad build a fresh one; the quad is missing
        // from this frame only.
        ZUtils::ErrorSuppression quiet(kModelResourceGone);
        if (drawShader->renderModel(mQuadModel.get(), 0) == kModelResourceGone)
            mQuadModel = nullptr;
    }
    // Runs whether or not the phase began, so phaseState may still be null here.
    mQuadShader->endPhase(context, device, profile, 0, phaseState.get());

    device->setState(ZDraw::StateWorldMatrix, 0, world);
    device->setState(ZDraw::StateViewMatrix, 0, view);
    device->setState(ZDraw::StateProjectionMatrix, 0, projection);
    device->setState(ZDraw::StateTextureTransform, 0, textureTransform);
}

// Compute models come from the Direct3D 11 device, or from a device with the neutral
// compute interface (OpenGL); the thread counts reach the model once, when it is made.
void ProfileRenderableImpl::runCompute(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile)
{
    // The model is made once and kept. The Direct3D 11 interface is tried first and the neutral
    // one only if that query fails; a device with neither leaves the model null.
    if (!mComputeModel && device) {
        ZUtils::Ptr<ZDraw::DX11Renderer> direct3D;
        ZUtils::Ptr<ZDraw::ComputeRenderer> neutral;
        if (ZUtils::succeeded(direct3D.query(device)))
            direct3D->createComputeModel(mComputeModel.put());
        else if (ZUtils::succeeded(neutral.query(device)))
            neutral->createComputeModel(mComputeModel.put());
        if (mComputeModel)
            mComputeModel->setGroupCount(mThreadCounts[0], mThreadCounts[1], mThreadCounts[2]);
    }
    // The error is raised for the log and the step is abandoned, yet render carries on with the
    // flips and the sub-scene and still returns kSuccess.
    if (!mComputeModel) {
        ZUtils::raiseError(ZUtils::kFailure, "Compute shaders not implemented", renderCategory().id());
        return;
    }
    ZUtils::Ptr<ZDraw::Shader> deviceShader;
    ZUtils::Ptr<ZUtils::Unknown> phaseState;
    bool rebuilt = false;
    if (mComputeShader->beginPhase(context, device, profile, 0, deviceShader.put(), phaseState.put(), rebuilt) ==
            ZUtils::kSuccess &&
        deviceShader) {
        // Same order of preference as for the model above, so that the shader interface and the
        // model come from the same kind of device.
        ZUtils::Ptr<ZDraw::DX11ProgrammableShader> programmable;
        ZUtils::Ptr<ZDraw::ComputeShader> neutral;
        if (ZUtils::succeeded(programmable.query(deviceShader.get())))
            programmable->runCompute(mComputeModel.get());
        else if (ZUtils::succeeded(neutral.query(deviceShader.get())))
            neutral->runCompute(mComputeModel.get());
    }
    mComputeShader->endPhase(context, device, profile, 0, phaseState.get());
}

void ProfileRenderableImpl::renderSubScene(RenderContext* context, ZDraw::Renderer* device)
{
    // The context is created on the first sub-render and reused for later ones.
    if (!mSubContext) {
        CRenderContext made;
        if (!made)
            return;
        made->setOwner(static_cast<ProfileRenderable*>(this));
        mSubContext = made;
    }
    // The settings are copied again on each render, since the outer context may have changed. The
    // copy goes first so that the profile and the override mode set next are not overwritten by
    // it.
    mSubContext->copySettings(context);
    mSubContext->setShaderProfile(mSubProfile.get());
    mSubContext->setOverrideMode(1);
    ZDraw::Matrix4f world, view, projection;
    // The scene is drawn again from its root, so it must start from the identity and not from the
    // world matrix that happens to be current at this step.
    device->getState(ZDraw::StateWorldMatrix, 0, world);
    device->setState(ZDraw::StateWorldMatrix, 0, ZDraw::Matrix4f::identity);
    // When the sub-render names the ordinary view or projection state, the current matrix already
    // is the right one, and both the swap and the later restore are left out.
    const bool ownView = mSubView != ZDraw::StateViewMatrix;
    const bool ownProjection = mSubProjection != ZDraw::StateProjectionMatrix;
    if (ownView) {
        device->getState(ZDraw::StateViewMatrix, 0, view);
        // Starts from the current view, so that a named state without a value can fall back to it
        // instead of an unset matrix. The projection below does the same.
        ZDraw::Matrix4f subView = view;
        device->getState(mSubView, 0, subView);
        device->setState(ZDraw::StateViewMatrix, 0, subView);
    }
    if (ownProjection) {
        mSubContext->setLodScale(1.0f);
        device->getState(ZDraw::StateProjectionMatrix, 0, projection);
        ZDraw::Matrix4f subProjection = projection;
        device->getState(mSubProjection, 0, subProjection);
        device->setState(ZDraw::StateProjectionMatrix, 0, subProjection);
    }
    // Draws the same scene as the outer context, but through mSubContext and hence with
    // mSubProfile.
    ZUtils::Ptr<Renderable> root;
    context->getRootRenderable(root.put());
    if (root)
        mSubContext->render(root.get());
    device->setState(ZDraw::StateWorldMatrix, 0, world);
    if (ownView)
        device->setState(ZDraw::StateViewMatrix, 0, view);
    if (ownProjection)
        device->setState(ZDraw::StateProjectionMatrix, 0, projection);
    // Undoes the push made at the top of render, so the steps that follow draw into the outer
    // target again.
    context->popRenderTarget();
}

// Stored form -------------------------------------------------------------------------

ZUtils::Result ProfileRenderableImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // A form newer than this class knows is refused before any field is touched.
    if (version > kVersion)
        return ZUtils::kFailure;
    // One run of calls both reads and writes. The first failure stops the rest, and later fields
    // keep the values they had. Fields of newer versions sit behind version tests: reading a
    // version 4 form into a new object leaves mPhase at 0, no filter and no compute shader.
    ZUtils::Result r = codeObjectField(codec, "setBlock", mSetBlock);
    if (ZUtils::succeeded(r))
        r = codeObjectField(codec, "saveBlock", mSaveBlock);
    if (ZUtils::succeeded(r))
        r = codeObjectField(codec, "restoreBlock", mRestoreBlock);
    if (ZUtils::succeeded(r))
        r = codec->codeUInt32("clearMask", &mClearMask);
    if (ZUtils::succeeded(r))
        r = codec->codeBool("saveRenderTarget", &mSaveRenderTarget);
    if (ZUtils::succeeded(r))
        r = codec->codeBool("restoreRenderTarget", &mRestoreRenderTarget);
    if (ZUtils::succeeded(r))
        r = codeObjectField(codec, "target", mTarget);
    if (ZUtils::succeeded(r))
        r = codeObjectField(codec, "quadShader", mQuadShader);
    if (ZUtils::succeeded(r))
        r = codeBox(codec, "quadSrc.bmin", "quadSrc.bmax", mQuadSource);
    if (ZUtils::succeeded(r))
        r = codeBox(codec, "quadDest.bmin", "quadDest.bmax", mQuadDestination);
    if (ZUtils::succeeded(r) && version >= 6) {
        r = ZIO::codeListGroup(codec, "swapTextures", mSwapTextures, [](ZIO::Codec* c, ZUtils::Ptr<RenderTexture>& t) {
            return codeObjectField(c, "element", t);
        });
    } else if (ZUtils::succeeded(r)) {
        // Forms before version 6 have room for one swap texture. When writing, that field is
        // filled only if exactly one is held; with none or several, it is coded empty.
        ZUtils::Ptr<RenderTexture> single;
        if (!codec->isReading() && mSwapTextures.size() == 1)
            single = mSwapTextures.front();
        r = codeObjectField(codec, "swap texture", single);
        // A reader replaces the list with what was stored, and an empty field gives an empty list
        // rather than one null entry.
        if (codec->isReading()) {
            mSwapTextures.clear();
            if (single)
                mSwapTextures.push_back(single);
        }
    }
    if (ZUtils::succeeded(r))
        r = codeObjectField(codec, "setTex", mTexture);
    if (ZUtils::succeeded(r) && version == 1) {
        // Version 1 kept the entry as a plain size and ends with it, hence the early return. The
        // local copy starts from the member so that the same call also works for writing.
        size_t entry = mTextureEntry;
        r = codec->codeSizeT("setTexIndex", &entry);
        mTextureEntry = static_cast<uint32_t>(entry);
        return r;
    }
    // From version 2 on, the same field name is coded as a symbol, so the version decides how it
    // must be read.
    if (ZUtils::succeeded(r))
        r = codec->codeSymbol("setTexIndex", &mTextureEntry);
    if (ZUtils::succeeded(r) && version >= 3) {
        r = codeObjectField(codec, "addOverrideBlock", mAddOverrideBlock);
        if (ZUtils::succeeded(r))
            r = codeObjectField(codec, "rmOverrideBlock", mRmOverrideBlock);
    }
    if (ZUtils::succeeded(r) && version >= 4) {
        r = codec->codeBool("active", &mActive);
        if (ZUtils::succeeded(r))
            r = codeObjectField(codec, "subProfile", mSubProfile);
        if (ZUtils::succeeded(r))
            r = codec->codeSymbol("subView", &mSubView);
        if (ZUtils::succeeded(r))
            r = codec->codeSymbol("subProj", &mSubProjection);
    }
    if (ZUtils::succeeded(r) && version >= 5) {
        r = codec->codeUInt32("phase", &mPhase);
        if (ZUtils::succeeded(r))
            r = codeObjectField(codec, "filter", mFilter);
    }
    if (ZUtils::succeeded(r) && version >= 7) {
        r = codeObjectField(codec, "computeShader", mComputeShader);
        if (ZUtils::succeeded(r))
            r = codec->codeUInt32("computeThreadCounts.x", &mThreadCounts[0]);
        if (ZUtils::succeeded(r))
            r = codec->codeUInt32("computeThreadCounts.y", &mThreadCounts[1]);
        if (ZUtils::succeeded(r))
            r = codec->codeUInt32("computeThreadCounts.z", &mThreadCounts[2]);
    }
    return r;
}

} // namespace ZRender
