#include "PixelStreamImpl.h"

namespace ZImageTools {

uint32_t PixelStreamImpl::read(Texel* texels, uint32_t count)
{
    return walk(count,
                [&](uint32_t done, uint32_t x, uint32_t y) { texels[done] = mFormat->readPixel(mImage.get(), x, y); });
}

uint32_t PixelStreamImpl::write(const Texel* texels, uint32_t count)
{
    return walk(count,
                [&](uint32_t done, uint32_t x, uint32_t y) { mFormat->writePixel(mImage.get(), x, y, texels[done]); });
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
