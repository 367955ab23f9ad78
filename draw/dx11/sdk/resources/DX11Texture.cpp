#include "DX11Texture.h"

#include "DX11RendererImpl.h"

namespace ZDraw {

DX11Texture2D::DX11Texture2D(DX11RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height,
                             uint32_t levels, uint32_t arraySize, DXGI_FORMAT dxgiFormat, uint32_t flags,
                             UINT extraBindFlags, ZUtils::Result& result)
    : D3DTexture2D(renderer, format, width, height, levels, arraySize, dxgiFormat, flags, extraBindFlags, result)
{
    if (ZUtils::failed(result)) {
        return;
    }
    mLevelBuffers.resize(static_cast<size_t>(levels) * arraySize);
    if ((extraBindFlags & D3D11_BIND_UNORDERED_ACCESS) == 0) {
        return;
    }
    D3D11_UNORDERED_ACCESS_VIEW_DESC access{
        D3DPixelFormats::shaderViewFormat(renderer->device(), dxgiFormat), D3D11_UAV_DIMENSION_TEXTURE2D, 0, 0, 0, 0};
    if ((flags & kTextureCube) != 0 || arraySize >= 2) {
        access.ViewDimension = D3D11_UAV_DIMENSION_TEXTURE2DARRAY;
        access.Count = arraySize;
    }
    if (const HRESULT made =
            renderer->device()->CreateUnorderedAccessView(mTexture.get(), &access, mUnorderedView.put());
        FAILED(made)) {
        Z_REPORT_D3D(made, "create 2D texture unordered access view");
    }
}

DX11Texture2D::~DX11Texture2D()
{
    unbind();
}

void DX11Texture2D::unbind()
{
    if (mRenderer != nullptr && mTexture) {
        mRenderer->unbindFromStages(mTexture.get());
    }
}

void DX11Texture2D::releaseDeviceObjects()
{
    unbind();
    D3DTexture2D::releaseDeviceObjects();
    mUnorderedView.reset();
}

ZUtils::Result DX11Texture2D::levelBuffer(uint32_t level, uint32_t slice, Buffer** buffer)
{
    *buffer = nullptr;
    const uint32_t subresource = subresourceOf(level, slice);
    if (const ZUtils::Result usable = checkLevelBuffer(subresource); ZUtils::failed(usable)) {
        return usable;
    }
    if (!mLevelBuffers[subresource]) {
        uint32_t width = 0;
        uint32_t height = 0;
        levelExtent(level, width, height);
        mLevelBuffers[subresource] = ZUtils::make<DX11Buffer>(mRenderer, mTexture.get(), level, slice, width, height,
                                                              mLevels, mDesc.Format, mDesc.ArraySize > 1);
    }
    *buffer = mLevelBuffers[subresource].get();
    if (*buffer == nullptr) {
        return kOutOfMemory;
    }
    (*buffer)->addRef();
    return ZUtils::kSuccess;
}

} // namespace ZDraw
