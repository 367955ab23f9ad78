// A chunk's height image read as a grid of normalised heights (0 to 1, the first
// component of each texel): single
// samples, bilinear samples and the lowest and highest sample of a sub-rectangle.
//
//     HV::HeightImageGrid grid(image);
//     float s = grid.sampleAt(0.25f, 0.5f);            // bilinear, u and v in 0..1
//     float lowest, highest;
//     grid.scan(0.5f, 0.5f, 1.0f, 1.0f, lowest, highest);
#pragma once

#include <stdint.h>

#include "zimagetools/ImageTools.h"
#include "zmath/Vec4f.h"
#include "zutils/Ptr.h"

namespace HV {

class HeightImageGrid {
public:
    explicit HeightImageGrid(ZImageTools::Image* image);

    // False when the image has no pixels or no format.
    bool valid() const { return mWidth > 0 && mHeight > 0 && mFormat; }
    uint32_t width() const { return mWidth; }
    uint32_t height() const { return mHeight; }
    float sample(uint32_t x, uint32_t y) const;
    // The bilinear sample at ((width - 1) u, (height - 1) v), u and v clamped to 0..1.
    float sampleAt(float u, float v) const;
    // The lowest and highest sample of the cells from column floor((width - 1) ua) to
    // ceil((width - 1) ub) - 1 and the rows alike; false when that holds no cell.
    bool scan(float ua, float va, float ub, float vb, float& lowest, float& highest) const;

    // The sampler that sampleBilinear asks.
    struct Sampler {
        void sample(uint32_t x, uint32_t y, ZMath::Vec4f& value, const HeightImageGrid& grid)
        {
            value = ZMath::Vec4f(grid.sample(x, y));
        }
    };

private:
    ZImageTools::Image* mImage;
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
};

} // namespace HV
