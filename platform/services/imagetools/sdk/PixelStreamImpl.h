// A stream over an image's texels as four floats, converted by the image's format: a
// texel at a time, or a run of a row at once for a format whose texels lie one after
// another in the image's rows.
#pragma once

#include <stdint.h>

#include <algorithm>

#include "zimagetools/ImageTools.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZImageTools {

class PixelFormatImpl;

class PixelStreamImpl : public ZUtils::Implement<PixelStream> {
public:
    // `packed` is the format itself when its texels lie one after another in each row
    // (null for a format of blocks).
    PixelStreamImpl(PixelFormat* format, Image* image, uint64_t position, const PixelFormatImpl* packed)
        : mFormat(format), mImage(image), mPosition(position), mPacked(packed)
    {}

    uint32_t read(Texel* texels, uint32_t count) override;
    uint32_t write(const Texel* texels, uint32_t count) override;
    ZUtils::Result moveTo(uint32_t x, uint32_t y) override;

private:
    uint64_t texelCount() const { return uint64_t(mImage->getWidth()) * mImage->getHeight(); }
    // Visits (index in the call, x, y, length) of the runs within rows of the next
    // `count` texels, as far as the image goes, moving the position past them; how
    // many texels were visited.
    template <class Visit>
    uint32_t walk(uint32_t count, Visit&& visit)
    {
        const uint32_t width = mImage->getWidth();
        const uint64_t end = std::min<uint64_t>(texelCount(), mPosition + count);
        if (width == 0 || mPosition >= end)
            return 0;
        uint32_t x = uint32_t(mPosition % width), y = uint32_t(mPosition / width), done = 0;
        while (mPosition < end) {
            const uint32_t run = uint32_t(std::min<uint64_t>(width - x, end - mPosition));
            visit(done, x, y, run);
            mPosition += run;
            done += run;
            x = 0;
            ++y;
        }
        return done;
    }
    // The address of texel (x, y) when the format's texels are packed in rows and the
    // image has memory; else null.
    uint8_t* packedAddress(uint32_t x, uint32_t y);

    ZUtils::Ptr<PixelFormat> mFormat;
    ZUtils::Ptr<Image> mImage;
    uint64_t mPosition;
    const PixelFormatImpl* mPacked;
};

// A stream of the format over the image from texel `offset`; kFailure without an
// image or past its last texel. `packed` as the stream's constructor takes it.
ZUtils::Result makePixelStream(PixelFormat* format, Image* image, uint32_t offset, PixelStream** stream,
                               const PixelFormatImpl* packed = nullptr);

} // namespace ZImageTools
