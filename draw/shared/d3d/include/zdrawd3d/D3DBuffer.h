// A colour or depth surface of the Direct3D 10 and 11 devices: one level and slice of
// a 2D texture with the render-target or depth-stencil view that draws into it. The
// devices' back and depth buffers, stand-alone buffers and the level buffers of render
// textures. Written over the API (DeviceApi, as for D3DTexture2D), which also names the
// buffer's identity (BufferIdentity), the views (RenderTargetView, DepthStencilView)
// and the depth view's description (DepthViewDesc).
#pragma once

#include <stdint.h>

#include "zd3d11/D3D11.h"
#include "zdraw/Resources.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/D3DPixelFormats.h"
#include "zdrawd3d/D3DResource.h"
#include "zdrawd3d/GiveDevice.h"
#include "zdrawstates/BufferFields.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// The base classes keep the format, extent and renderer; this class adds the texture, its view and
// the optional private copy. Both constructors, rewrapTexture and remake end in makeView, which
// creates either a render-target view or a depth-stencil view, chosen by format. A constructor
// cannot return a result, so it leaves one in mStatus.
template <class DeviceApi>
class D3DBuffer : public BufferFields<ZUtils::Implement<Buffer, typename DeviceApi::BufferIdentity>>,
                  public D3DApiChild<DeviceApi> {
public:
    using Api = DeviceApi;
    using Device = typename Api::Renderer;
    using Fields = BufferFields<ZUtils::Implement<Buffer, typename DeviceApi::BufferIdentity>>;

    // A stand-alone buffer with a texture of its own.
    D3DBuffer(Device* renderer, PixelFormat* format, uint32_t width, uint32_t height)
        : Fields(format, 0, 0), D3DApiChild<DeviceApi>(renderer)
    {
        // The extent is set in makeView, so it is not updated when the texture itself cannot be
        // created.
        mStatus = createBufferTexture(format, width, height);
        mRenderer->addResource(this);
    }
    // A buffer on a level and slice of a texture.
    D3DBuffer(Device* renderer, typename Api::Texture2D* texture, uint32_t level, uint32_t slice, uint32_t width,
              uint32_t height, uint32_t levelCount, DXGI_FORMAT format, bool array)
        : D3DApiChild<DeviceApi>(renderer), mTexture(texture)
    {
        // No format is passed to the fields here; makeView stores the one that belongs to the
        // view. The texture is shared with its owner through a counted reference.
        mStatus = makeView(level, slice, width, height, levelCount, format, array);
        mRenderer->addResource(this);
    }
    // What construction gave.
    ZUtils::Result status() const { return mStatus; }
    // False after a failed construction and after releaseDeviceObjects.
    bool hasView() const { return mRenderTargetView || mDepthStencilView; }

    // After a swap-chain resize: the new texture, and its view.
    ZUtils::Result rewrapTexture(typename Api::Texture2D* texture, uint32_t width, uint32_t height, DXGI_FORMAT format)
    {
        // The old views must go too. They belong to the old texture, and makeView fills just one
        // of the two, so a change between colour and depth would leave the other one stale.
        mTexture = texture;
        mRenderTargetView.reset();
        mDepthStencilView.reset();
        // The result goes to the caller alone; status() keeps telling what construction gave.
        return makeView(0, 0, width, height, 1, format, false);
    }
    // Makes the own texture again at a new size.
    ZUtils::Result remake(PixelFormat* format, uint32_t width, uint32_t height)
    {
        mRenderTargetView.reset();
        mDepthStencilView.reset();
        return createBufferTexture(format, width, height);
    }

    ZUtils::Result getRenderer(Renderer** renderer) override { return giveDevice(mRenderer, renderer); }

    // The format, extent and private copy stay, so the object remains usable as a description, and
    // rewrapTexture or remake can give it a texture and view again.
    void releaseDeviceObjects() override
    {
        mTexture.reset();
        mRenderTargetView.reset();
        mDepthStencilView.reset();
    }

    typename Api::Texture2D* texture() const { return mTexture.get(); }
    uint32_t subresource() const { return mSubresource; }
    uint32_t arraySize() const { return mArraySize; }
    bool isCube() const { return mCube; }
    // The views of the last buffer along the chain of private copies.
    typename Api::RenderTargetView* renderTargetViewInUse()
    {
        // With A copied by B and B by C, asking A gives C's view. The result is null when the last
        // buffer has no view of this kind, as for a depth buffer asked for a render-target view.
        return mPrivateCopy ? mPrivateCopy->renderTargetViewInUse() : mRenderTargetView.get();
    }
    typename Api::DepthStencilView* depthStencilViewInUse()
    {
        return mPrivateCopy ? mPrivateCopy->depthStencilViewInUse() : mDepthStencilView.get();
    }
    D3DBuffer* privateCopy() const { return mPrivateCopy.get(); }
    // Null makes the buffer's own views the ones in use again. A chain must not lead back to an
    // earlier buffer, or the lookups above would recurse without end.
    void setPrivateCopy(D3DBuffer* copy) { mPrivateCopy = copy; }

private:
    ZUtils::Result createBufferTexture(PixelFormat* format, uint32_t width, uint32_t height)
    {
        // Dropped before the steps that can fail, so a failed remake leaves no texture instead of
        // one with the old size.
        mTexture.reset();
        auto* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
        if (device == nullptr) {
            return ZUtils::kFailure;
        }
        const DXGI_FORMAT dxgi = mRenderer->pixelFormats().findTextureFormat(format);
        D3D11_TEXTURE2D_DESC desc{};
        desc.Width = width;
        desc.Height = height;
        desc.MipLevels = 1;
        desc.ArraySize = 1;
        desc.Format = dxgi;
        // One sample per pixel at quality 0, so no multisampling.
        desc.SampleDesc = {1, 0};
        desc.Usage = D3D11_USAGE_DEFAULT;
        // Colour is tried before depth, in the same order as in makeView. The two must agree,
        // because Direct3D refuses a view whose kind is missing from the texture's bind flags.
        if (D3DPixelFormats::renderTargetViewFormat(device, dxgi) != DXGI_FORMAT_UNKNOWN) {
            desc.BindFlags = D3D11_BIND_RENDER_TARGET;
        } else if (D3DPixelFormats::depthViewFormat(device, dxgi) != DXGI_FORMAT_UNKNOWN) {
            desc.BindFlags = D3D11_BIND_DEPTH_STENCIL;
        } else {
            return ZUtils::kFailure;
        }
        const HRESULT made = device->CreateTexture2D(&desc, nullptr, mTexture.put());
        // Running out of memory has its own result and is not reported; other failures are
        // reported and become kFailure.
        if (made == E_OUTOFMEMORY) {
            return kOutOfMemory;
        }
        if (FAILED(made)) {
            Z_REPORT_D3D(made, "create buffer texture");
            return ZUtils::kFailure;
        }
        return makeView(0, 0, width, height, 1, dxgi, false);
    }

    // The description of a view of one level of the texture (of one slice, in an array).
    template <class ViewDesc, class Dimension>
    static ViewDesc levelView(DXGI_FORMAT format, bool array, uint32_t level, uint32_t slice, Dimension arrayDimension,
                              Dimension plainDimension)
    {
        // The render-target and depth descriptions are different types with the same member names,
        // hence the template. Value initialization zeroes the members not set here. The array form
        // lists the level, the first slice and a count of one slice.
        ViewDesc desc{};
        desc.Format = format;
        if (array) {
            desc.ViewDimension = arrayDimension;
            desc.Texture2DArray = {level, slice, 1};
        } else {
            desc.ViewDimension = plainDimension;
            desc.Texture2D = {level};
        }
        return desc;
    }

    ZUtils::Result makeView(uint32_t level, uint32_t slice, uint32_t width, uint32_t height, uint32_t levelCount,
                            DXGI_FORMAT format, bool array)
    {
        // Set before the checks, so the extent is recorded even when no view can be made.
        this->setExtent(width, height);
        auto* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
        if (device == nullptr || !mTexture) {
            return ZUtils::kFailure;
        }
        const DXGI_FORMAT targetFormat = D3DPixelFormats::renderTargetViewFormat(device, format);
        const DXGI_FORMAT depthFormat = D3DPixelFormats::depthViewFormat(device, format);
        D3D11_TEXTURE2D_DESC textureDesc{};
        mTexture->GetDesc(&textureDesc);
        // Read from the texture, not the arguments: a buffer on one slice still tells the size of
        // the whole array, and whether it is a cube.
        mArraySize = textureDesc.ArraySize;
        mCube = (textureDesc.MiscFlags & D3D11_RESOURCE_MISC_TEXTURECUBE) != 0;
        // Direct3D numbers all levels of slice 0 first, then those of slice 1, and so on. Level 1
        // of slice 2 in a texture with 4 levels is 1 + 2 * 4 = 9. Without an array the slice is
        // ignored.
        mSubresource = array ? level + slice * levelCount : level;
        DXGI_FORMAT viewFormat = DXGI_FORMAT_UNKNOWN;
        HRESULT made = S_OK;
        const char* operation = nullptr;
        if (targetFormat != DXGI_FORMAT_UNKNOWN) {
            const auto desc = levelView<D3D11_RENDER_TARGET_VIEW_DESC>(
                targetFormat, array, level, slice, D3D11_RTV_DIMENSION_TEXTURE2DARRAY, D3D11_RTV_DIMENSION_TEXTURE2D);
            made = device->CreateRenderTargetView(mTexture.get(), &desc, mRenderTargetView.put());
            operation = "CreateRenderTargetView in createBuffer";
            viewFormat = targetFormat;
        } else if (depthFormat != DXGI_FORMAT_UNKNOWN) {
            const auto desc = levelView<typename Api::DepthViewDesc>(
                depthFormat, array, level, slice, D3D11_DSV_DIMENSION_TEXTURE2DARRAY, D3D11_DSV_DIMENSION_TEXTURE2D);
            made = device->CreateDepthStencilView(mTexture.get(), &desc, mDepthStencilView.put());
            operation = "CreateDepthStencilView in createBuffer";
            viewFormat = depthFormat;
        } else {
            return ZUtils::kFailure;
        }
        if (made == E_OUTOFMEMORY) {
            return kOutOfMemory;
        }
        if (FAILED(made)) {
            Z_REPORT_D3D(made, operation);
            return ZUtils::kFailure;
        }
        // The format kept is that of the view, which can differ from the one passed in. If no
        // pixel format can be made for it, the earlier one stays and the call still succeeds.
        if (ZUtils::Ptr<PixelFormat> canonical = mRenderer->pixelFormats().createPixelFormat(viewFormat)) {
            this->keepFormat(canonical.get());
        }
        return ZUtils::kSuccess;
    }

    using D3DApiChild<DeviceApi>::mRenderer;

    ZUtils::Ptr<D3DBuffer> mPrivateCopy;
    ComPtr<typename Api::Texture2D> mTexture;
    ComPtr<typename Api::RenderTargetView> mRenderTargetView;
    ComPtr<typename Api::DepthStencilView> mDepthStencilView;
    // This and the next two fields hold these defaults until makeView has a device and a texture
    // to read them from.
    uint32_t mSubresource = 0;
    uint32_t mArraySize = 1;
    bool mCube = false;
    ZUtils::Result mStatus = ZUtils::kSuccess;
};

} // namespace ZDraw
