/*
 * Draws a scene node into a color texture with a depth buffer and hands the texture out through a
 * sampler. The setters for extent, color, node and update flag record a value and mark the object
 * modified; recreate builds the device objects. Both update and renderNow draw through renderNode,
 * which fails until recreate has made a target, so getDrawTexture has to run first. While the node
 * is drawn, the device's own matrices, clear color and render target are kept aside and then put
 * back.
 */
#include "SimpleRenderTextureImpl.h"

#include "RenderBufferImpl.h"
#include "RenderLog.h"
#include "ShaderSupport.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderHelper.h"
#include "zrender/RenderTarget.h"

namespace ZRender {

namespace {

constexpr uint32_t kTextureStoredFlags = 1;
// The frame value renderNow gives its context, and the one update assumes when it has no outer
// context. It differs from the initial mLastFrame of -1, so a first update without an outer
// context is not taken for a repeat.
constexpr int32_t kRenderNowFrame = -2;
// The depth range of the orthographic projection the node is drawn with.
constexpr float kNearPlane = -500.0f;
constexpr float kFarPlane = 500.0f;
// The scene node interface under which older stored forms hold the node.
constexpr ZUtils::UUID kSceneNodeInterface = ZUtils::UUID::literal("{E88FFE36-F323-44C2-87AB-1ED2FEDF946D}");

} // namespace

SimpleRenderTextureImpl::SimpleRenderTextureImpl(ZUtils::Unknown* outer)
    : DrawnTexture(outer, ZImageTools::kFormatBGRA8)
{}

ZUtils::Result SimpleRenderTextureImpl::setFormat(ZImageTools::PixelFormat* format)
{
    return takeFormat(format);
}

ZUtils::Result SimpleRenderTextureImpl::setUnorderedAccess(bool on)
{
    // Unordered access is passed to the device only when the texture is created. Dropping the
    // sampler makes the next getDrawTexture build a new sampler and run recreate, which picks up
    // the new setting.
    if (changeUnorderedAccess(on))
        mSampler = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleRenderTextureImpl::setExtent(uint32_t width, uint32_t height)
{
    mExtent.setOwn(uint32_t(width), uint32_t(height));
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleRenderTextureImpl::getExtent(uint32_t& width, uint32_t& height)
{
    mExtent.getOwn(width, height);
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleRenderTextureImpl::setExtentScale(float scale, uint32_t options)
{
    mExtent.scale = scale;
    mExtent.options = options;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleRenderTextureImpl::setUpdate(bool on)
{
    mUpdate = on;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleRenderTextureImpl::setColor(const ZDraw::Vec4f& color)
{
    mColor = color;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleRenderTextureImpl::getColor(ZDraw::Vec4f& color)
{
    color = mColor;
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleRenderTextureImpl::setNode(Renderable* node)
{
    mNode = node;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleRenderTextureImpl::getNode(Renderable** out)
{
    *out = ZUtils::Ptr<Renderable>(mNode).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleRenderTextureImpl::recreate(RenderContext* context)
{
    ZUtils::Ptr<ZDraw::Renderer> device = drawDeviceOf(context, mSampler.get());
    if (!device)
        return ZUtils::kFailure;
    // The old objects go only once a device is known, so a call without a device leaves them in
    // place. If the extent then cannot be resolved, all three stay null and renderNode fails on
    // the null target.
    mTexture = nullptr;
    mTarget = nullptr;
    mDepth = nullptr;
    uint32_t width = 0, height = 0;
    if (ZUtils::failed(mExtent.resolve(context, width, height)))
        return ZUtils::kFailure;
    ZUtils::Ptr<ZImageTools::PixelFormat> format = deviceFormat();
    ZUtils::Ptr<ZDraw::Buffer> color;
    // From here each step runs only while the result is a success. The first error code is
    // therefore the one returned, and no step touches an object that was not created.
    ZUtils::Result result =
        device->createRenderTexture(format.get(), width, height, 1, mSettings.unorderedAccess ? 1 : 0, mTexture.put());
    if (ZUtils::succeeded(result))
        result = mTexture->getLevelBuffer(0, color.put());
    // The sampler object outlives a recreate and is only pointed at the new texture, so those who
    // already hold the sampler need not fetch it again.
    if (ZUtils::succeeded(result) && mSampler)
        result = mSampler->setTexture(mTexture.get());
    if (ZUtils::succeeded(result) && mSampler)
        result = mSettings.applyTo(mSampler.get());
    ZUtils::Ptr<ZImageTools::PixelFormat> depthFormat(ZImageTools::kFormatD24S8);
    if (ZUtils::succeeded(result))
        result = device->createBuffer(depthFormat.get(), width, height, mDepth.put());
    if (ZUtils::succeeded(result))
        result = device->createRenderTarget(mTarget.put());
    if (ZUtils::succeeded(result))
        result = mTarget->attach(kColorAttachment, 0, color.get());
    if (ZUtils::succeeded(result))
        result = mTarget->attach(kDepthAttachment, 0, mDepth.get());
    if (ZUtils::failed(result))
        return result;
    // The new texture has not been drawn yet, so one draw is due even when mUpdate is off.
    mDirty = true;
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleRenderTextureImpl::getDrawTexture(ZDraw::Renderer* device, RenderContext* context,
                                                       ZDraw::Sampler** out)
{
    *out = nullptr;
    if (!mSampler) {
        // The sampler has to exist before recreate runs, because recreate binds the texture and
        // applies the sampler settings only when mSampler is set.
        ZUtils::Result result = newSampler(device, mSampler);
        if (ZUtils::failed(result))
            return result;
        result = recreate(context);
        if (ZUtils::failed(result))
            return result;
    }
    listAsDynamic();
    *out = ZUtils::Ptr<ZDraw::Sampler>(mSampler).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleRenderTextureImpl::renderNode(RenderContext* context, ZDraw::Renderer* device)
{
    if (!mTarget)
        return ZUtils::kFailure;
    // Having no node is a valid state, unlike having no target. The target is not cleared either,
    // so the texture keeps what it showed before.
    if (!mNode)
        return ZUtils::kSuccess;
    // Everything that drawing may disturb is read before the first change. The world matrix is not
    // set in this method but is saved as well, since drawing the node can change it.
    ZDraw::Matrix4f world, view, projection;
    ZDraw::Vec4f clearColor;
    ZUtils::Ptr<ZDraw::RenderTarget> saved;
    device->getState(ZDraw::StateWorldMatrix, 0, world);
    device->getState(ZDraw::StateViewMatrix, 0, view);
    device->getState(ZDraw::StateProjectionMatrix, 0, projection);
    device->getState(ZDraw::StateClearColor, 0, clearColor);
    device->getRenderTarget(saved.put());

    device->setState(ZDraw::StateClearColor, 0, mColor);
    ZUtils::Result result = device->setRenderTarget(mTarget.get());
    // The matrices are still untouched here, so only the clear color has to be put back. The
    // rebuilt target is not drawn in this call: the error is returned, and a successful recreate
    // sets mDirty so that a later update draws.
    if (ZUtils::failed(result)) {
        if (!mSampler)
            newSampler(device, mSampler);
        recreate(context);
        device->setState(ZDraw::StateClearColor, 0, clearColor);
        return result;
    }
    uint32_t width = 0, height = 0;
    mTarget->getExtent(width, height);
    mTarget->setViewport({0.0f, 0.0f, float(width), float(height)}, true);
    device->clear(ZDraw::kClearAll);
    context->setExtent(int32_t(width), int32_t(height));
    device->setState(ZDraw::StateViewMatrix, 0, ZDraw::Matrix4f::identity);

    // The color buffer is asked for its scale first and the depth buffer only if there is no color
    // buffer. With neither, the scale stays 1 by 1.
    float scale[2] = {1.0f, 1.0f};
    ZUtils::Ptr<ZDraw::Buffer> attached;
    if ((ZUtils::succeeded(mTarget->getAttachment(kColorAttachment, 0, attached.put())) && attached) ||
        (ZUtils::succeeded(mTarget->getAttachment(kDepthAttachment, 0, attached.put())) && attached))
        attached->getScale(scale[0], scale[1]);
    // The rectangle is in target pixels and the view matrix is the identity, so a 512 by 512
    // target spans 0 to 512 on both axes before the aspect fit is applied.
    const float rectangle[4] = {0.0f, 0.0f, float(width), float(height)};
    ZDraw::Matrix4f fitted;
    fitted.product(Projection::aspectFit(rectangle, scale, false),
                   Projection::orthographic(rectangle, kNearPlane, kFarPlane, false));
    device->setState(ZDraw::StateProjectionMatrix, 0, fitted);

    result = context->render(mNode.get());

    // The result of the draw is kept until the end, so the device state is restored after a failed
    // draw too.
    device->setRenderTarget(saved.get());
    device->setState(ZDraw::StateWorldMatrix, 0, world);
    device->setState(ZDraw::StateViewMatrix, 0, view);
    device->setState(ZDraw::StateProjectionMatrix, 0, projection);
    device->setState(ZDraw::StateClearColor, 0, clearColor);
    return result;
}

// Draws at once through renderNode without looking at mUpdate, mDirty or mLastFrame. It does not
// clear mDirty, so a draw that was due in update stays due.
ZUtils::Result SimpleRenderTextureImpl::renderNow(ZDraw::Renderer* device)
{
    CRenderContext context;
    if (!context || !device)
        return ZUtils::kFailure;
    context->setRenderer(device);
    context->setOwner(static_cast<SimpleRenderTexture*>(this));
    context->resetQueuedCount();
    context->setUserValue(kRenderNowFrame);
    context->setLodScale(1.0f);
    context->setNearClip(0.1f);
    context->setFarClip(100.0f);
    context->resetQueuedCount();
    // The sampler itself is not used here. Asking for it makes getDrawTexture create the target on
    // first use, which renderNode needs.
    ZUtils::Ptr<ZDraw::Sampler> sampler;
    ZUtils::Result result = getDrawTexture(device, context.get(), sampler.put());
    return ZUtils::failed(result) ? result : renderNode(context.get(), device);
}

ZUtils::Result SimpleRenderTextureImpl::update(RenderContext* outer, ZDraw::Renderer* device)
{
    if (!mUpdate && !mDirty)
        return ZUtils::kSuccess;
    mDirty = false;
    const int32_t frame = outer ? outer->getUserValue() : kRenderNowFrame;
    // One frame value draws at most once in a row: the first call of frame 7 stores 7 and draws, a
    // second call finds 7 in mLastFrame and returns.
    if (frame == mLastFrame)
        return ZUtils::kSuccess;
    // Stored before drawing, so that an update that comes back in here with the same frame value
    // while the node is drawn ends at the check above.
    mLastFrame = frame;
    CRenderContext context;
    if (!context)
        return ZUtils::kFailure;
    context->setOwner(static_cast<SimpleRenderTexture*>(this));
    if (outer)
        context->copySettings(outer);
    // Set after copySettings, so the device passed in takes precedence over whatever the copy
    // brought along.
    context->setRenderer(device);
    return renderNode(context.get(), device);
}

ZUtils::Result SimpleRenderTextureImpl::readPixels(ZImageTools::Image** out)
{
    *out = nullptr;
    // Without a texture this succeeds and leaves the image null, so callers have to test the image
    // as well as the result.
    return mTexture ? mTexture->readLevel(0, out) : ZUtils::kSuccess;
}

ZUtils::Result SimpleRenderTextureImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    // Before version 3 the node was stored as a scene node; it is read as the
    // renderable that node is.
    const ZUtils::UUID& nodeInterface = version >= 3 ? Renderable::kIID : kSceneNodeInterface;
    ZUtils::Unknown* node = codec->isReading() ? nullptr : static_cast<ZUtils::Unknown*>(mNode.get());
    ZUtils::Result result =
        codec->codeObject("node", nullptr, nodeInterface, reinterpret_cast<void**>(&node), kTextureStoredFlags);
    if (codec->isReading()) {
        ZUtils::Ptr<ZUtils::Unknown> held;
        // attach takes over the reference that codeObject returned without adding one, and held
        // releases it at the end of the block. mNode gets its own reference through query.
        held.attach(node);
        // Cleared first, so a stored null node, or an object that is no Renderable, leaves the
        // texture without a node instead of with the earlier one.
        mNode = nullptr;
        if (held)
            mNode.query(held.get());
    }
    if (ZUtils::failed(result))
        return result;
    uint8_t update = mUpdate ? 1 : 0;
    result = codec->codeUUID("formatID", &mFormatId);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("extentX", &mExtent.x);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("extentY", &mExtent.y);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("extentScale", &mExtent.scale);
    if (ZUtils::succeeded(result))
        result = mSettings.codeFilterAndWrap(codec);
    if (ZUtils::succeeded(result))
        result = codec->codeVec4f("color", &mColor);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt8("update", &update);
    // Later fields are coded only for versions that have them. A version 3 form has scaleOptions
    // but not unorderedAccess, and a field that is skipped keeps its current value.
    if (ZUtils::succeeded(result) && version >= 2)
        result = codec->codeUInt32("scaleOptions", &mExtent.options);
    if (ZUtils::succeeded(result) && version >= 4)
        result = codec->codeBool("unorderedAccess", &mSettings.unorderedAccess);
    // The flag passes through a byte that starts with the current value, so a read that fails
    // before reaching it leaves mUpdate as it was.
    mUpdate = update != 0;
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

} // namespace ZRender
