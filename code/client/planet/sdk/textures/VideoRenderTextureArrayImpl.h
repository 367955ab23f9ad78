// Video render textures grouped in one device texture array with one sampler: the
// elements are drawn into one at a time (each has its own render target on its slice)
// and a shader reads all of them through the array's sampler. The array is made on the
// Screen's draw device at the first request of an empty element: a Direct3D 10 or 11
// device or a device with the draw contract's texture arrays makes one device array;
// any other device gets an independent video render texture per element (and no array).
#pragma once

#include <stdint.h>

#include <vector>

#include "TextureFields.h"
#include "planet/Texture.h"
#include "zdraw/Renderer.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class VideoRenderTextureArrayImpl : public ZUtils::ImplementAggregatable<TextureArray> {
public:
    explicit VideoRenderTextureArrayImpl(ZUtils::Unknown* outer = nullptr) : ImplementAggregatable(outer) {}
    ~VideoRenderTextureArrayImpl() override;

    // Adds the figures of every element present to the outputs (not cleared first).
    ZUtils::Result getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes) override;
    ZUtils::Result initialise(uint32_t count, uint32_t width, uint32_t height,
                              ZImageTools::PixelFormat* format) override;
    uint32_t getCount() override { return uint32_t(mElements.size()); }
    // 0x80000003 (raised) past the count; 0x80000000 without a draw device.
    ZUtils::Result getElement(uint32_t index, Texture** element) override;
    ZUtils::Result getDrawTexture(ZDraw::TextureArray** texture) override;

    // What the elements share.
    uint32_t width() const { return mWidth; }
    uint32_t height() const { return mHeight; }
    ZImageTools::PixelFormat* format() const { return mFormat.get(); }
    ZDraw::RenderTextureArray* deviceArray() const { return mDeviceArray.get(); }
    ZDraw::Sampler* sampler() const { return mSampler.get(); }
    ZDraw::Renderer* renderer() const { return mRenderer.get(); }

private:
    ZUtils::Result makeArray();

    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    ZUtils::Ptr<ZDraw::Renderer> mRenderer;
    ZUtils::Ptr<ZDraw::RenderTextureArray> mDeviceArray;
    ZUtils::Ptr<ZDraw::Sampler> mSampler;
    std::vector<ZUtils::Ptr<Texture>> mElements;
};

// One slice of a device texture array as a video render texture. It reaches its array
// through a plain pointer: it is used only while the array lives. Size, format, device
// texture and sampler are the array's; it cannot be initialised or read back.
class VideoRenderTextureArrayElement : public TextureFieldsExt<ZUtils::Implement<Texture, VideoRenderTexture>> {
public:
    VideoRenderTextureArrayElement(VideoRenderTextureArrayImpl* array, uint32_t index) : mArray(array), mIndex(index) {}

    ZUtils::Result getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes) override;
    ZUtils::Result initialise(uint32_t, uint32_t, ZImageTools::PixelFormat*) override;
    ZUtils::Result setFilterMode(int32_t, int32_t) override;
    int32_t getFilterMode(int32_t) override { return 1; }
    bool isVideoMemory() override { return true; }
    std::pair<uint32_t, uint32_t> getSize() override { return {mArray->width(), mArray->height()}; }
    ZUtils::Result getPixelFormat(ZImageTools::PixelFormat** format) override;
    // 0x80040301 (raised) while locked.
    ZUtils::Result lock(ZImageTools::Image** image) override;
    ZUtils::Result unlock(ZImageTools::Image* image) override;
    // The array's device array and sampler; 0x80000000 while locked.
    ZUtils::Result getDrawTexture(ZDraw::TextureBase** texture) override;
    ZUtils::Result getDrawSampler(ZDraw::Sampler** sampler) override;
    ZUtils::Result readBack(ZImageTools::Image*) override;
    // A render target whose colour is this element's slice.
    ZUtils::Result getRenderTarget(ZDraw::RenderTarget** target) override;
    // Keeps no mip chain: 0x80000001.
    ZUtils::Result makeMipChain() override { return ZUtils::kNotImplemented; }

private:
    VideoRenderTextureArrayImpl* mArray;
    uint32_t mIndex;
    bool mLocked = false;
    ZUtils::Ptr<ZImageTools::Image> mLockedImage;
    ZUtils::Ptr<ZDraw::RenderTarget> mTarget;
};

} // namespace HV
