#include "NullTextures.h"

#include "zdrawstates/DrawAllocation.h"

namespace ZDraw {

namespace {

// Extents of a texture derived with more levels: each extent shifted left by the
// added levels; nothing when the shift would overflow.
bool grownExtent(uint32_t extent, uint32_t added, uint32_t& grown)
{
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
    if (!mFormat) {
        return ZUtils::kFailure;
    }
    return mFormat->createImage(levelExtent(mWidth, level), levelExtent(mHeight, level), image);
}

ZUtils::Result NullTextureBase::makeLevelBuffer(uint32_t level, Buffer** buffer)
{
    ZUtils::Ptr<Renderer> device;
    mDevice.give(device.put());
    return makeObjectAs<NullBuffer>(buffer, device.get(), mFormat.get(), levelExtent(mWidth, level),
                                    levelExtent(mHeight, level));
}

ZUtils::Result NullTextureBase::giveFormat(PixelFormat** format)
{
    *format = ZUtils::Ptr<PixelFormat>(mFormat).detach();
    return *format != nullptr ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result NullTexture::getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height)
{
    return giveLevelExtent(level, mWidth, mHeight, width, height);
}

ZUtils::Result NullVolumeTexture::getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height, uint32_t& depth)
{
    return giveLevelExtent(level, mWidth, mHeight, mDepth, width, height, depth);
}

ZUtils::Result NullCubeTexture::getLevelExtent(uint32_t level, uint32_t& width, uint32_t& height)
{
    width = levelExtent(mWidth, level);
    height = width;
    return ZUtils::kSuccess;
}

// A texture derived with no more levels than it has is refused: there is nothing to
// add.
ZUtils::Result NullTexture::deriveTexture(uint32_t levelCount, TextureBase** texture)
{
    *texture = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    if (levelCount <= mLevels || !grownExtent(mWidth, levelCount - mLevels, width) ||
        !grownExtent(mHeight, levelCount - mLevels, height)) {
        return ZUtils::kInvalidData;
    }
    ZUtils::Ptr<Renderer> device;
    mDevice.give(device.put());
    return makeObjectAs<NullTexture>(texture, device.get(), mFormat.get(), width, height, levelCount);
}

ZUtils::Result NullVolumeTexture::deriveTexture(uint32_t levelCount, TextureBase** texture)
{
    *texture = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    const uint32_t added = levelCount - mLevels;
    if (levelCount <= mLevels || !grownExtent(mWidth, added, width) || !grownExtent(mHeight, added, height) ||
        !grownExtent(mDepth, added, depth)) {
        return ZUtils::kInvalidData;
    }
    ZUtils::Ptr<Renderer> device;
    mDevice.give(device.put());
    return makeObjectAs<NullVolumeTexture>(texture, device.get(), mFormat.get(), width, height, depth, levelCount);
}

ZUtils::Result NullCubeTexture::deriveTexture(uint32_t levelCount, TextureBase** texture)
{
    *texture = nullptr;
    uint32_t edge = 0;
    if (levelCount <= mLevels || !grownExtent(mWidth, levelCount - mLevels, edge)) {
        return ZUtils::kInvalidData;
    }
    ZUtils::Ptr<Renderer> device;
    mDevice.give(device.put());
    return makeObjectAs<NullCubeTexture>(texture, device.get(), mFormat.get(), edge, levelCount);
}

} // namespace ZDraw
