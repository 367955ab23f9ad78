// A stream over an image's texels as four floats, converted by the image's format.
#pragma once

#include "zimagetools/ImageTools.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZImageTools {

class PixelStreamImpl : public ZUtils::Implement<PixelStream> {
public:
    PixelStreamImpl(PixelFormat* format, Image* image, uint64_t position)
        : mFormat(format), mImage(image), mPosition(position)
    {}

    uint32_t read(Texel* texels, uint32_t count) override;
    uint32_t write(const Texel* texels, uint32_t count) override;
    ZUtils::Result moveTo(uint32_t x, uint32_t y) override;

private:
    uint64_t texelCount() const { return uint64_t(mImage->getWidth()) * mImage->getHeight(); }

    ZUtils::Ptr<PixelFormat> mFormat;
    ZUtils::Ptr<Image> mImage;
    uint64_t mPosition;
};

// A stream of the format over the image from texel `offset`; kFailure without an
// image or past its last texel.
ZUtils::Result makePixelStream(PixelFormat* format, Image* image, uint32_t offset, PixelStream** stream);

} // namespace ZImageTools
