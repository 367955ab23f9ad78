// The null device's textures: format, extent and mip level count, no texel storage.
// Locks hand out a fresh image of the level's extent made by the format.
#pragma once

#include <stdint.h>

#include "NullResources.h"
#include "zdrawstates/LevelExtent.h"

namespace ZDraw {

// The identity that the three kinds of null texture share. Its id equals kNullTextureIdentity,
// which NullSampler::setTexture asks for, so the two must stay the same or samplers would refuse
// the driver's own textures.
class NullTextureIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(NullTextureIdentity, ZUtils::Unknown, "{A16FB886-035A-11D9-B416-00A0C9302C7B}");
};
// Answered by NullTexture besides the shared identity, which tells a 2D texture from a volume or
// cube one.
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
    // Locks and reads both end here and each call makes its own image, so what is written under a
    // lock does not show up in a later read.
    ZUtils::Result makeImage(uint32_t level, Image** image);
    ZUtils::Result makeLevelBuffer(uint32_t level, Buffer** buffer);
    // Gives kFailure and null when the texture has no format.
    ZUtils::Result giveFormat(PixelFormat** format);
    // A texture of the same kind with more levels: `make` makes it from the device and
    // the extents grown by the added levels. No more levels than the texture has, or
    // an extent that would overflow, is refused (kInvalidData).
    template <class Make>
    ZUtils::Result deriveWith(uint32_t levelCount, TextureBase** texture, Make make)
    {
        *texture = nullptr;
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t depth = 0;
        // Refused before the device is fetched or anything is made. A 16 x 16 texture with 1 level
        // asked for 3 grows by 2 levels to 64 x 64, whose level 2 is 16 x 16 again; asked for 1
        // level it is refused.
        if (!grownExtents(levelCount, width, height, depth)) {
            return ZUtils::kInvalidData;
        }
        // This local pointer holds the device while make works with the raw one.
        ZUtils::Ptr<Renderer> device;
        mDevice.give(device.put());
        return make(device.get(), width, height, depth);
    }

    NullDeviceLink mDevice;
    ZUtils::Ptr<PixelFormat> mFormat;
    // The extents are those of level 0; those of other levels are computed from them on each call.
    uint32_t mWidth;
    uint32_t mHeight;
    // 1 for 2D and cube textures.
    uint32_t mDepth;
    // Fixed at construction; deriving needs a count above it.
    uint32_t mLevels;

private:
    // True when all three grown extents fit in 32 bits. On false some outputs may already be
    // written, so they must not be used.
    bool grownExtents(uint32_t levelCount, uint32_t& width, uint32_t& height, uint32_t& depth) const;
};

// The operations the three kinds answer alike, over the interface they implement.
template <class Interface, class... Identity>
class NullTextureObject : public ZUtils::Implement<Interface, Identity...>, protected NullTextureBase {
public:
    using NullTextureBase::NullTextureBase;

    ZUtils::Result getRenderer(Renderer** out) override { return mDevice.give(out); }
    uint32_t getLevelCount() override { return mLevels; }
    // No texels are held, so there is nothing to upload.
    ZUtils::Result flushUpload() override { return ZUtils::kSuccess; }
    ZUtils::Result getFormat(PixelFormat** format) override { return giveFormat(format); }
    ZUtils::Result copyFrom(TextureBase*) override { return ZUtils::kNotImplemented; }
};

class NullTexture : public NullTextureObject<RenderTexture, NullTextureIdentity, NullTexture2DIdentity> {
public:
    NullTexture(Renderer* device, PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels)
        : NullTextureObject(device, format, width, height, 1, levels)
    {}
    ZUtils::Result deriveTexture(uint32_t levelCount, TextureBase** texture) override;
    ZUtils::Result lockLevel(uint32_t level, Image** image) override { return makeImage(level, image); }
    // Succeeds without a matching lock, because lockLevel records nothing in the texture.
    ZUtils::Result unlockLevel(uint32_t, bool) override { return ZUtils::kSuccess; }
    ZUtils::Result readLevel(uint32_t level, Image** image) override { return makeImage(level, image); }
    ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height) override;
    ZUtils::Result getLevelBuffer(uint32_t level, Buffer** buffer) override { return makeLevelBuffer(level, buffer); }
};

// The kind whose depth can differ from 1, so depth takes part in its level extents and in
// deriving. It gives no level images: lockLevel clears the out pointer and returns
// kNotImplemented.
class NullVolumeTexture : public NullTextureObject<VolumeTexture, NullTextureIdentity> {
public:
    NullVolumeTexture(Renderer* device, PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                      uint32_t levels)
        : NullTextureObject(device, format, width, height, depth, levels)
    {}
    ZUtils::Result deriveTexture(uint32_t levelCount, TextureBase** texture) override;
    ZUtils::Result lockLevel(uint32_t, Image** image) override
    {
        *image = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result unlockLevel(uint32_t, bool) override { return ZUtils::kSuccess; }
    ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height, uint32_t& depth) override;
};

// One edge serves as width and height. The first number passed to the lock, read and buffer calls
// is not used, so the result depends on the level alone.
class NullCubeTexture : public NullTextureObject<CubeRenderTexture, NullTextureIdentity> {
public:
    NullCubeTexture(Renderer* device, PixelFormat* format, uint32_t edge, uint32_t levels)
        : NullTextureObject(device, format, edge, edge, 1, levels)
    {}
    ZUtils::Result deriveTexture(uint32_t levelCount, TextureBase** texture) override;
    ZUtils::Result lockLevel(uint32_t, uint32_t level, Image** image) override { return makeImage(level, image); }
    ZUtils::Result unlockLevel(uint32_t, uint32_t, bool) override { return ZUtils::kSuccess; }
    ZUtils::Result readLevel(uint32_t, uint32_t level, Image** image) override { return makeImage(level, image); }
    ZUtils::Result getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height) override;
    ZUtils::Result getLevelBuffer(uint32_t, uint32_t level, Buffer** buffer) override
    {
        return makeLevelBuffer(level, buffer);
    }
};

} // namespace ZDraw
