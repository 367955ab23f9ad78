// A stream over an image's texels as four floats, converted by the image's format.
#pragma once

#include <stdint.h>

#include <algorithm>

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
    // Visits (index in the call, x, y) of the next `count` texels, as far as the image
    // goes, moving the position past them; how many were visited.
    template <class Visit>
    uint32_t walk(uint32_t count, Visit&& visit)
    {
        const uint32_t width = mImage->getWidth();
        const uint64_t end = std::min<uint64_t>(texelCount(), mPosition + count);
        if (width == 0 || mPosition >= end)
            return 0;
        uint32_t x = uint32_t(mPosition % width), y = uint32_t(mPosition / width), done = 0;
        for (; mPosition < end; ++mPosition, ++done) {
            visit(done, x, y);
            if (++x == width) {
                x = 0;
                ++y;
            }
        }
        return done;
    }

    ZUtils::Ptr<PixelFormat> mFormat;
    ZUtils::Ptr<Image> mImage;
    uint64_t mPosition;
};

// A stream of the format over the image from texel `offset`; kFailure without an
// image or past its last texel.
ZUtils::Result makePixelStream(PixelFormat* format, Image* image, uint32_t offset, PixelStream** stream);

} // namespace ZImageTools
