/*
 * Computes the extents of texture levels and makes the images, level buffers and derived textures
 * that depend on them. Images and buffers are made on request, since a texture holds only its
 * device, format, extents and level count. Deriving goes through deriveWith, which grows the
 * extents with grownExtents and then calls back with the device and the new sizes to build a
 * texture of the same kind.
 */
#include "NullTextures.h"

#include "zdrawstates/DrawAllocation.h"

namespace ZDraw {

namespace {

// Extents of a texture derived with more levels: each extent shifted left by the
// added levels; nothing when the shift would overflow.
bool grownExtent(uint32_t extent, uint32_t added, uint32_t& grown)
{
    // With added below 32 the shift is exact in 64 bits, so the comparison sees the true result:
    // 16 << 2 gives 64 and passes, 0x80000000 << 1 exceeds UINT32_MAX and is refused.
    if (added >= 32 || (static_cast<uint64_t>(extent) << added) > UINT32_MAX) {
        return false;
    }
    grown = extent << added;
    return true;
}

} // namespace

ZUtils::Result NullTextureBase::makeImage(uint32_t level, Image** image)
{
    *image = nullptr;
    // The format makes the image, so without one locking or reading a level gives kFailure and
    // null.
    if (!mFormat) {
        return ZUtils::kFailure;
    }
    return mFormat->createImage(levelExtent(mWidth, level), levelExtent(mHeight, level), image);
}

ZUtils::Result NullTextureBase::makeLevelBuffer(uint32_t level, Buffer** buffer)
{
    ZUtils::Ptr<Renderer> device;
    mDevice.give(device.put());
    // Two requests for the same level give two separate buffers.
    return makeObjectAs<NullBuffer>(buffer, device.get(), mFormat.get(), levelExtent(mWidth, level),
                                    levelExtent(mHeight, level));
}

// The extents of a 2D or cube texture grow in depth too, from 1: that overflows only
// where their width does.
bool NullTextureBase::grownExtents(uint32_t levelCount, uint32_t& width, uint32_t& height, uint32_t& depth) const
{
    // Wraps round when levelCount is below mLevels; the comparison in the return comes first, so a
    // wrapped value is never used as a shift.
    const uint32_t added = levelCount - mLevels;
    return levelCount > mLevels && grownExtent(mWidth, added, width) && grownExtent(mHeight, added, height) &&
           grownExtent(mDepth, added, depth);
}

ZUtils::Result NullTextureBase::giveFormat(PixelFormat** format)
{
    *format = ZUtils::Ptr<PixelFormat>(mFormat).detach();
    return *format != nullptr ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result NullTexture::getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height)
{
    // A level past the smallest mip still has an extent: level 10 of a 256 x 64 texture is 1 x 1.
    return giveLevelExtent(level, mWidth, mHeight, width, height);
}

ZUtils::Result NullVolumeTexture::getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height, uint32_t& depth)
{
    return giveLevelExtent(level, mWidth, mHeight, mDepth, width, height, depth);
}

ZUtils::Result NullCubeTexture::getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height)
{
    width = levelExtent(mWidth, level);
    // A cube is made with one edge, so its height is the width of the level.
    height = width;
    return ZUtils::kSuccess;
}

ZUtils::Result NullTexture::deriveTexture(uint32_t levelCount, TextureBase** texture)
{
    return deriveWith(levelCount, texture, [&](Renderer* device, uint32_t width, uint32_t height, uint32_t) {
        return makeObjectAs<NullTexture>(texture, device, mFormat.get(), width, height, levelCount);
    });
}

ZUtils::Result NullVolumeTexture::deriveTexture(uint32_t levelCount, TextureBase** texture)
{
    return deriveWith(levelCount, texture, [&](Renderer* device, uint32_t width, uint32_t height, uint32_t depth) {
        return makeObjectAs<NullVolumeTexture>(texture, device, mFormat.get(), width, height, depth, levelCount);
    });
}

ZUtils::Result NullCubeTexture::deriveTexture(uint32_t levelCount, TextureBase** texture)
{
    // The grown width serves as the new edge; the height grew by the same shift and is dropped
    // with the depth.
    return deriveWith(levelCount, texture, [&](Renderer* device, uint32_t edge, uint32_t, uint32_t) {
        return makeObjectAs<NullCubeTexture>(texture, device, mFormat.get(), edge, levelCount);
    });
}

} // namespace ZDraw
