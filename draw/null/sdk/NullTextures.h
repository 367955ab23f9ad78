// The null device's textures: format, extent and mip level count, no texel storage.
// Locks hand out a fresh image of the level's extent made by the format.
#pragma once

#include <stdint.h>

#include "NullResources.h"
#include "zdrawstates/LevelExtent.h"

namespace ZDraw {

class NullTextureIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(NullTextureIdentity, ZUtils::Unknown, "{A16FB886-035A-11D9-B416-00A0C9302C7B}");
};
class NullTexture2DIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(NullTexture2DIdentity, ZUtils::Unknown, "{A16FB882-035A-11D9-B416-00A0C9302C7B}");
};

// What the three kinds share: extent of a level, images and level buffers.
class NullTextureBase {
public:
    NullTextureBase(Renderer* device, PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                    uint32_t levels)
        : mDevice(device), mFormat(format), mWidth(width), mHeight(height), mDepth(depth), mLevels(levels)
    {}

protected:
    ZUtils::Result makeImage(uint32_t level, Image** image);
    ZUtils::Result makeLevelBuffer(uint32_t level, Buffer** buffer);
    ZUtils::Result giveFormat(PixelFormat** format);

    NullDeviceLink mDevice;
    ZUtils::Ptr<PixelFormat> mFormat;
    uint32_t mWidth;
    uint32_t mHeight;
    uint32_t mDepth;
    uint32_t mLevels;
};

class NullTexture : public ZUtils::Implement<RenderTexture, NullTextureIdentity, NullTexture2DIdentity>,
                    private NullTextureBase {
public:
    NullTexture(Renderer* device, PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels)
        : NullTextureBase(device, format, width, height, 1, levels)
    {}
    ZUtils::Result getRenderer(Renderer** out) override { return mDevice.give(out); }
    uint32_t getLevelCount() override { return mLevels; }
    ZUtils::Result deriveTexture(uint32_t levelCount, TextureBase** texture) override;
    ZUtils::Result flushUpload() override { return ZUtils::kSuccess; }
    ZUtils::Result getFormat(PixelFormat** format) override { return giveFormat(format); }
    ZUtils::Result lockLevel(uint32_t level, Image** image) override { return makeImage(level, image); }
    ZUtils::Result unlockLevel(uint32_t, bool) override { return ZUtils::kSuccess; }
    ZUtils::Result readLevel(uint32_t level, Image** image) override { return makeImage(level, image); }
    ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height) override;
    ZUtils::Result copyFrom(TextureBase*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getLevelBuffer(uint32_t level, Buffer** buffer) override { return makeLevelBuffer(level, buffer); }
};

class NullVolumeTexture : public ZUtils::Implement<VolumeTexture, NullTextureIdentity>, private NullTextureBase {
public:
    NullVolumeTexture(Renderer* device, PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                      uint32_t levels)
        : NullTextureBase(device, format, width, height, depth, levels)
    {}
    ZUtils::Result getRenderer(Renderer** out) override { return mDevice.give(out); }
    uint32_t getLevelCount() override { return mLevels; }
    ZUtils::Result deriveTexture(uint32_t levelCount, TextureBase** texture) override;
    ZUtils::Result flushUpload() override { return ZUtils::kSuccess; }
    ZUtils::Result getFormat(PixelFormat** format) override { return giveFormat(format); }
    ZUtils::Result lockLevel(uint32_t, Image** image) override
    {
        *image = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result unlockLevel(uint32_t, bool) override { return ZUtils::kSuccess; }
    ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height, uint32_t& depth) override;
    ZUtils::Result copyFrom(TextureBase*) override { return ZUtils::kNotImplemented; }
};

class NullCubeTexture : public ZUtils::Implement<CubeRenderTexture, NullTextureIdentity>, private NullTextureBase {
public:
    NullCubeTexture(Renderer* device, PixelFormat* format, uint32_t edge, uint32_t levels)
        : NullTextureBase(device, format, edge, edge, 1, levels)
    {}
    ZUtils::Result getRenderer(Renderer** out) override { return mDevice.give(out); }
    uint32_t getLevelCount() override { return mLevels; }
    ZUtils::Result deriveTexture(uint32_t levelCount, TextureBase** texture) override;
    ZUtils::Result flushUpload() override { return ZUtils::kSuccess; }
    ZUtils::Result getFormat(PixelFormat** format) override { return giveFormat(format); }
    ZUtils::Result lockLevel(uint32_t, uint32_t level, Image** image) override { return makeImage(level, image); }
    ZUtils::Result unlockLevel(uint32_t, uint32_t, bool) override { return ZUtils::kSuccess; }
    ZUtils::Result readLevel(uint32_t, uint32_t level, Image** image) override { return makeImage(level, image); }
    ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height) override;
    ZUtils::Result copyFrom(TextureBase*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getLevelBuffer(uint32_t, uint32_t level, Buffer** buffer) override
    {
        return makeLevelBuffer(level, buffer);
    }
};

} // namespace ZDraw
