// The 2D texture family: plain and render 2D textures, cube textures and texture
// arrays, each one Direct3D 2D texture (of 1, 6 or n slices) with its shader resource
// view and, on request, an unordered-access view. CPU writes go level by level through
// a staging copy, uploaded whole when the texture is next bound or flushed; read-back
// copies one level into a temporary staging texture. Render textures hand out a
// buffer per level and slice.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdrawd3d/ComPtr.h"
#include "DX11Buffer.h"
#include "DX11Resource.h"
#include "DX11TextureBase.h"
#include "zd3d11/D3D11.h"
#include "zdraw/Resources.h"
#include "zdrawd3d/TextureCreation.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class DX11RendererImpl;

// What the 2D family shares; operations take subresources (level + slice x levels).
class DX11Texture2D : public DX11Resource {
public:
    DX11Texture2D(DX11RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                  uint32_t arraySize, DXGI_FORMAT dxgiFormat, uint32_t flags, bool unorderedAccess,
                  ZUtils::Result& result);
    ~DX11Texture2D() override;

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }

    ID3D11Texture2D* texture() const { return mTexture.get(); }

protected:
    ZUtils::Result rendererOf(Renderer** renderer);
    ZUtils::Result formatOf(PixelFormat** format);
    ZUtils::Result flush();
    // Uploads pending CPU writes, then gives the view.
    ID3D11ShaderResourceView* shaderView();
    ZUtils::Result levelExtent(uint32_t level, uint32_t& width, uint32_t& height);
    static constexpr uint32_t kNoSubresource = ~0u;
    // The subresource of a level and slice; kNoSubresource when either is out of range
    // (which every operation refuses).
    uint32_t subresourceOf(uint32_t level, uint32_t slice) const;
    ZUtils::Result lockSubresource(uint32_t subresource, Image** image);
    ZUtils::Result unlockSubresource(uint32_t subresource);
    ZUtils::Result readSubresource(uint32_t subresource, Image** image);
    ZUtils::Result levelBuffer(uint32_t level, uint32_t slice, Buffer** buffer);
    // Copies a whole texture of this driver into this one after the renderer's
    // compatibility check.
    ZUtils::Result copyFromSource(TextureBase* source);

    DX11RendererImpl* mRenderer;
    ZUtils::Ptr<PixelFormat> mFormat;
    uint32_t mLevels;
    uint32_t mFlags;
    D3D11_TEXTURE2D_DESC mDesc{};
    ComPtr<ID3D11Texture2D> mTexture;
    ComPtr<ID3D11Texture2D> mUpload;
    ComPtr<ID3D11ShaderResourceView> mView;
    ComPtr<ID3D11UnorderedAccessView> mUnorderedView;

private:
    bool dynamic() const { return (mFlags & kTextureDynamic) != 0; }
    void dropUpload();

    std::vector<ZUtils::Ptr<Image>> mLocked;
    std::vector<ZUtils::Ptr<DX11Buffer>> mLevelBuffers;
    bool mWritten = false;
};

// The operations every public class of the family answers alike.
template <class Interface, class Identity>
class DX11Texture2DObject : public ZUtils::Implement<Interface, DX11TextureBase, Identity>, public DX11Texture2D {
public:
    using DX11Texture2D::DX11Texture2D;

    ZUtils::Result getRenderer(Renderer** renderer) override { return rendererOf(renderer); }
    uint32_t getLevelCount() override { return mLevels; }
    ZUtils::Result deriveTexture(uint32_t, TextureBase** texture) override
    {
        *texture = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result flushUpload() override { return flush(); }
    ZUtils::Result getFormat(PixelFormat** format) override { return formatOf(format); }
    ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height) override
    {
        return levelExtent(level, width, height);
    }

    ID3D11ShaderResourceView* getShaderView() override { return shaderView(); }
    ID3D11Resource* getResource() override { return mTexture.get(); }
    ID3D11UnorderedAccessView* getUnorderedAccessView() override { return mUnorderedView.get(); }
    void copyExtent(uint32_t& width, uint32_t& height, uint32_t& slices) override
    {
        width = mDesc.Width;
        height = mDesc.Height;
        slices = 1;
    }
};

class DX11Texture : public DX11Texture2DObject<RenderTexture, DX11TextureIdentity> {
public:
    DX11Texture(DX11RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                DXGI_FORMAT dxgiFormat, uint32_t flags, bool unorderedAccess, ZUtils::Result& result)
        : DX11Texture2DObject(renderer, format, width, height, levels, 1, dxgiFormat, flags, unorderedAccess, result)
    {}

    ZUtils::Result lockLevel(uint32_t level, Image** image) override;
    ZUtils::Result unlockLevel(uint32_t level, bool upload) override;
    ZUtils::Result readLevel(uint32_t level, Image** image) override;
    ZUtils::Result copyFrom(TextureBase* source) override { return copyFromSource(source); }
    ZUtils::Result getLevelBuffer(uint32_t level, Buffer** buffer) override { return levelBuffer(level, 0, buffer); }
};

// Faces are slices 0-5.
class DX11CubeTexture : public DX11Texture2DObject<CubeRenderTexture, DX11CubeTextureIdentity> {
public:
    DX11CubeTexture(DX11RendererImpl* renderer, PixelFormat* format, uint32_t edge, uint32_t levels,
                    DXGI_FORMAT dxgiFormat, uint32_t flags, bool unorderedAccess, ZUtils::Result& result)
        : DX11Texture2DObject(renderer, format, edge, edge, levels, 6, dxgiFormat, flags | kTextureCube,
                              unorderedAccess, result)
    {}

    ZUtils::Result lockLevel(uint32_t face, uint32_t level, Image** image) override;
    ZUtils::Result unlockLevel(uint32_t face, uint32_t level, bool upload) override;
    ZUtils::Result readLevel(uint32_t face, uint32_t level, Image** image) override;
    ZUtils::Result copyFrom(TextureBase* source) override { return copyFromSource(source); }
    ZUtils::Result getLevelBuffer(uint32_t face, uint32_t level, Buffer** buffer) override
    {
        return levelBuffer(level, face, buffer);
    }
};

class DX11TextureArray : public DX11Texture2DObject<RenderTextureArray, DX11TextureArrayIdentity> {
public:
    DX11TextureArray(DX11RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                     uint32_t arraySize, DXGI_FORMAT dxgiFormat, uint32_t flags, bool unorderedAccess,
                     ZUtils::Result& result)
        : DX11Texture2DObject(renderer, format, width, height, levels, arraySize, dxgiFormat, flags, unorderedAccess,
                              result)
    {}

    ZUtils::Result lockLevel(uint32_t level, uint32_t slice, Image** image) override;
    ZUtils::Result unlockLevel(uint32_t level, uint32_t slice, bool upload) override;
    ZUtils::Result readLevel(uint32_t level, uint32_t slice, Image** image) override;
    ZUtils::Result getLevelBuffer(uint32_t level, uint32_t slice, Buffer** buffer) override
    {
        return levelBuffer(level, slice, buffer);
    }
};

} // namespace ZDraw
