// The environment-map renderer: when to draw, the six face cameras, the targets the
// faces are drawn into, the device reset and the stored form.
#include "EnvMapRendererImpl.h"

#include "ParentInput.h"
#include "StoredReference.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zmessage/MessageManager.h"
#include "zscenerenderables/CameraLens.h"
#include "zscenehelp/ResolveNow.h"

namespace ZScene {

namespace {

// The draw device's message after it released its device objects.
constexpr uint32_t kDeviceReset = 7;
// Clear colour, depth and stencil.
constexpr uint32_t kClearAll = 7;

// Per face, the direction d and up vector u of the face frame (rows u x d, u, d); the
// face camera looks along -d.
struct FaceFrame {
    ZMath::Vec3<float> direction;
    ZMath::Vec3<float> up;
};
const FaceFrame kFaceFrames[EnvMapRendererImpl::kFaces] = {
    {{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}, // looks along +x
    {{1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},  // -x
    {{0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},  // +y
    {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},  // -y
    {{0.0f, 0.0f, -1.0f}, {0.0f, -1.0f, 0.0f}}, // +z
    {{0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}},  // -z
};

// The device states a drawing of the faces changes and gives back.
struct SavedStates {
    explicit SavedStates(ZDraw::Renderer* device) : mDevice(device)
    {
        device->getState(ZDraw::StateWorldMatrix, 0, mWorld);
        device->getState(ZDraw::StateViewMatrix, 0, mView);
        device->getState(ZDraw::StateProjectionMatrix, 0, mProjection);
        device->getState(ZDraw::StateClearColor, 0, mClearColor);
    }
    ~SavedStates()
    {
        mDevice->setState(ZDraw::StateWorldMatrix, 0, mWorld);
        mDevice->setState(ZDraw::StateViewMatrix, 0, mView);
        mDevice->setState(ZDraw::StateProjectionMatrix, 0, mProjection);
        mDevice->setState(ZDraw::StateClearColor, 0, mClearColor);
    }
    SavedStates(const SavedStates&) = delete;
    SavedStates& operator=(const SavedStates&) = delete;

private:
    ZDraw::Renderer* mDevice;
    ZMath::Matrix4f mWorld = ZMath::Matrix4f::identity;
    ZMath::Matrix4f mView = ZMath::Matrix4f::identity;
    ZMath::Matrix4f mProjection = ZMath::Matrix4f::identity;
    ZDraw::Vec4f mClearColor{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace

EnvMapRendererImpl::EnvMapRendererImpl(ZUtils::Unknown* outer)
    : ChildNodeBaseExt(outer), mFormat(ZImageTools::kFormatD16)
{
    ZMessage::CMessageManager messages;
    mSubscribed = messages && ZUtils::succeeded(messages->subscribe(nullptr, static_cast<ZMessage::Receiver*>(this),
                                                                    kDeviceReset, 0, &ZDraw::Renderer::kIID));
}

EnvMapRendererImpl::~EnvMapRendererImpl()
{
    if (!mSubscribed)
        return;
    ZMessage::CMessageManager messages;
    if (messages)
        messages->unsubscribeFiltered(nullptr, static_cast<ZMessage::Receiver*>(this), kDeviceReset, 0,
                                      &ZDraw::Renderer::kIID);
}

ZUtils::Result EnvMapRendererImpl::getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                                            uint32_t* sourceSlot)
{
    return getParentInput(mInput, id, slot, sourceNode, sourceId, sourceSlot);
}

ZUtils::Result EnvMapRendererImpl::setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId,
                                            uint32_t sourceSlot)
{
    return setParentInput(mInput, this, id, slot, source, sourceId, sourceSlot);
}

void EnvMapRendererImpl::update(UpdateContext*, UpdateState& state, uint32_t)
{
    state.box = mBox.transform(worldMatrix());
    state.hasBox = true;
    state.wantsUpdate = false;
}

ZUtils::Result EnvMapRendererImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    box = mBox;
    matrix = worldMatrix();
    return ZUtils::kSuccess;
}

void EnvMapRendererImpl::modified()
{
    markModified(static_cast<EnvMapRenderer*>(this));
}

ZUtils::Result EnvMapRendererImpl::setTarget(ZRender::RenderCubeTexture* target)
{
    if (target == mTarget.get())
        return ZUtils::kSuccess;
    mTarget = target;
    // The face targets draw into the old cube's faces.
    releaseTargets();
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result EnvMapRendererImpl::getTarget(ZRender::RenderCubeTexture** out)
{
    *out = ZUtils::Ptr<ZRender::RenderCubeTexture>(mTarget).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result EnvMapRendererImpl::setBox(const ZMath::Box3f& box)
{
    if (box == mBox)
        return ZUtils::kSuccess;
    mBox = box;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result EnvMapRendererImpl::getBox(ZMath::Box3f& out)
{
    out = mBox;
    return ZUtils::kSuccess;
}

ZUtils::Result EnvMapRendererImpl::setFormat(ZImageTools::PixelFormat* format)
{
    if (!format)
        return ZUtils::kInvalidData;
    ZUtils::UUID classId;
    ZUtils::Result result = format->getClassId(classId);
    if (ZUtils::failed(result))
        return result;
    if (classId != mFormat) {
        mFormat = classId;
        // The depth buffer is made again in the new format.
        releaseTargets();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result EnvMapRendererImpl::getFormat(ZImageTools::PixelFormat** out)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> format(mFormat);
    *out = format.detach();
    return *out ? ZUtils::kSuccess : ZUtils::lastError();
}

ZUtils::Result EnvMapRendererImpl::setFrontClip(float distance)
{
    if (distance != mFrontClip) {
        mFrontClip = distance;
        modified();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result EnvMapRendererImpl::setBackClip(float distance)
{
    if (distance != mBackClip) {
        mBackClip = distance;
        modified();
    }
    return ZUtils::kSuccess;
}

// Drawing.

ZUtils::Result EnvMapRendererImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                  ZRender::ShaderProfile*, ZUtils::Unknown*, uint32_t)
{
    if (!mTarget)
        return ZUtils::kFailure;
    // The faces hold this node too: their contexts carry the same user value.
    const int32_t mark = context->getUserValue();
    if (mLastRendered == mark)
        return ZUtils::kFalse;
    device->setState(ZDraw::StateWorldMatrix, 0, worldMatrix());
    if (!device->isBoxVisible(mBox))
        return ZUtils::kFalse;
    ZUtils::Result result = context->queueRenderable(this, kPhase, 0, nullptr, 0, 0);
    if (ZUtils::succeeded(result))
        mLastRendered = mark;
    return result;
}

ZMath::Matrix4f EnvMapRendererImpl::faceView(uint32_t face, const ZMath::Vec3<float>& position)
{
    ZMath::Matrix4f frame = ZMath::Matrix4f::identity;
    frame.setRotation(kFaceFrames[face].direction, kFaceFrames[face].up);
    frame.setPosition(position);
    return cameraViewMatrix(frame);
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

void EnvMapRendererImpl::prepareTargets(uint16_t edge)
{
    // A cube whose edge changed needs a depth buffer of the new size.
    int32_t width = 0, height = 0;
    if (mDepth && (ZUtils::failed(mDepth->getExtent(width, height)) || width != edge || height != edge))
        releaseTargets();
    if (!mDepth) {
        ZRender::CRenderBuffer depth;
        ZUtils::Ptr<ZImageTools::PixelFormat> format(mFormat);
        if (!depth || !format)
            return;
        depth->setExtent(edge, edge);
        depth->setFormat(format.get());
        mDepth = std::move(depth);
    }
    for (uint32_t face = 0; face < kFaces; ++face) {
        if (mFaceTargets[face])
            continue;
        ZRender::CRenderTarget target;
        ZUtils::Ptr<ZRender::RenderBuffer> color;
        if (!target || ZUtils::failed(mTarget->getBuffer(0, face, color.put())) ||
            ZUtils::failed(target->attach(ZRender::kDepthAttachment, 0, mDepth.get())) ||
            ZUtils::failed(target->attach(ZRender::kColorAttachment, 0, color.get())))
            continue;
        mFaceTargets[face] = std::move(target);
    }
}

void EnvMapRendererImpl::releaseTargets()
{
    mDepth = nullptr;
    for (auto& target : mFaceTargets)
        target = nullptr;
}

ZUtils::Result EnvMapRendererImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                          ZRender::ShaderProfile*, uint32_t, ZUtils::Unknown*)
{
    if (!mTarget)
        return ZUtils::kFailure;
    SavedStates saved(device);

    const uint16_t edge = mTarget->getEdge();
    prepareTargets(edge);
    // Faces drawn now are shown after the next swap; the face targets take the faces
    // of the buffer that is now at the back.
    if (mTarget->isDoubleBuffered()) {
        mTarget->flip();
        for (auto& target : mFaceTargets)
            if (target)
                target->releaseDrawTarget();
    }

    const float nearClip = mFrontClip;
    const float farClip = (mBackClip == 0.0f || mBackClip < nearClip) ? context->getFarClip() : mBackClip;
    device->setState(ZDraw::StateProjectionMatrix, 0,
                     faceProjection(context, device, static_cast<float>(edge), nearClip, farClip));
    // The mirrored projection turns the winding round.
    device->setFrontFace(1);

    if (!mInner) {
        ZRender::CRenderContext inner;
        if (!inner) {
            device->setFrontFace(0);
            return ZUtils::lastError();
        }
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
    device->setFrontFace(0);
    return ZUtils::kSuccess;
}

ZUtils::Result EnvMapRendererImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message*)
{
    releaseTargets();
    return ZUtils::kSuccess;
}

// Stored form.

ZUtils::Result EnvMapRendererImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CEnvMapRenderer::kCLSID;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

ZUtils::Result EnvMapRendererImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result;
    if (ZUtils::failed(result = mInput.persist(codec, "parent")) ||
        ZUtils::failed(result = codec->codeFloat("frontClip", &mFrontClip)) ||
        ZUtils::failed(result = codec->codeFloat("backClip", &mBackClip)) ||
        ZUtils::failed(result = codec->codeUUID("format", &mFormat)) ||
        ZUtils::failed(result = codec->codeBox3f("box", &mBox)))
        return result;
    if (codec->isReading())
        releaseTargets();
    return codeStoredReference(codec, "target", mTarget);
}

} // namespace ZScene
