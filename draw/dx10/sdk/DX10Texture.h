// The 2D texture family: plain and render 2D textures, cube textures and texture
// arrays, each one Direct3D 10 2D texture (of 1, 6 or n slices) with its shader resource view. CPU writes
// go level by level through a staging copy (a dynamic texture maps itself), uploaded
// whole when the texture is next bound or committed; read-back copies one level into
// a temporary staging texture.
#pragma once

#include <stdint.h>

#include <vector>

#include "DX10Resource.h"
#include "DX10TextureBase.h"
#include "zd3d11/D3D10.h"
#include "zdraw/Resources.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/TextureCreation.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class DX10RendererImpl;

// What the family shares; operations take subresources (level + slice x levels).
class DX10Texture2D : public DX10Resource {
public:
    DX10Texture2D(DX10RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                  uint32_t arraySize, DXGI_FORMAT dxgiFormat, uint32_t flags, ZUtils::Result& result);
    ~DX10Texture2D() override;

    void releaseDeviceObjects() override;
    void detachRenderer() override { mRenderer = nullptr; }

    ID3D10Texture2D* texture() const { return mTexture.get(); }
    const D3D10_TEXTURE2D_DESC& desc() const { return mDesc; }

protected:
    ZUtils::Result rendererOf(Renderer** renderer);
    ZUtils::Result formatOf(PixelFormat** format);
    // Uploads pending CPU writes (the view's upload keeps what was rendered into a
    // render texture that the CPU never wrote).
    ZUtils::Result commit(bool forView);
    ZUtils::Result levelExtent(uint32_t level, uint32_t& width, uint32_t& height);
    static constexpr uint32_t kNoSubresource = ~0u;
    // The subresource of a level and slice; kNoSubresource when either is out of range
    // (which every operation refuses).
    uint32_t subresourceOf(uint32_t level, uint32_t slice) const;
    ZUtils::Result lockSubresource(uint32_t subresource, Image** image);
    ZUtils::Result unlockSubresource(uint32_t subresource);
    ZUtils::Result readSubresource(uint32_t subresource, Image** image);
    // Render textures hand out their level buffers with the render targets.
    ZUtils::Result levelBuffer(Buffer** buffer);
    // Copies a whole texture of this driver into this one after the copy check.
    ZUtils::Result copyFromSource(TextureBase* source);

    DX10RendererImpl* mRenderer;
    ZUtils::Ptr<PixelFormat> mFormat;
    uint32_t mLevels;
    uint32_t mFlags;
    D3D10_TEXTURE2D_DESC mDesc{};
    ComPtr<ID3D10Texture2D> mTexture;
    ComPtr<ID3D10Texture2D> mUpload;
    ComPtr<ID3D10ShaderResourceView> mView;

private:
    bool dynamic() const { return (mFlags & kTextureDynamic) != 0; }
    void dropUpload();

    std::vector<ZUtils::Ptr<Image>> mLocked;
    bool mWritten = false;
};

// The operations every public class of the family answers alike.
template <class Interface>
class DX10Texture2DObject : public ZUtils::Implement<Interface, DX10TextureBase>, public DX10Texture2D {
public:
    using DX10Texture2D::DX10Texture2D;

    ZUtils::Result getRenderer(Renderer** renderer) override { return rendererOf(renderer); }
    uint32_t getLevelCount() override { return mLevels; }
    ZUtils::Result deriveTexture(uint32_t, TextureBase** texture) override
    {
        *texture = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result flushUpload() override { return commit(false); }
    ZUtils::Result getFormat(PixelFormat** format) override { return formatOf(format); }
    ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height) override
    {
        return levelExtent(level, width, height);
    }

    ID3D10ShaderResourceView* getShaderResourceView() override
    {
        return ZUtils::succeeded(commit(true)) ? mView.get() : nullptr;
    }
    ID3D10Resource* getResource() override { return mTexture.get(); }
    void copyExtent(uint32_t& width, uint32_t& height, uint32_t& slices) override
    {
        width = mDesc.Width;
        height = mDesc.Height;
        slices = 1;
    }
};

class DX10Texture : public DX10Texture2DObject<RenderTexture> {
public:
    DX10Texture(DX10RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                DXGI_FORMAT dxgiFormat, uint32_t flags, ZUtils::Result& result)
        : DX10Texture2DObject(renderer, format, width, height, levels, 1, dxgiFormat, flags, result)
    {}

    ZUtils::Result lockLevel(uint32_t level, Image** image) override;
    ZUtils::Result unlockLevel(uint32_t level, bool upload) override;
    ZUtils::Result readLevel(uint32_t level, Image** image) override;
    ZUtils::Result copyFrom(TextureBase* source) override { return copyFromSource(source); }
    ZUtils::Result getLevelBuffer(uint32_t, Buffer** buffer) override { return levelBuffer(buffer); }
};

// Faces are slices 0-5.
class DX10CubeTexture : public DX10Texture2DObject<CubeRenderTexture> {
public:
    DX10CubeTexture(DX10RendererImpl* renderer, PixelFormat* format, uint32_t edge, uint32_t levels,
                    DXGI_FORMAT dxgiFormat, uint32_t flags, ZUtils::Result& result)
        : DX10Texture2DObject(renderer, format, edge, edge, levels, 6, dxgiFormat, flags | kTextureCube, result)
    {}

    ZUtils::Result lockLevel(uint32_t face, uint32_t level, Image** image) override;
    ZUtils::Result unlockLevel(uint32_t face, uint32_t level, bool upload) override;
    ZUtils::Result readLevel(uint32_t face, uint32_t level, Image** image) override;
    ZUtils::Result copyFrom(TextureBase* source) override { return copyFromSource(source); }
    ZUtils::Result getLevelBuffer(uint32_t, uint32_t, Buffer** buffer) override { return levelBuffer(buffer); }
};

class DX10TextureArray : public DX10Texture2DObject<RenderTextureArray> {
public:
    DX10TextureArray(DX10RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                     uint32_t arraySize, DXGI_FORMAT dxgiFormat, uint32_t flags, ZUtils::Result& result)
        : DX10Texture2DObject(renderer, format, width, height, levels, arraySize, dxgiFormat, flags, result)
    {}

    ZUtils::Result lockLevel(uint32_t level, uint32_t slice, Image** image) override;
    ZUtils::Result unlockLevel(uint32_t level, uint32_t slice, bool upload) override;
    ZUtils::Result readLevel(uint32_t level, uint32_t slice, Image** image) override;
    ZUtils::Result getLevelBuffer(uint32_t, uint32_t, Buffer** buffer) override { return levelBuffer(buffer); }
};

} // namespace ZDraw
