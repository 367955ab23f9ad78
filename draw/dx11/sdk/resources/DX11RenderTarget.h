// Up to 8 colour buffers and one depth buffer of one extent, with a viewport and a
// scissor clamped to it. When the colour buffers are slices of arrays or cube textures
// but the depth buffer is a plain texture, drawing goes into private plain copies of
// the colour buffers, copied back into their slices when the target stops being
// current.
#pragma once

#include "zdrawd3d/ComPtr.h"
#include "DX11Buffer.h"
#include "DX11Resource.h"
#include "zdraw/Resources.h"
#include "zdrawstates/TargetExtent.h"
#include "zutils/Ptr.h"
#include "zutils/Implement.h"

namespace ZDraw {

class DX11RendererImpl;

class DX11RenderTarget : public ZUtils::Implement<RenderTarget, DX11RenderTargetIdentity>, public DX11Resource {
public:
    static constexpr uint32_t kColorSlots = 8;

    DX11RenderTarget(DX11RendererImpl* renderer, bool isDefault);
    ~DX11RenderTarget() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    ZUtils::Result getExtent(uint32_t& width, uint32_t& height) override { return mExtent.getExtent(width, height); }
    ZUtils::Result attach(uint32_t kind, uint32_t index, Buffer* buffer) override;
    ZUtils::Result getAttachment(uint32_t kind, uint32_t index, Buffer** buffer) override;
    uint32_t getMaxAttachments() override { return kColorSlots; }
    ZUtils::Result setViewport(const Viewport& viewport, bool alsoScissor) override;
    ZUtils::Result getViewport(Viewport& viewport) override
    {
        viewport = mExtent.viewport();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setScissor(const Viewport& scissor) override;
    ZUtils::Result getScissor(Viewport& scissor) override
    {
        scissor = mExtent.scissor();
        return ZUtils::kSuccess;
    }
    ZUtils::Result bindToContext(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { return ZUtils::kFailure; }

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }
    // The device that made the target (null once it is shut down).
    DX11RendererImpl* renderer() const { return mRenderer; }

    // Makes the target the output of the device.
    ZUtils::Result bindOutput();
    // Copies the private colour copies back into their slices.
    void resolveCopies();
    ZUtils::Result clearTarget(uint32_t flags, const Vec4f& color, float depth, uint32_t stencil);
    // Consecutive colour slots from 0 that hold a view.
    uint32_t countColourAttachments() const;
    void applyViewport();
    bool isDefault() const { return mDefault; }
    bool scissorActive() const { return mScissorActive; }

    ID3D11RenderTargetView* colourView(uint32_t slot) const { return mColour[slot].view.get(); }
    ID3D11DepthStencilView* depthView() const { return mDepth.view.get(); }

private:
    struct ColourSlot {
        ZUtils::Ptr<DX11Buffer> buffer;
        ComPtr<ID3D11RenderTargetView> view;
    };
    struct DepthSlot {
        ZUtils::Ptr<DX11Buffer> buffer;
        ComPtr<ID3D11DepthStencilView> view;
    };
    struct Rect {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Rect&) const = default;
    };

    bool usesPrivateCopies() const;
    void clamp();
    bool isCurrent() const;
    static Rect fromViewport(const Viewport& v) { return {v.x, v.y, v.x + v.width, v.y + v.height}; }
    static Viewport toViewport(const Rect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

    DX11RendererImpl* mRenderer;
    ColourSlot mColour[kColorSlots];
    DepthSlot mDepth;
    TargetExtent mExtent;
    bool mScissorActive = false;
    bool mDefault;
    bool mBoundOnce = false;
    uint32_t mColourArraySize = 1;
    bool mColourCube = false;
    bool mColourRecorded = false;
    uint32_t mDepthArraySize = 1;
    bool mDepthCube = false;
    bool mDepthRecorded = false;
};

} // namespace ZDraw
