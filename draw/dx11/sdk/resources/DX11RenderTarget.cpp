/*
 * Collects colour and depth buffers into a target and binds, clears and limits drawing to it.
 * attach records each buffer with the view in use, and the first one fixes the extent that later
 * ones are checked against. Viewport and scissor are kept here, clamped to colour buffer 0, and
 * reach the context only while this target is the device's current one or when bindOutput runs.
 * Where colour and depth buffers cannot be bound together, bindOutput redirects drawing to private
 * copies, and resolveCopies afterwards copies the results into the real textures.
 */
#include "DX11RenderTarget.h"

#include "DX11RendererImpl.h"
#include "zdrawstates/StateStorage.h"

namespace ZDraw {

namespace {

float clampTo(float value, float low, float high)
{
    // Needs low <= high. A NaN fails both comparisons and becomes low.
    return value >= high ? high : (value > low ? value : low);
}

} // namespace

DX11RenderTarget::DX11RenderTarget(DX11RendererImpl* renderer, bool isDefault)
    : mRenderer(renderer), mDefault(isDefault)
{
    mRenderer->addResource(this);
}

DX11RenderTarget::~DX11RenderTarget()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX11RenderTarget::getRenderer(Renderer** renderer)
{
    return giveRenderer(mRenderer, renderer);
}

ZUtils::Result DX11RenderTarget::attach(uint32_t kind, uint32_t index, Buffer* buffer)
{
    // A buffer of another driver or device (or none) is refused: its views belong to
    // another Direct3D device.
    DX11Buffer* own = asOwn<DX11Buffer, DX11BufferIdentity>(buffer);
    if (own == nullptr || own->renderer() != mRenderer) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "RenderTarget::attach called with foreign buffer",
                                  drawLogCategory());
    }
    // The checks come before any member is changed, so a refused buffer leaves the target as it
    // was.
    if (ZUtils::Result r = checkAttachmentPoint(kind, index, kColorSlots); ZUtils::failed(r)) {
        return r;
    }
    if (ZUtils::Result r = mExtent.checkExtent(own->width(), own->height()); ZUtils::failed(r)) {
        return r;
    }
    if (!mExtent.extentKnown()) {
        mExtent.setExtent(own->width(), own->height());
    }
    if (kind == kAttachDepth) {
        // Array size and cube flag are taken from the first depth buffer, and below from the first
        // colour buffer, and then stay until releaseDeviceObjects. usesPrivateCopies compares the
        // two sets.
        if (!mDepthRecorded) {
            mDepthArraySize = own->arraySize();
            mDepthCube = own->isCube();
            mDepthRecorded = true;
        }
        mDepth.buffer = own;
        mDepth.view = own->depthStencilViewInUse();
    } else {
        if (!mColourRecorded) {
            mColourArraySize = own->arraySize();
            mColourCube = own->isCube();
            mColourRecorded = true;
        }
        mColour[index].buffer = own;
        // This is the view of the private copy if the buffer already has one, so drawing goes
        // there from the start.
        mColour[index].view = own->renderTargetViewInUse();
    }
    clamp();
    if (isCurrent()) {
        bindOutput();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX11RenderTarget::getAttachment(uint32_t kind, uint32_t index, Buffer** buffer)
{
    *buffer = nullptr;
    if (ZUtils::Result r = checkAttachmentPoint(kind, index, kColorSlots); ZUtils::failed(r)) {
        return r;
    }
    // An empty slot is a success with a null buffer; a held one comes with a reference that the
    // caller must release.
    DX11Buffer* held = kind == kAttachDepth ? mDepth.buffer.get() : mColour[index].buffer.get();
    if (held != nullptr) {
        *buffer = held;
        held->addRef();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX11RenderTarget::setViewport(const Viewport& viewport, bool alsoScissor)
{
    mExtent.keepViewport(viewport, alsoScissor);
    clamp();
    // A target that is not current only keeps the values, and bindOutput applies them later.
    if (isCurrent()) {
        applyViewport();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX11RenderTarget::setScissor(const Viewport& scissor)
{
    mExtent.keepScissor(scissor);
    clamp();
    if (isCurrent()) {
        applyViewport();
    }
    return ZUtils::kSuccess;
}

void DX11RenderTarget::clamp()
{
    // Colour buffer 0 gives the limits; without it the kept rectangles stay as they were set.
    if (!mColour[0].buffer) {
        return;
    }
    const float width = static_cast<float>(mColour[0].buffer->width());
    const float height = static_cast<float>(mColour[0].buffer->height());
    Rect v = fromViewport(mExtent.viewport());
    v.left = clampTo(v.left, 0, width);
    // Each right or bottom edge is clamped from the left or top edge already clamped, which keeps
    // the rectangle from turning inside out. On an 800 wide target, edges 700 and 900 become 700
    // and 800, and edges 900 and 1000 become an empty 800 to 800.
    v.right = clampTo(v.right, v.left, width);
    v.top = clampTo(v.top, 0, height);
    v.bottom = clampTo(v.bottom, v.top, height);
    Rect s = fromViewport(mExtent.scissor());
    // The scissor is clamped to the clamped viewport, so the viewport has to be finished first. A
    // scissor equal to the viewport cuts nothing off and is switched off.
    s.left = clampTo(s.left, v.left, v.right);
    s.right = clampTo(s.right, s.left, v.right);
    s.top = clampTo(s.top, v.top, v.bottom);
    s.bottom = clampTo(s.bottom, s.top, v.bottom);
    mScissorActive = !(s == v);
    // The clamped rectangles replace the ones that were asked for, so a later call starts from
    // them and not from the original request.
    mExtent.keepViewport(toViewport(v), false);
    mExtent.keepScissor(toViewport(s));
}

bool DX11RenderTarget::isCurrent() const
{
    return mRenderer != nullptr && mRenderer->currentTarget() == this;
}

void DX11RenderTarget::applyViewport()
{
    ID3D11DeviceContext* context = mRenderer != nullptr ? mRenderer->context() : nullptr;
    if (context == nullptr) {
        return;
    }
    const Viewport& kept = mExtent.viewport();
    const D3D11_VIEWPORT viewport{kept.x, kept.y, kept.width, kept.height, 0.0f, 1.0f};
    context->RSSetViewports(1, &viewport);
    mRenderer->setScissorEnable(mScissorActive);
    if (mScissorActive) {
        const Rect scissor = fromViewport(mExtent.scissor());
        // The casts drop fractions: an edge at 10.7 becomes 10.
        const D3D11_RECT rect{static_cast<LONG>(scissor.left), static_cast<LONG>(scissor.top),
                              static_cast<LONG>(scissor.right), static_cast<LONG>(scissor.bottom)};
        context->RSSetScissorRects(1, &rect);
    }
}

bool DX11RenderTarget::usesPrivateCopies() const
{
    // Direct3D 11 wants the colour and depth views bound together to agree in array size and kind.
    // A cube face (array size 6) with a plain depth buffer (array size 1) does not, so colour is
    // drawn into a plain texture of the same size instead.
    return mColourRecorded && mDepthRecorded && (mColourArraySize != mDepthArraySize || mColourCube != mDepthCube) &&
           mDepthArraySize == 1 && mColourArraySize != 1;
}

ZUtils::Result DX11RenderTarget::bindOutput()
{
    if (mRenderer == nullptr) {
        return ZUtils::kFailure;
    }
    if (usesPrivateCopies()) {
        // Copies are made on the first bind and stay with the buffer for later ones. This must
        // precede bindRenderTargetViews, since it replaces the views in the slots. A copy that
        // cannot be made ends the call with nothing bound.
        for (uint32_t slot = 0; slot < kColorSlots && mColour[slot].view; ++slot) {
            DX11Buffer* buffer = mColour[slot].buffer.get();
            if (buffer->privateCopy() == nullptr) {
                ZUtils::Ptr<DX11Buffer> copy =
                    ZUtils::make<DX11Buffer>(mRenderer, buffer->format(), buffer->width(), buffer->height());
                if (!copy || !copy->hasView()) {
                    return ZUtils::kFailure;
                }
                buffer->setPrivateCopy(copy.get());
                mColour[slot].view = buffer->renderTargetViewInUse();
            }
        }
    }
    mRenderer->bindRenderTargetViews(*this);
    mBoundOnce = true;
    applyViewport();
    return ZUtils::kSuccess;
}

void DX11RenderTarget::resolveCopies()
{
    ID3D11DeviceContext* context = mRenderer != nullptr ? mRenderer->context() : nullptr;
    if (context == nullptr || !usesPrivateCopies()) {
        return;
    }
    for (uint32_t slot = 0; slot < kColorSlots && mColour[slot].view; ++slot) {
        DX11Buffer* buffer = mColour[slot].buffer.get();
        DX11Buffer* copy = buffer->privateCopy();
        // Copies are made in slot order, so the first slot without one ends the work.
        if (copy == nullptr) {
            break;
        }
        // The null box copies the whole surface into the level and slice that the buffer stands
        // for.
        context->CopySubresourceRegion(buffer->texture(), buffer->subresource(), 0, 0, 0, copy->texture(),
                                       copy->subresource(), nullptr);
    }
}

ZUtils::Result DX11RenderTarget::clearTarget(uint32_t flags, const Vec4f& color, float depth, uint32_t stencil)
{
    ID3D11DeviceContext* context = mRenderer != nullptr ? mRenderer->context() : nullptr;
    if (context == nullptr) {
        return ZUtils::kFailure;
    }
    if ((flags & kClearColor) != 0) {
        const FLOAT rgba[4] = {color.x, color.y, color.z, color.w};
        // Visits all slots, including those after an empty one, where countColourAttachments would
        // stop. Direct3D clears whole views, regardless of viewport and scissor.
        for (const ColourSlot& slot : mColour) {
            if (slot.view) {
                context->ClearRenderTargetView(slot.view.get(), rgba);
            }
        }
    }
    if ((flags & (kClearDepth | kClearStencil)) != 0 && mDepth.view) {
        // The shift moves the flags to Direct3D's bits, where 1 is depth and 2 is stencil: flags
        // of 6 give 3 and clear both. Only the low 8 bits of the stencil value are used.
        context->ClearDepthStencilView(mDepth.view.get(), (flags >> 1) & 3, depth, static_cast<UINT8>(stencil));
    }
    return ZUtils::kSuccess;
}

uint32_t DX11RenderTarget::countColourAttachments() const
{
    uint32_t count = 0;
    // Counts up to the first gap: with slots 0, 1 and 3 filled the result is 2.
    while (count < kColorSlots && mColour[count].view) {
        ++count;
    }
    return count;
}

void DX11RenderTarget::releaseDeviceObjects()
{
    // The views go but the buffers stay attached. A slot has no view again until attach is called
    // for it, and with the extent and the recorded kinds forgotten, the next attach may bring a
    // new size.
    for (ColourSlot& slot : mColour) {
        slot.view.reset();
    }
    mDepth.view.reset();
    mExtent.forgetExtent();
    mColourRecorded = false;
    mDepthRecorded = false;
}

} // namespace ZDraw
