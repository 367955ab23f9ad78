// A colour or depth surface: one level and slice of a 2D texture with the
// render-target or depth-stencil view that draws into it. The device's back and depth
// buffers, stand-alone buffers and the level buffers of render textures.
#pragma once

#include "zdrawd3d/ComPtr.h"
#include "DX11Resource.h"
#include "zd3d11/D3D11.h"
#include "zdraw/Resources.h"
#include "zutils/Ptr.h"
#include "zutils/Implement.h"

namespace ZDraw {

class DX11RendererImpl;

class DX11Buffer : public ZUtils::Implement<Buffer, DX11BufferIdentity>, public DX11Resource {
public:
    // A stand-alone buffer with a texture of its own.
    DX11Buffer(DX11RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height);
    // A buffer on a level and slice of a texture.
    DX11Buffer(DX11RendererImpl* renderer, ID3D11Texture2D* texture, uint32_t level, uint32_t slice, uint32_t width,
               uint32_t height, uint32_t levelCount, DXGI_FORMAT format, bool array);
    ~DX11Buffer() override;

    // What construction gave.
    ZUtils::Result status() const { return mStatus; }
    bool hasView() const { return mRenderTargetView || mDepthStencilView; }

    // After a swap-chain resize: the new texture, and its view.
    ZUtils::Result rebind(ID3D11Texture2D* texture, uint32_t width, uint32_t height, DXGI_FORMAT format);
    // Makes the own texture again at a new size.
    ZUtils::Result remake(PixelFormat* format, uint32_t width, uint32_t height);

    ZUtils::Result getRenderer(Renderer** renderer) override;
    ZUtils::Result getFormat(PixelFormat** format) override;
    ZUtils::Result getExtent(uint32_t& width, uint32_t& height) override;
    ZUtils::Result getScale(float& x, float& y) override;

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }
    // The device that made the buffer (null once it is shut down).
    DX11RendererImpl* renderer() const { return mRenderer; }

    uint32_t width() const { return mWidth; }
    uint32_t height() const { return mHeight; }
    ID3D11Texture2D* texture() const { return mTexture.get(); }
    uint32_t subresource() const { return mSubresource; }
    uint32_t arraySize() const { return mArraySize; }
    bool isCube() const { return mCube; }
    PixelFormat* format() const { return mFormat.get(); }
    // The views of the last buffer along the chain of private copies.
    ID3D11RenderTargetView* renderTargetViewInUse();
    ID3D11DepthStencilView* depthStencilViewInUse();
    DX11Buffer* privateCopy() const { return mPrivateCopy.get(); }
    void setPrivateCopy(DX11Buffer* copy) { mPrivateCopy = copy; }

private:
    ZUtils::Result makeOwnTexture(PixelFormat* format, uint32_t width, uint32_t height);
    ZUtils::Result makeView(uint32_t level, uint32_t slice, uint32_t width, uint32_t height, uint32_t levelCount,
                            DXGI_FORMAT format, bool array);

    DX11RendererImpl* mRenderer;
    ZUtils::Ptr<PixelFormat> mFormat;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    ZUtils::Ptr<DX11Buffer> mPrivateCopy;
    ComPtr<ID3D11Texture2D> mTexture;
    ComPtr<ID3D11RenderTargetView> mRenderTargetView;
    ComPtr<ID3D11DepthStencilView> mDepthStencilView;
    uint32_t mSubresource = 0;
    uint32_t mArraySize = 1;
    bool mCube = false;
    ZUtils::Result mStatus = ZUtils::kSuccess;
};

} // namespace ZDraw
