// What a Direct3D device keeps of its output: the back buffer over the swap chain's
// texture, the depth buffer of its size, the default render target over both and the
// current target, with the creation of buffers and targets and the choice of the
// current one. Written over the API (DeviceApi, as for D3DRenderTarget).
#pragma once

#include <stdint.h>

#include "zd3d11/D3D11.h"
#include "zdraw/Resources.h"
#include "zdrawd3d/D3DBuffer.h"
#include "zdrawd3d/D3DRenderTarget.h"
#include "zdrawstates/OwnObject.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/Ptr.h"

namespace ZDraw {

template <class DeviceApi>
class D3DDeviceTargets {
public:
    using Api = DeviceApi;
    using Device = typename Api::Renderer;
    using TargetBuffer = D3DBuffer<Api>;
    using Target = D3DRenderTarget<Api>;

    // The back buffer over the swap chain's texture (made at the first call, moved to
    // the new texture after), the depth buffer made at that size and the default target
    // with both attached. The current target stays.
    ZUtils::Result setUp(Device* device, typename Api::Texture2D* backTexture, uint32_t width, uint32_t height,
                         DXGI_FORMAT backFormat, PixelFormat* depthFormat)
    {
        ZUtils::Result result = ZUtils::kSuccess;
        if (mBackBuffer) {
            result = mBackBuffer->rewrapTexture(backTexture, width, height, backFormat);
        } else {
            mBackBuffer = ZUtils::make<TargetBuffer>(device, backTexture, 0, 0, width, height, 1, backFormat, false);
            result = mBackBuffer ? mBackBuffer->status() : kOutOfMemory;
        }
        if (ZUtils::failed(result)) {
            return result;
        }
        if (mDepthBuffer) {
            result = mDepthBuffer->remake(depthFormat, width, height);
        } else {
            mDepthBuffer = ZUtils::make<TargetBuffer>(device, depthFormat, width, height);
            result = mDepthBuffer ? mDepthBuffer->status() : kOutOfMemory;
        }
        if (ZUtils::failed(result)) {
            return result;
        }
        if (!mDefault) {
            mDefault = ZUtils::make<Target>(device, true);
            if (!mDefault) {
                return kOutOfMemory;
            }
        }
        result = mDefault->attach(kAttachColor, 0, mBackBuffer.get());
        if (ZUtils::succeeded(result)) {
            result = mDefault->attach(kAttachDepth, 0, mDepthBuffer.get());
        }
        return result;
    }

    // Makes the default target current and the device's output.
    ZUtils::Result bindDefault()
    {
        mCurrent = mDefault;
        return mDefault ? mDefault->bindOutput() : ZUtils::kFailure;
    }

    // Makes a target of this device current: the one before copies its private copies
    // back first. A target of another device holds views of that device's Direct3D
    // device and is refused.
    ZUtils::Result select(Device* device, RenderTarget* target)
    {
        Target* own = asOwn<Target, typename Api::RenderTargetIdentity>(target);
        if (own == nullptr || own->renderer() != device) {
            return ZUtils::raiseError(ZUtils::kInvalidData,
                                      "Renderer::setRenderTarget called with foreign render target", drawLogCategory());
        }
        if (own == mCurrent.get()) {
            return ZUtils::kSuccess;
        }
        if (mCurrent) {
            mCurrent->resolveCopies();
        }
        const ZUtils::Result result = own->bindOutput();
        if (ZUtils::succeeded(result)) {
            mCurrent = own;
        }
        return result;
    }

    // Releases the views and textures of the device's own buffers and target.
    void releaseOwn()
    {
        for (typename Api::Resource* own : {static_cast<typename Api::Resource*>(mDefault.get()),
                                            static_cast<typename Api::Resource*>(mBackBuffer.get()),
                                            static_cast<typename Api::Resource*>(mDepthBuffer.get())}) {
            if (own != nullptr) {
                own->releaseDeviceObjects();
            }
        }
    }
    // Drops every object (they hold the device in turn).
    void forget()
    {
        mCurrent = nullptr;
        mDefault = nullptr;
        mBackBuffer = nullptr;
        mDepthBuffer = nullptr;
    }

    Target* current() const { return mCurrent.get(); }
    Target* defaultTarget() const { return mDefault.get(); }
    bool defaultIsCurrent() const { return mCurrent && mCurrent.get() == mDefault.get(); }
    // The back and depth buffers, add-referenced (null before set-up); kSuccess.
    ZUtils::Result giveBackBuffer(Buffer** buffer) const { return give(mBackBuffer.get(), buffer); }
    ZUtils::Result giveDepthBuffer(Buffer** buffer) const { return give(mDepthBuffer.get(), buffer); }

    // A stand-alone buffer; kFailure when the device can neither render nor depth-test
    // in the format.
    static ZUtils::Result createBuffer(Device* device, PixelFormat* format, uint32_t width, uint32_t height,
                                       Buffer** buffer)
    {
        *buffer = nullptr;
        ZUtils::Ptr<TargetBuffer> made = ZUtils::make<TargetBuffer>(device, format, width, height);
        if (!made || !made->hasView()) {
            return ZUtils::kFailure;
        }
        *buffer = made.detach();
        return ZUtils::kSuccess;
    }
    static ZUtils::Result createTarget(Device* device, RenderTarget** target)
    {
        *target = ZUtils::make<Target>(device, false).detach();
        return *target != nullptr ? ZUtils::kSuccess : kOutOfMemory;
    }

    // The colour views of a target as the output merger takes them: as many as reach
    // the last one that is set (the empty ones between as none); gives that count.
    static UINT outputViews(const Target& target, typename Api::RenderTargetView* (&views)[Target::kColorSlots])
    {
        UINT count = 0;
        for (UINT slot = 0; slot < Target::kColorSlots; ++slot) {
            views[slot] = target.colourView(slot);
            if (views[slot] != nullptr) {
                count = slot + 1;
            }
        }
        return count;
    }

private:
    static ZUtils::Result give(TargetBuffer* held, Buffer** buffer)
    {
        *buffer = held;
        if (held != nullptr) {
            held->addRef();
        }
        return ZUtils::kSuccess;
    }

    ZUtils::Ptr<TargetBuffer> mBackBuffer;
    ZUtils::Ptr<TargetBuffer> mDepthBuffer;
    ZUtils::Ptr<Target> mCurrent;
    ZUtils::Ptr<Target> mDefault;
};

} // namespace ZDraw
