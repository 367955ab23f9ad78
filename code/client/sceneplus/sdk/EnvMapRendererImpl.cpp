// The environment-map renderer: when it is queued, the face cameras, the targets a face
// is drawn into, the release of the device objects and the stored form.
#include "EnvMapRendererImpl.h"

#include "sceneplus/EnvMapRenderer.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zmessage/MessageManager.h"
#include "zscenehelp/CodedReference.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/LogSite.h"

namespace ZScenePlus {

namespace {

constexpr uint32_t kVersion = 1;
// The draw device's message after it released its device objects.
constexpr uint32_t kDeviceRelease = 7;
// Clear colour, depth and stencil.
constexpr uint32_t kClearAll = 7;
constexpr int32_t kLessOrEqual = 3;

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

// The device states a face drawing changes and gives back, whatever way it ends.
class SavedStates {
public:
    explicit SavedStates(ZDraw::Renderer* device) : mDevice(device)
    {
        device->getState(ZDraw::StateWorldMatrix, 0, mWorld);
        device->getState(ZDraw::StateViewMatrix, 0, mView);
        device->getState(ZDraw::StateProjectionMatrix, 0, mProjection);
        device->getState(ZDraw::StateClearColor, 0, mClearColor);
        device->getState(ZDraw::StateClearDepth, 0, mClearDepth);
        device->getState(ZDraw::StateDepthFunction, 0, mDepthFunction);
    }
    ~SavedStates()
    {
        mDevice->setFrontFace(0);
        mDevice->setState(ZDraw::StateWorldMatrix, 0, mWorld);
        mDevice->setState(ZDraw::StateViewMatrix, 0, mView);
        mDevice->setState(ZDraw::StateProjectionMatrix, 0, mProjection);
        mDevice->setState(ZDraw::StateClearColor, 0, mClearColor);
        mDevice->setState(ZDraw::StateClearDepth, 0, mClearDepth);
        mDevice->setState(ZDraw::StateDepthFunction, 0, mDepthFunction);
    }
    SavedStates(const SavedStates&) = delete;
    SavedStates& operator=(const SavedStates&) = delete;

private:
    ZDraw::Renderer* mDevice;
    ZMath::Matrix4f mWorld = ZMath::Matrix4f::identity;
    ZMath::Matrix4f mView = ZMath::Matrix4f::identity;
    ZMath::Matrix4f mProjection = ZMath::Matrix4f::identity;
    ZDraw::Vec4f mClearColor{0.0f, 0.0f, 0.0f, 0.0f};
    float mClearDepth = 1.0f;
    int32_t mDepthFunction = kLessOrEqual;
};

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

EnvMapRendererImpl::EnvMapRendererImpl(ZUtils::Unknown* outer)
    : ChildNodeBaseExt(outer), mFormat(ZImageTools::kFormatD16)
{
    ZMessage::CMessageManager messages;
    mSubscribed = messages && ZUtils::succeeded(messages->subscribe(nullptr, static_cast<ZMessage::Receiver*>(this),
                                                                    kDeviceRelease, 0, &ZDraw::Renderer::kIID));
}

EnvMapRendererImpl::~EnvMapRendererImpl()
{
    if (!mSubscribed)
        return;
    ZMessage::CMessageManager messages;
    if (messages)
        messages->unsubscribeFiltered(nullptr, static_cast<ZMessage::Receiver*>(this), kDeviceRelease, 0,
                                      &ZDraw::Renderer::kIID);
}

ZUtils::Result EnvMapRendererImpl::getInput(uint32_t id, uint32_t slot, ZScene::Node** sourceNode, uint32_t* sourceId,
                                            uint32_t* sourceSlot)
{
    if (id != ZScene::kAttrWorldMatrix || slot != 0)
        return ZUtils::kFailure;
    return mInput.getInput(id, slot, sourceNode, sourceId, sourceSlot);
}

ZUtils::Result EnvMapRendererImpl::setInput(uint32_t id, uint32_t slot, ZScene::Node* source, uint32_t sourceId,
                                            uint32_t sourceSlot)
{
    if (id != ZScene::kAttrWorldMatrix || slot != 0)
        return ZUtils::kFailure;
    return mInput.setInput(this, id, slot, source, sourceId, sourceSlot);
}

void EnvMapRendererImpl::update(ZScene::UpdateContext*, ZScene::UpdateState& state, uint32_t)
{
    state.box = mBox.transform(parentMatrix());
    state.hasBox = true;
    state.wantsUpdate = false;
}

void EnvMapRendererImpl::activate()
{
    if (mInput.parentMatrix() == &ZMath::Matrix4f::identity && mInput.resolveParent())
        mInput.refreshParentMatrix();
}

void EnvMapRendererImpl::modified()
{
    ZScene::markModified(static_cast<ZScene::EnvMapRenderer*>(this));
}

ZUtils::Result EnvMapRendererImpl::setTarget(ZRender::RenderCubeTexture* target)
{
    mTarget = target;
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
    if (ZUtils::succeeded(result))
        mFormat = classId;
    return result;
}

ZUtils::Result EnvMapRendererImpl::getFormat(ZImageTools::PixelFormat** out)
{
    *out = ZUtils::Ptr<ZImageTools::PixelFormat>(mFormat).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result EnvMapRendererImpl::setFrontClip(float distance)
{
    mFrontClip = distance;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result EnvMapRendererImpl::setBackClip(float distance)
{
    mBackClip = distance;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result EnvMapRendererImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                  ZRender::ShaderProfile*, ZUtils::Unknown* extra, uint32_t flags)
{
    // The scene drawn for a face holds this node too: it is not queued inside its own
    // drawing, so that one call draws one face.
    if (!mTarget || mDrawing)
        return ZUtils::kFalse;
    const int32_t mark = context->getUserValue();
    if (mark == mLastUserValue)
        return ZUtils::kFalse;
    device->setState(ZDraw::StateWorldMatrix, 0, parentMatrix());
    if (!device->isBoxVisible(mBox))
        return ZUtils::kFalse;
    context->queueRenderable(this, kPhase, 0, extra, static_cast<uint8_t>(flags & 0xFF), 0);
    mLastUserValue = mark;
    return ZUtils::kSuccess;
}

ZMath::Matrix4f EnvMapRendererImpl::faceView(uint32_t face, const ZMath::Vec3<float>& position)
{
    ZMath::Matrix4f frame = ZMath::Matrix4f::identity;
    frame.setPosition(position);
    frame.setRotation(kFaceFrames[face].direction, kFaceFrames[face].up);
    ZMath::Matrix4f view;
    view.invert(frame);
    return view;
}

ZMath::Matrix4f EnvMapRendererImpl::faceProjection(float nearClip, float farClip)
{
    // The window (-near, -near) - (near, near) at distance near: a 90-degree frustum,
    // whose frame part is the identity; the face camera looks along its -z.
    ZMath::Matrix4f mirrored = ZMath::Matrix4f::identity;
    mirrored[2].z = -1.0f;
    ZMath::Matrix4f depth = ZMath::Matrix4f::identity;
    if (farClip > 0.0f) {
        depth[2].z = farClip / (farClip - nearClip);
        depth[3].z = -farClip * nearClip / (farClip - nearClip);
    } else {
        depth[2].z = 1.0f;
        depth[3].z = -nearClip;
    }
    depth[2].w = 1.0f;
    depth[3].w = 0.0f;
    ZMath::Matrix4f projection;
    projection.product(mirrored, depth);
    return projection;
}

void EnvMapRendererImpl::prepareTargets()
{
    if (!mDepth) {
        const uint16_t edge = mTarget->getEdge();
        ZRender::CRenderBuffer depth;
        ZUtils::Ptr<ZImageTools::PixelFormat> format(mFormat);
        if (depth) {
            depth->setExtent(edge, edge);
            depth->setFormat(format.get());
            mDepth = std::move(depth);
        }
    }
    if (mTarget->isDoubleBuffered())
        mTarget->flip();
    for (uint32_t face = 0; face < kFaces && mDepth; ++face) {
        if (mFaceTargets[face])
            continue;
        ZRender::CRenderTarget target;
        ZUtils::Ptr<ZRender::RenderBuffer> color;
        if (!target || ZUtils::failed(target->attach(ZRender::kDepthAttachment, 0, mDepth.get())) ||
            ZUtils::failed(mTarget->getBuffer(0, face, color.put())) ||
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
                                          ZRender::ShaderProfile* profile, uint32_t, ZUtils::Unknown*)
{
    if (!mTarget)
        return ZUtils::kSuccess;
    SavedStates saved(device);
    device->setState(ZDraw::StateClearDepth, 0, 1.0f);
    device->setState(ZDraw::StateDepthFunction, 0, kLessOrEqual);
    prepareTargets();

    const float nearClip = mFrontClip;
    const float farClip = (mBackClip == 0.0f || mBackClip < nearClip) ? context->getFarClip() : mBackClip;
    const uint16_t edge = mTarget->getEdge();
    const float n = static_cast<float>(edge);

    // Square texels whatever the device buffer's scale.
    ZMath::Vec2<float> scale(1.0f, 1.0f);
    ZUtils::Ptr<ZDraw::Buffer> buffer;
    if (ZUtils::succeeded(mTarget->getLevelDrawBuffer(device, context, 0, 0, buffer.put())) && buffer)
        buffer->getScale(scale.x, scale.y);
    ZMath::Vec2<float> g(n * scale.x, n * scale.y);
    if (g.y < g.x)
        g.y = g.x;
    else
        g.x = g.y;
    ZMath::Matrix4f texels = ZMath::Matrix4f::identity;
    texels[0].x = g.x / scale.x / n;
    texels[1].y = g.y / scale.y / n;
    ZMath::Matrix4f projection;
    projection.product(texels, faceProjection(nearClip, farClip));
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
    device->setState(ZDraw::StateViewMatrix, 0, faceView(face, parentMatrix().position()));
    mDrawing = true;
    inner->render(scene.get());
    mDrawing = false;
    mFace = (face + 1) % kFaces;
    return ZUtils::kSuccess;
}

ZUtils::Result EnvMapRendererImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message*)
{
    releaseTargets();
    return ZUtils::kSuccess;
}

ZUtils::Result EnvMapRendererImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = kEnvMapRendererClass;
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
    return ZScene::codeHeldObject(codec, "target", mTarget, 4);
}

} // namespace ZScenePlus
