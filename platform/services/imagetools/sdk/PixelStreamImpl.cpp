#include "PixelStreamImpl.h"

namespace ZImageTools {

uint32_t PixelStreamImpl::read(Texel* texels, uint32_t count)
{
    uint32_t width = mImage->getWidth();
    uint32_t done = 0;
    for (; done < count && mPosition < texelCount(); ++done, ++mPosition)
        texels[done] = mFormat->readPixel(mImage.get(), uint32_t(mPosition % width), uint32_t(mPosition / width));
    return done;
}

uint32_t PixelStreamImpl::write(const Texel* texels, uint32_t count)
{
    uint32_t width = mImage->getWidth();
    uint32_t done = 0;
    for (; done < count && mPosition < texelCount(); ++done, ++mPosition)
        mFormat->writePixel(mImage.get(), uint32_t(mPosition % width), uint32_t(mPosition / width), texels[done]);
    return done;
}

ZUtils::Result PixelStreamImpl::moveTo(uint32_t x, uint32_t y)
{
    if (x >= mImage->getWidth() || y >= mImage->getHeight())
        return ZUtils::kFailure;
    mPosition = uint64_t(y) * mImage->getWidth() + x;
    return ZUtils::kSuccess;
}

ZUtils::Result makePixelStream(PixelFormat* format, Image* image, uint32_t offset, PixelStream** stream)
{
    *stream = nullptr;
    if (!image || uint64_t(offset) > uint64_t(image->getWidth()) * image->getHeight())
        return ZUtils::kFailure;
    *stream = ZUtils::make<PixelStreamImpl>(format, image, offset).detach();
    return *stream ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZImageTools
