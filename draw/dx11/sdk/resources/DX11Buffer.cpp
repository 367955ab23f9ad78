/*
 * Presents one level and slice of a 2D texture as a colour or depth buffer, with the matching
 * Direct3D view. The texture is either created here from a pixel format or passed in by the
 * caller, and both paths end in makeView, which picks the kind of view from the format and records
 * extent, subresource and canonical format. Constructors keep the outcome in mStatus, while rebind
 * and remake return it. The object is registered with its renderer from construction to
 * destruction. Callers that bind it ask for the view in use, which comes from the private copy
 * when there is one.
 */
#include "DX11Buffer.h"

#include "DX11Errors.h"
#include "DX11RendererImpl.h"

namespace ZDraw {

DX11Buffer::DX11Buffer(DX11RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height)
    : mRenderer(renderer), mFormat(format)
{
    // A constructor cannot return a result, so a failure is kept in mStatus. The buffer is
    // registered even then, which pairs with the removal in the destructor.
    mStatus = makeOwnTexture(format, width, height);
    mRenderer->addResource(this);
}

DX11Buffer::DX11Buffer(DX11RendererImpl* renderer, ID3D11Texture2D* texture, uint32_t level, uint32_t slice,
                       uint32_t width, uint32_t height, uint32_t levelCount, DXGI_FORMAT format, bool array)
    : mRenderer(renderer), mTexture(texture)
{
    // mFormat starts out empty on this path; makeView fills it in from the view's format.
    mStatus = makeView(level, slice, width, height, levelCount, format, array);
    mRenderer->addResource(this);
}

DX11Buffer::~DX11Buffer()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX11Buffer::rebind(ID3D11Texture2D* texture, uint32_t width, uint32_t height, DXGI_FORMAT format)
{
    mTexture = texture;
    // makeView creates only one kind of view, so both are dropped first. Otherwise going from a
    // colour to a depth format would leave the old colour view, which also keeps the old texture
    // alive.
    mRenderTargetView.reset();
    mDepthStencilView.reset();
    // The new texture is viewed as a plain one at level 0, slice 0, whatever level and slice the
    // buffer showed before.
    return makeView(0, 0, width, height, 1, format, false);
}

ZUtils::Result DX11Buffer::remake(PixelFormat* format, uint32_t width, uint32_t height)
{
    mRenderTargetView.reset();
    mDepthStencilView.reset();
    return makeOwnTexture(format, width, height);
}

ZUtils::Result DX11Buffer::makeOwnTexture(PixelFormat* format, uint32_t width, uint32_t height)
{
    // The old texture goes before the new one is made, so the two need not fit in memory together;
    // after a failure there is no texture.
    mTexture.reset();
    ID3D11Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr) {
        return ZUtils::kFailure;
    }
    const DXGI_FORMAT dxgi = mRenderer->pixelFormats().lookup2D(format);
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = width;
    desc.Height = height;
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = dxgi;
    desc.SampleDesc = {1, 0};
    desc.Usage = D3D11_USAGE_DEFAULT;
    // Colour is tried first, so a format usable as both becomes a render target. One usable as
    // neither fails before anything is created.
    if (D3DPixelFormats::renderTargetFormat(device, dxgi) != DXGI_FORMAT_UNKNOWN) {
        desc.BindFlags = D3D11_BIND_RENDER_TARGET;
    } else if (D3DPixelFormats::depthStencilFormat(device, dxgi) != DXGI_FORMAT_UNKNOWN) {
        desc.BindFlags = D3D11_BIND_DEPTH_STENCIL;
    } else {
        return ZUtils::kFailure;
    }
    const HRESULT made = device->CreateTexture2D(&desc, nullptr, mTexture.put());
    // Running out of memory has its own result and is not reported; other failures are reported
    // and become kFailure. makeView does the same.
    if (made == E_OUTOFMEMORY) {
        return kOutOfMemory;
    }
    if (FAILED(made)) {
        Z_REPORT_DX11(made, "create buffer texture");
        return ZUtils::kFailure;
    }
    return makeView(0, 0, width, height, 1, dxgi, false);
}

ZUtils::Result DX11Buffer::makeView(uint32_t level, uint32_t slice, uint32_t width, uint32_t height,
                                    uint32_t levelCount, DXGI_FORMAT format, bool array)
{
    // The extent is recorded before the checks below, so getExtent gives the requested size even
    // when no view can be made.
    mWidth = width;
    mHeight = height;
    ID3D11Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr || !mTexture) {
        return ZUtils::kFailure;
    }
    const DXGI_FORMAT targetFormat = D3DPixelFormats::renderTargetFormat(device, format);
    const DXGI_FORMAT depthFormat = D3DPixelFormats::depthStencilFormat(device, format);
    D3D11_TEXTURE2D_DESC textureDesc{};
    // Array size and cube flag are read from the texture itself, since a texture passed in may
    // have more slices than this one view covers.
    mTexture->GetDesc(&textureDesc);
    mArraySize = textureDesc.ArraySize;
    mCube = (textureDesc.MiscFlags & D3D11_RESOURCE_MISC_TEXTURECUBE) != 0;
    DXGI_FORMAT viewFormat = DXGI_FORMAT_UNKNOWN;
    HRESULT made = S_OK;
    const char* operation = nullptr;
    if (targetFormat != DXGI_FORMAT_UNKNOWN) {
        D3D11_RENDER_TARGET_VIEW_DESC desc{};
        desc.Format = targetFormat;
        if (array) {
            desc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2DARRAY;
            // The fields are mip level, first slice and slice count: the view covers exactly one
            // slice of the array.
            desc.Texture2DArray = {level, slice, 1};
            // Subresources are numbered slice by slice, so levelCount must be the texture's full
            // number of levels. Level 1 of slice 2 with 4 levels is 1 + 2 * 4 = 9.
            mSubresource = level + slice * levelCount;
        } else {
            desc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
            desc.Texture2D = {level};
            // Without an array the slice is not used, and the subresource is simply the level.
            mSubresource = level;
        }
        made = device->CreateRenderTargetView(mTexture.get(), &desc, mRenderTargetView.put());
        operation = "CreateRenderTargetView in createBuffer";
        viewFormat = targetFormat;
    } else if (depthFormat != DXGI_FORMAT_UNKNOWN) {
        D3D11_DEPTH_STENCIL_VIEW_DESC desc{};
        desc.Format = depthFormat;
        if (array) {
            desc.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2DARRAY;
            desc.Texture2DArray = {level, slice, 1};
            mSubresource = level + slice * levelCount;
        } else {
            desc.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
            desc.Texture2D = {level};
            mSubresource = level;
        }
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
        Z_REPORT_DX11(made, operation);
        return ZUtils::kFailure;
    }
    // The format reported afterwards is that of the view, which can differ from the one asked for.
    // If no canonical format is known, the earlier mFormat stays.
    if (ZUtils::Ptr<PixelFormat> canonical = mRenderer->pixelFormats().canonical(viewFormat)) {
        mFormat = canonical;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Buffer::getRenderer(Renderer** renderer)
{
    return giveRenderer(mRenderer, renderer);
}

ZUtils::Result DX11Buffer::getFormat(PixelFormat** format)
{
    *format = mFormat.get();
    // Empty when the texture was passed in and no view format could be resolved. Otherwise the
    // caller gets a reference of its own to release.
    if (*format == nullptr) {
        return ZUtils::kFailure;
    }
    (*format)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Buffer::getExtent(uint32_t& width, uint32_t& height)
{
    width = mWidth;
    height = mHeight;
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Buffer::getScale(float& x, float& y)
{
    x = 1.0f;
    y = 1.0f;
    return ZUtils::kSuccess;
}

void DX11Buffer::releaseDeviceObjects()
{
    // Only the device objects go: extent, format and the registration stay, so remake or rebind
    // can fill the buffer again.
    mTexture.reset();
    mRenderTargetView.reset();
    mDepthStencilView.reset();
}

ID3D11RenderTargetView* DX11Buffer::renderTargetViewInUse()
{
    // The call is passed on to the private copy, and to that copy's own copy if it has one. The
    // result is null for a depth buffer, so callers must check it.
    return mPrivateCopy ? mPrivateCopy->renderTargetViewInUse() : mRenderTargetView.get();
}

ID3D11DepthStencilView* DX11Buffer::depthStencilViewInUse()
{
    return mPrivateCopy ? mPrivateCopy->depthStencilViewInUse() : mDepthStencilView.get();
}

} // namespace ZDraw
