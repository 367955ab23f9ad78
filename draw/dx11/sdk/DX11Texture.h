// Plain and render 2D textures: one Direct3D texture with its shader resource view.
// CPU writes go level by level through a staging copy, uploaded whole when the
// texture is next bound or flushed; read-back copies one level into a temporary
// staging texture. Render textures hand out a buffer per level.
#pragma once

#include <stdint.h>

#include <vector>

#include "ComPtr.h"
#include "DX11Buffer.h"
#include "DX11Resource.h"
#include "zd3d11/D3D11.h"
#include "zdraw/Resources.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class DX11RendererImpl;

// Creation flags.
inline constexpr uint32_t kTextureDynamic = 1;
inline constexpr uint32_t kTextureRenderTarget = 2;
inline constexpr uint32_t kTextureDepthStencil = 4;

class DX11Texture : public ZUtils::Implement<RenderTexture, DX11TextureBaseIdentity, DX11TextureIdentity>,
                    public DX11Resource {
public:
    DX11Texture(DX11RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                DXGI_FORMAT dxgiFormat, uint32_t flags, bool unorderedAccess, ZUtils::Result& result);
    ~DX11Texture() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    uint32_t getLevelCount() override { return mLevels; }
    ZUtils::Result deriveTexture(uint32_t, TextureBase** texture) override {
        *texture = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result flushUpload() override;
    ZUtils::Result getFormat(PixelFormat** format) override;
    ZUtils::Result lockLevel(uint32_t level, Image** image) override;
    ZUtils::Result unlockLevel(uint32_t level, bool upload) override;
    ZUtils::Result readLevel(uint32_t level, Image** image) override;
    ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height) override;
    ZUtils::Result copyFrom(TextureBase*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getLevelBuffer(uint32_t level, Buffer** buffer) override;

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }

    // The view by which the texture is bound, after its CPU writes were uploaded.
    ID3D11ShaderResourceView* getShaderView();
    ID3D11Texture2D* texture() const { return mTexture.get(); }

private:
    bool dynamic() const { return (mFlags & kTextureDynamic) != 0; }
    void dropUpload();

    DX11RendererImpl* mRenderer;
    ZUtils::Ptr<PixelFormat> mFormat;
    uint32_t mLevels;
    uint32_t mFlags;
    D3D11_TEXTURE2D_DESC mDesc{};
    ComPtr<ID3D11Texture2D> mTexture;
    ComPtr<ID3D11Texture2D> mUpload;
    ComPtr<ID3D11ShaderResourceView> mView;
    std::vector<ZUtils::Ptr<Image>> mLocked;
    std::vector<ZUtils::Ptr<DX11Buffer>> mLevelBuffers;
    bool mWritten = false;
};

} // namespace ZDraw
