// A volume texture: one Direct3D 3D texture with its shader resource view and, on
// request, an unordered-access view; CPU writes go level by level through a staging
// copy uploaded whole when the texture is next bound or flushed.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdrawd3d/ComPtr.h"
#include "DX11Resource.h"
#include "DX11TextureBase.h"
#include "zd3d11/D3D11.h"
#include "zdraw/Resources.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class DX11RendererImpl;

class DX11VolumeTexture : public ZUtils::Implement<VolumeTexture, DX11TextureBase, DX11VolumeTextureIdentity>,
                          public DX11Resource {
public:
    DX11VolumeTexture(DX11RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                      uint32_t levels, DXGI_FORMAT dxgiFormat, bool unorderedAccess, ZUtils::Result& result);
    ~DX11VolumeTexture() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    uint32_t getLevelCount() override { return mLevels; }
    ZUtils::Result deriveTexture(uint32_t, TextureBase** texture) override
    {
        *texture = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result flushUpload() override;
    ZUtils::Result getFormat(PixelFormat** format) override;
    ZUtils::Result lockLevel(uint32_t level, Image** image) override;
    ZUtils::Result unlockLevel(uint32_t level, bool upload) override;
    ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height, uint32_t& depth) override;
    ZUtils::Result copyFrom(TextureBase* source) override;

    ID3D11ShaderResourceView* getShaderView() override;
    ID3D11Resource* getResource() override { return mTexture.get(); }
    ID3D11UnorderedAccessView* getUnorderedAccessView() override { return mUnorderedView.get(); }
    void copyExtent(uint32_t& width, uint32_t& height, uint32_t& slices) override;

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }

    ID3D11Texture3D* texture() const { return mTexture.get(); }

private:
    void dropStaging();

    DX11RendererImpl* mRenderer;
    ZUtils::Ptr<PixelFormat> mFormat;
    uint32_t mLevels;
    uint16_t mWidth;
    uint16_t mHeight;
    uint16_t mDepth;
    D3D11_TEXTURE3D_DESC mDesc{};
    ComPtr<ID3D11Texture3D> mTexture;
    ComPtr<ID3D11Texture3D> mStaging;
    ComPtr<ID3D11ShaderResourceView> mView;
    ComPtr<ID3D11UnorderedAccessView> mUnorderedView;
    std::vector<ZUtils::Ptr<Image>> mLocked;
};

} // namespace ZDraw
