/*
 * Reads and writes texels from a current position onwards, row by row. walk splits a request into
 * runs that stay within a row and advances the position; a run is converted in one go when
 * packedAddress gives memory, else texel by texel through the format. The result is the number of
 * texels handled, smaller than asked for when the image ends first.
 */
#include "PixelStreamImpl.h"

#include "PixelFormatImpl.h"

namespace ZImageTools {

uint8_t* PixelStreamImpl::packedAddress(uint32_t x, uint32_t y)
{
    uint8_t* data = mPacked ? mImage->getData() : nullptr;
    if (!data)
        return nullptr;
    return data + size_t(y) * mImage->getPitch() + size_t(x) * mPacked->desc().bytesPerPixel;
}

uint32_t PixelStreamImpl::read(Texel* texels, uint32_t count)
{
    // With width 4 and position 3, a count of 6 arrives as runs of 1, 4 and 1, with done at 0, 1
    // and 5.
    return walk(count, [&](uint32_t done, uint32_t x, uint32_t y, uint32_t run) {
        if (const uint8_t* p = packedAddress(x, y))
            mPacked->loadTexels(p, texels + done, run);
        else
            for (uint32_t i = 0; i < run; ++i)
                texels[done + i] = mFormat->readPixel(mImage.get(), x + i, y);
    });
}

uint32_t PixelStreamImpl::write(const Texel* texels, uint32_t count)
{
    return walk(count, [&](uint32_t done, uint32_t x, uint32_t y, uint32_t run) {
        if (uint8_t* p = packedAddress(x, y))
            mPacked->storeTexels(p, texels + done, run);
        else
            for (uint32_t i = 0; i < run; ++i)
                mFormat->writePixel(mImage.get(), x + i, y, texels[done + i]);
    });
}

ZUtils::Result PixelStreamImpl::moveTo(uint32_t x, uint32_t y)
{
    if (x >= mImage->getWidth() || y >= mImage->getHeight())
        return ZUtils::kFailure;
    mPosition = uint64_t(y) * mImage->getWidth() + x;
    return ZUtils::kSuccess;
}

ZUtils::Result makePixelStream(PixelFormat* format, Image* image, uint32_t offset, PixelStream** stream,
                               const PixelFormatImpl* packed)
{
    *stream = nullptr;
    // An offset equal to the texel count passes and gives a stream at the end, whose reads return
    // 0: for a 4 x 4 image 16 works and 17 fails.
    if (!image || uint64_t(offset) > uint64_t(image->getWidth()) * image->getHeight())
        return ZUtils::kFailure;
    *stream = ZUtils::make<PixelStreamImpl>(format, image, offset, packed).detach();
    return *stream ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZImageTools
