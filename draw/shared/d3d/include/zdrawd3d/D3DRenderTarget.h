// The render target of the Direct3D 10 and 11 devices: up to 8 colour buffers and one
// depth buffer of one extent, with a viewport and a scissor clamped to it. When the
// colour buffers are slices of arrays or cube textures but the depth buffer is a plain
// texture, drawing goes into private plain copies of the colour buffers, copied back
// into their slices when the target stops being current.
//
// Written over the API (DeviceApi, as for D3DBuffer), which also names the target's
// identity (RenderTargetIdentity) and sets the viewport (setViewport); the device gives
// its current target (currentTarget), binds a target's views (bindRenderTargetViews)
// and keeps the rasteriser's scissor enable (setScissorEnable).
#pragma once

#include <stdint.h>

#include "zd3d11/D3D11.h"
#include "zdraw/Resources.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DBuffer.h"
#include "zdrawd3d/D3DResource.h"
#include "zdrawd3d/GiveDevice.h"
#include "zdrawstates/OwnObject.h"
#include "zdrawstates/RenderTargetFields.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

template <class DeviceApi>
class D3DRenderTarget
    : public RenderTargetFields<ZUtils::Implement<RenderTarget, typename DeviceApi::RenderTargetIdentity>>,
      public D3DApiChild<DeviceApi> {
    using Fields = RenderTargetFields<ZUtils::Implement<RenderTarget, typename DeviceApi::RenderTargetIdentity>>;

public:
    using Api = DeviceApi;
    using Device = typename Api::Renderer;
    using TargetBuffer = D3DBuffer<Api>;
    static constexpr uint32_t kColorSlots = 8;

    D3DRenderTarget(Device* renderer, bool isDefault) : D3DApiChild<DeviceApi>(renderer), mDefault(isDefault)
    {
        mRenderer->addResource(this);
    }

    ZUtils::Result getRenderer(Renderer** renderer) override { return giveDevice(mRenderer, renderer); }

    ZUtils::Result attach(uint32_t kind, uint32_t index, Buffer* buffer) override
    {
        // A buffer of another driver or device (or none) is refused: its views belong to
        // another Direct3D device.
        TargetBuffer* own = asOwn<TargetBuffer, typename Api::BufferIdentity>(buffer);
        if (own == nullptr || own->renderer() != mRenderer) {
            return ZUtils::raiseError(ZUtils::kInvalidData, "RenderTarget::attach called with foreign buffer",
                                      drawLogCategory());
        }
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
            mColour[index].view = own->renderTargetViewInUse();
        }
        clampRects();
        if (isCurrent()) {
            bindOutput();
        }
        return ZUtils::kSuccess;
    }

    ZUtils::Result getAttachment(uint32_t kind, uint32_t index, Buffer** buffer) override
    {
        *buffer = nullptr;
        if (ZUtils::Result r = checkAttachmentPoint(kind, index, kColorSlots); ZUtils::failed(r)) {
            return r;
        }
        TargetBuffer* held = kind == kAttachDepth ? mDepth.buffer.get() : mColour[index].buffer.get();
        if (held != nullptr) {
            *buffer = held;
            held->addRef();
        }
        return ZUtils::kSuccess;
    }

    uint32_t getMaxAttachments() override { return kColorSlots; }

    ZUtils::Result setViewport(const Viewport& viewport, bool alsoScissor) override
    {
        mExtent.keepViewport(viewport, alsoScissor);
        rectsChanged();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setScissor(const Viewport& scissor) override
    {
        mExtent.keepScissor(scissor);
        rectsChanged();
        return ZUtils::kSuccess;
    }
    ZUtils::Result bindToContext(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { return ZUtils::kFailure; }
    // The buffers are made with one sample (their descriptions say so): no multisampling.
    uint32_t setSampleCount(uint32_t) override { return 1; }
    uint32_t getSampleCount() override { return 1; }

    // Releases the views (the buffers stay attached) and forgets the extent and the
    // kinds, which the next attachment sets again.
    void releaseDeviceObjects() override
    {
        for (ColourSlot& slot : mColour) {
            slot.view.reset();
        }
        mDepth.view.reset();
        mExtent.forgetExtent();
        mColourRecorded = false;
        mDepthRecorded = false;
    }

    // Makes the target the output of the device.
    ZUtils::Result bindOutput()
    {
        if (mRenderer == nullptr) {
            return ZUtils::kFailure;
        }
        if (usesPrivateCopies()) {
            for (uint32_t slot = 0; slot < kColorSlots && mColour[slot].view; ++slot) {
                TargetBuffer* buffer = mColour[slot].buffer.get();
                if (buffer->privateCopy() == nullptr) {
                    ZUtils::Ptr<TargetBuffer> copy =
                        ZUtils::make<TargetBuffer>(mRenderer, buffer->format(), buffer->width(), buffer->height());
                    if (!copy || !copy->hasView()) {
                        return ZUtils::kFailure;
                    }
                    buffer->setPrivateCopy(copy.get());
                    mColour[slot].view = buffer->renderTargetViewInUse();
                }
            }
        }
        mRenderer->bindRenderTargetViews(*this);
        applyViewport();
        return ZUtils::kSuccess;
    }

    // Copies the private colour copies back into their slices.
    void resolveCopies()
    {
        auto* issuer = mRenderer != nullptr ? Api::issuer(mRenderer) : nullptr;
        if (issuer == nullptr || !usesPrivateCopies()) {
            return;
        }
        for (uint32_t slot = 0; slot < kColorSlots && mColour[slot].view; ++slot) {
            TargetBuffer* buffer = mColour[slot].buffer.get();
            TargetBuffer* copy = buffer->privateCopy();
            if (copy == nullptr) {
                break;
            }
            issuer->CopySubresourceRegion(buffer->texture(), buffer->subresource(), 0, 0, 0, copy->texture(),
                                          copy->subresource(), nullptr);
        }
    }

    ZUtils::Result clearTarget(uint32_t flags, const Vec4f& color, float depth, uint32_t stencil)
    {
        auto* issuer = mRenderer != nullptr ? Api::issuer(mRenderer) : nullptr;
        if (issuer == nullptr) {
            return ZUtils::kFailure;
        }
        if ((flags & kClearColor) != 0) {
            const FLOAT rgba[4] = {color.x, color.y, color.z, color.w};
            for (const ColourSlot& slot : mColour) {
                if (slot.view) {
                    issuer->ClearRenderTargetView(slot.view.get(), rgba);
                }
            }
        }
        if ((flags & (kClearDepth | kClearStencil)) != 0 && mDepth.view) {
            issuer->ClearDepthStencilView(mDepth.view.get(), (flags >> 1) & 3, depth, static_cast<UINT8>(stencil));
        }
        return ZUtils::kSuccess;
    }

    // Consecutive colour slots from 0 that hold a view.
    uint32_t countColourAttachments() const
    {
        uint32_t count = 0;
        while (count < kColorSlots && mColour[count].view) {
            ++count;
        }
        return count;
    }

    // The viewport (whole pixels as the API takes them) and, when it is on, the
    // scissor rectangle.
    void applyViewport()
    {
        auto* issuer = mRenderer != nullptr ? Api::issuer(mRenderer) : nullptr;
        if (issuer == nullptr) {
            return;
        }
        Api::setViewport(issuer, mExtent.viewport());
        mRenderer->setScissorEnable(mScissorActive);
        if (mScissorActive) {
            const Rect scissor = fromViewport(mExtent.scissor());
            const D3D11_RECT rect{static_cast<LONG>(scissor.left), static_cast<LONG>(scissor.top),
                                  static_cast<LONG>(scissor.right), static_cast<LONG>(scissor.bottom)};
            issuer->RSSetScissorRects(1, &rect);
        }
    }

    bool isDefault() const { return mDefault; }
    bool scissorActive() const { return mScissorActive; }

    typename Api::RenderTargetView* colourView(uint32_t slot) const { return mColour[slot].view.get(); }
    typename Api::DepthStencilView* depthView() const { return mDepth.view.get(); }

private:
    using Fields::mExtent;
    using D3DApiChild<DeviceApi>::mRenderer;

    struct ColourSlot {
        ZUtils::Ptr<TargetBuffer> buffer;
        ComPtr<typename Api::RenderTargetView> view;
    };
    struct DepthSlot {
        ZUtils::Ptr<TargetBuffer> buffer;
        ComPtr<typename Api::DepthStencilView> view;
    };
    struct Rect {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Rect&) const = default;
    };

    static float clampTo(float value, float low, float high)
    {
        return value >= high ? high : (value > low ? value : low);
    }
    static Rect fromViewport(const Viewport& v) { return {v.x, v.y, v.x + v.width, v.y + v.height}; }
    static Viewport toViewport(const Rect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

    bool usesPrivateCopies() const
    {
        return mColourRecorded && mDepthRecorded &&
               (mColourArraySize != mDepthArraySize || mColourCube != mDepthCube) && mDepthArraySize == 1 &&
               mColourArraySize != 1;
    }

    void clampRects()
    {
        if (!mColour[0].buffer) {
            return;
        }
        const float width = static_cast<float>(mColour[0].buffer->width());
        const float height = static_cast<float>(mColour[0].buffer->height());
        Rect v = fromViewport(mExtent.viewport());
        v.left = clampTo(v.left, 0, width);
        v.right = clampTo(v.right, v.left, width);
        v.top = clampTo(v.top, 0, height);
        v.bottom = clampTo(v.bottom, v.top, height);
        Rect s = fromViewport(mExtent.scissor());
        s.left = clampTo(s.left, v.left, v.right);
        s.right = clampTo(s.right, s.left, v.right);
        s.top = clampTo(s.top, v.top, v.bottom);
        s.bottom = clampTo(s.bottom, s.top, v.bottom);
        mScissorActive = !(s == v);
        mExtent.keepViewport(toViewport(v), false);
        mExtent.keepScissor(toViewport(s));
    }

    // A new viewport or scissor: clamped to the buffers, and set while the target is
    // current.
    void rectsChanged()
    {
        clampRects();
        if (isCurrent()) {
            applyViewport();
        }
    }

    bool isCurrent() const { return mRenderer != nullptr && mRenderer->currentTarget() == this; }

    ColourSlot mColour[kColorSlots];
    DepthSlot mDepth;
    bool mScissorActive = false;
    bool mDefault;
    uint32_t mColourArraySize = 1;
    bool mColourCube = false;
    bool mColourRecorded = false;
    uint32_t mDepthArraySize = 1;
    bool mDepthCube = false;
    bool mDepthRecorded = false;
};

} // namespace ZDraw
