/*
 * Fills a line, plane or volume texture with seeded random texels and hands it out with a sampler,
 * both made on demand. A request for the sampler creates the device texture, fills it and then
 * applies the stored filter, wrap, anisotropy and border values. Changing those values updates a
 * live sampler in place, while changing the seed, format or extent drops sampler and texture so
 * that the next request makes them again. The renderer is taken from the screen, so a screen with
 * a renderer must exist before the first request.
 */
#include "WhiteNoiseTextureImpl.h"

#include "PlanetLog.h"
#include "zdraw/Renderer.h"
#include "zscene/Screen.h"
#include "zutils/LogSite.h"
#include "zutils/Random.h"

namespace HV {

using ZUtils::Ptr;

namespace {

// The cleared out pointer, not the result of getRenderer, decides success, so a missing screen and
// a screen without a renderer end in the same logged failure.
ZUtils::Result screenRenderer(ZDraw::Renderer** out)
{
    *out = nullptr;
    ZScene::CScreen screen;
    if (screen)
        screen->getRenderer(out);
    if (*out)
        return ZUtils::kSuccess;
    Z_LOG_ERROR(kPlanetCategory, "Cannot create the sampler as there is no renderer");
    return ZUtils::kFailure;
}

} // namespace

WhiteNoiseTextureImpl::WhiteNoiseTextureImpl() : mFormat(ZImageTools::kFormatRGBA8) {}

ZUtils::Result WhiteNoiseTextureImpl::setFilter(uint32_t minification, uint32_t magnification)
{
    // Only the low 16 bits are kept, so 65537 would be stored as 1. The value is stored before the
    // sampler is looked at, so that one made later gets it too; without a sampler the call
    // succeeds.
    mFilter[0] = uint16_t(minification);
    mFilter[1] = uint16_t(magnification);
    return mSampler ? mSampler->setFilter(mFilter[0], mFilter[1]) : ZUtils::kSuccess;
}

ZUtils::Result WhiteNoiseTextureImpl::getFilter(uint32_t& minification, uint32_t& magnification)
{
    minification = mFilter[0];
    magnification = mFilter[1];
    return ZUtils::kSuccess;
}

ZUtils::Result WhiteNoiseTextureImpl::setAnisotropy(uint32_t anisotropy)
{
    mAnisotropy = anisotropy;
    return mSampler ? mSampler->setMaxAnisotropy(mAnisotropy) : ZUtils::kSuccess;
}

uint32_t WhiteNoiseTextureImpl::getAnisotropy()
{
    return mAnisotropy;
}

ZUtils::Result WhiteNoiseTextureImpl::setWrap(uint32_t x, uint32_t y)
{
    mWrap[0] = uint16_t(x);
    mWrap[1] = uint16_t(y);
    // Two wrap modes are stored; the third direction, which matters for volumes, is fixed to
    // wrapping here and in getSampler.
    return mSampler ? mSampler->setAddressMode(mWrap[0], mWrap[1], ZDraw::kAddressWrap) : ZUtils::kSuccess;
}

ZUtils::Result WhiteNoiseTextureImpl::getWrap(uint32_t& x, uint32_t& y)
{
    x = mWrap[0];
    y = mWrap[1];
    return ZUtils::kSuccess;
}

ZUtils::Result WhiteNoiseTextureImpl::setBorderColor(const ZDraw::Vec4f& color)
{
    mBorderColor = color;
    return mSampler ? mSampler->setBorderColor(color.x, color.y, color.z, color.w) : ZUtils::kSuccess;
}

ZUtils::Result WhiteNoiseTextureImpl::getBorderColor(ZDraw::Vec4f& color)
{
    color = mBorderColor;
    return ZUtils::kSuccess;
}

ZUtils::Result WhiteNoiseTextureImpl::getDrawTexture(ZDraw::Renderer*, ZRender::RenderContext*, ZDraw::Sampler** out)
{
    // The device and context passed in are ignored. Each call pays for a complete refill: with the
    // default extent of 64 by 64 by 64 that is 262144 texels and four random draws for each.
    dropDeviceObjects();
    return getSampler(out);
}

// The caller gets a reference of its own to release: the temporary Ptr takes one and detach hands
// it over, while mFormat keeps the member's.
ZUtils::Result WhiteNoiseTextureImpl::getFormat(ZImageTools::PixelFormat** out)
{
    *out = Ptr<ZImageTools::PixelFormat>(mFormat).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result WhiteNoiseTextureImpl::recreate(ZRender::RenderContext*)
{
    dropDeviceObjects();
    ZUtils::Ptr<ZDraw::Sampler> sampler;
    // The local reference ends with this call, but mSampler holds the new sampler, so the next
    // getSampler returns it without another fill.
    return getSampler(sampler.put());
}

ZUtils::Result WhiteNoiseTextureImpl::setUnorderedAccess(bool)
{
    return ZUtils::kNotImplemented;
}

bool WhiteNoiseTextureImpl::getUnorderedAccess()
{
    return false;
}

void WhiteNoiseTextureImpl::setSeed(int32_t seed)
{
    mSeed = seed;
    dropDeviceObjects();
}

ZUtils::Result WhiteNoiseTextureImpl::setFormat(const ZUtils::UUID& formatClass)
{
    // The new format is made before anything is changed, so an unknown class leaves the old format
    // and the device objects as they were.
    ZUtils::Ptr<ZImageTools::PixelFormat> format(formatClass);
    if (!format)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    mFormat = format;
    dropDeviceObjects();
    return ZUtils::kSuccess;
}

void WhiteNoiseTextureImpl::setExtent(uint32_t x, uint32_t y, uint32_t z)
{
    mExtent[0] = x;
    mExtent[1] = y;
    mExtent[2] = z;
    dropDeviceObjects();
}

void WhiteNoiseTextureImpl::setExtent2D(uint32_t x, uint32_t y)
{
    // The stored depth is left alone, so a volume keeps its number of slices.
    mExtent[0] = x;
    mExtent[1] = y;
    dropDeviceObjects();
}

ZUtils::Result WhiteNoiseTextureImpl::setDimension(uint8_t dimension)
{
    // Zero is accepted here, but makeDeviceTexture fails for it when a texture is next made.
    if (dimension > 3)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    mDimension = dimension;
    return ZUtils::kSuccess;
}

ZUtils::Result WhiteNoiseTextureImpl::getSampler(ZDraw::Sampler** out)
{
    *out = nullptr;
    if (!mSampler) {
        ZUtils::Ptr<ZDraw::Renderer> device;
        ZUtils::Result result = screenRenderer(device.put());
        if (ZUtils::failed(result))
            return result;
        result = device->createSampler(mSampler.put());
        if (ZUtils::failed(result))
            return result;
        ZUtils::Ptr<ZDraw::TextureBase> texture;
        result = getDeviceTexture(texture.put());
        if (ZUtils::failed(result))
            return result;
        mSampler->setTexture(texture.get());
        // A new sampler starts with none of the stored settings, so each is applied here,
        // including those set while there was no sampler. The results of these calls are not
        // checked.
        mSampler->setAddressMode(mWrap[0], mWrap[1], ZDraw::kAddressWrap);
        mSampler->setFilter(mFilter[0], mFilter[1]);
        mSampler->setMaxAnisotropy(mAnisotropy);
        mSampler->setBorderColor(mBorderColor.x, mBorderColor.y, mBorderColor.z, mBorderColor.w);
    }
    *out = Ptr<ZDraw::Sampler>(mSampler).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result WhiteNoiseTextureImpl::getDeviceTexture(ZDraw::TextureBase** out)
{
    *out = nullptr;
    if (!mTexture) {
        ZUtils::Result result = makeDeviceTexture();
        if (ZUtils::failed(result))
            return result;
        result = fill();
        if (ZUtils::failed(result))
            return result;
    }
    *out = Ptr<ZDraw::TextureBase>(mTexture).detach();
    return ZUtils::kSuccess;
}

void WhiteNoiseTextureImpl::getExtent(uint32_t& x, uint32_t& y, uint32_t& z) const
{
    x = mExtent[0];
    y = mExtent[1];
    z = mExtent[2];
}

// Both go together because the sampler is bound to the texture: one that was kept would go on
// showing the old texels. Callers that still hold a reference keep the old objects alive.
void WhiteNoiseTextureImpl::dropDeviceObjects()
{
    mSampler = nullptr;
    mTexture = nullptr;
}

ZUtils::Result WhiteNoiseTextureImpl::makeDeviceTexture()
{
    ZUtils::Ptr<ZDraw::Renderer> device;
    ZUtils::Result result = screenRenderer(device.put());
    if (ZUtils::failed(result))
        return result;
    if (mDimension == 3) {
        ZUtils::Ptr<ZDraw::VolumeTexture> volume;
        result = device->createVolumeTexture(mFormat.get(), mExtent[0], mExtent[1], mExtent[2], 1, volume.put());
        mTexture = volume.get();
    } else if (mDimension > 0) {
        // One and two dimensions share this kind of texture; planeHeight gives the former a single
        // row whatever height is stored.
        ZUtils::Ptr<ZDraw::RenderTexture> texture;
        result = device->createTexture(mFormat.get(), 0, mExtent[0], planeHeight(), 1, texture.put());
        mTexture = texture.get();
    } else {
        // A texture of no dimension has nothing to fill.
        return ZUtils::kFailure;
    }
    return result;
}

uint32_t WhiteNoiseTextureImpl::planeHeight() const
{
    return mDimension == 1 ? 1 : mExtent[1];
}

// Slices of a volume are locked as one image, stacked top to bottom.
ZUtils::Result WhiteNoiseTextureImpl::fill()
{
    // This replaces the stored depth for good: 64, 64, 64 becomes 64, 64, 1, so a volume made
    // later has one slice unless setExtent is called again.
    if (mDimension < 3)
        mExtent[2] = 1;
    ZUtils::CPseudoRandomGenerator random;
    // Seeding before every fill is what makes a refill repeat the same texels.
    random->setSeed(uint32_t(mSeed));
    ZUtils::Ptr<ZImageTools::Image> image;
    ZUtils::Ptr<ZDraw::VolumeTexture> volume;
    ZUtils::Ptr<ZDraw::Texture> plane;
    // The base pointer does not tell which kind of texture it holds, so both interfaces are asked
    // for and the non-null one is locked and unlocked. With neither, the function leaves before
    // the unlock.
    volume.query(mTexture.get());
    plane.query(mTexture.get());
    ZUtils::Result result = volume  ? volume->lockLevel(0, image.put())
                            : plane ? plane->lockLevel(0, image.put())
                                    : ZUtils::kFailure;
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    // Texels are written in the locked image's own format, which describes the memory being
    // filled.
    image->getPixelFormat(format.put());
    const uint32_t height = planeHeight();
    for (uint32_t s = 0; s < mExtent[2]; ++s)
        for (uint32_t j = 0; j < height; ++j)
            for (uint32_t i = 0; i < mExtent[0]; ++i) {
                ZImageTools::Texel texel;
                // The order of the draws is part of the result: r, g, b, a, then along the row,
                // the rows and the slices. Four numbers are drawn whatever channels the format
                // has, so the sequence does not depend on it.
                texel.r = random->nextFloat();
                texel.g = random->nextFloat();
                texel.b = random->nextFloat();
                texel.a = random->nextFloat();
                // With 64 rows per slice, row 3 of slice 2 is image row 131.
                format->writePixel(image.get(), i, s * height + j, texel);
            }
    // The image refers to the locked level, so it is let go before the unlock.
    image = nullptr;
    return volume ? volume->unlockLevel(0, true) : plane->unlockLevel(0, true);
}

} // namespace HV
